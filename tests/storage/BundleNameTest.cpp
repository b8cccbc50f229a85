/*
 * Holds two string functions to fixed tables: one turns an asset name into a bundle name by
 * escaping bytes, the other takes a bundle name out of an address. No engine or files are
 * involved.
 */
#include <gtest/gtest.h>

#include "engine/storage/BundleName.h"
#include "engine/storage/BundleRequest.h"

namespace {

// Letters, digits, "_", "-", "." and "~" pass through. Other bytes become two lowercase hex digits
// with no marker, so "/" gives "2f" and "a+b" gives "a2bb".
TEST(BundleNameTest, EscapesLikeAUrlWithoutThePercentSigns) {
  struct Case {
    const char* asset;
    const char* bundle;
  } cases[] = {
      {"Lock/NumLockView", "Lock2fNumLockView"},
      {"Confirm/ConfirmView", "Confirm2fConfirmView"},
      {"button_press", "button_press"},
      {"fire-extinguish_loop", "fire-extinguish_loop"},
      {"v1.2~beta", "v1.2~beta"},
      {"cheer up", "cheer20up"},
      {"a+b&c=d", "a2bb26c3dd"},
      {"100%", "10025"},
      {"\xE6\xB6\x88\xE9\x98\xB2", "e6b688e998b2"},  // UTF-8 bytes, each escaped
      {"Fran\xC3\xA7"
       "ais",
       "Fran"
       "c3a7"
       "ais"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::BundleNameFor(c.asset), c.bundle) << "asset \"" << c.asset << "\"";
}

// Folders, a query or fragment and the ".bundle" ending are dropped, but the escapes stay:
// "Lock2f" is not turned back into "Lock/".
TEST(BundleNameTest, ANameComesBackOutOfItsAddress) {
  struct Case {
    const char* url;
    const char* name;
  } cases[] = {
      {"file:///opt/game/StreamingAssets/Lock2fNumLockView.bundle", "Lock2fNumLockView"},
      {"file:///a/title.bundle?v=3", "title"},
      {"https://cdn.example.org/b/cheer20up.bundle#x", "cheer20up"},
      {"/sdcard/StreamingAssets/mini.bundle", "mini"},
      {"file:///a/plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::BundleNameFromUrl(c.url), c.name) << c.url;
}

}  // namespace
