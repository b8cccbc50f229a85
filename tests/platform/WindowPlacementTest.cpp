/*
 * Checks the size a window opens at and how it is kept between runs. FitFourThree picks a first
 * size from the usable area, FitInside bends a remembered size to the display and to a range of
 * shapes, and RememberSize and ReadRememberedSize store it in window.txt in a given folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/WindowPlacement.h"

namespace ft::test {
namespace {

using eng::WindowSize;

TEST(WindowPlacement, OpensFourThreeInsideTheUsableArea) {
  struct Case {
    WindowSize usable, want;
  };
  // For 1920x1040 the height gives 936, nine tenths of 1040, and the width follows as 936 * 4 / 3
  // = 1248. On 1024x1300 that height would need 1560 across, so the width decides: 972, and 972 *
  // 3 / 4 = 729.
  const Case cases[] = {
      {{1920, 1040}, {1248, 936}},                               // landscape desktop: height decides
      {{2560, 1400}, {1680, 1260}}, {{1024, 1300}, {972, 729}},  // portrait: width decides
      {{800, 560}, {672, 504}},     {{320, 200}, {640, 480}},    // tiny display: never below a usable window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.usable.width << "x" << c.usable.height);
    WindowSize got = eng::FitFourThree(c.usable);
    EXPECT_EQ(got, c.want);
    // Smaller displays get the 640x480 minimum, which does not fit them, so the bounds hold only
    // from here up.
    if (c.usable.width >= 640) {
      EXPECT_LE(got.width, c.usable.width);
      EXPECT_LE(got.height, c.usable.height);
      EXPECT_NEAR(float(got.width) / got.height, 4.f / 3.f, 0.01f);
    }
  }
}

TEST(WindowPlacement, ARememberedSizeFitsTheDisplayAndTheShapesTheScenesLayOut) {
  struct Case {
    const char* name;
    WindowSize wanted, usable;
    float aspect;
  };
  // The shape is held between 4:3 and 21:9: 800x900 is widened and 3000x700, about 4.3 to 1, is
  // narrowed. A shape inside the range survives shrinking, as 2340x1080 does.
  const Case cases[] = {
      {"fits as it is", {1200, 900}, {1920, 1040}, 4.f / 3.f},
      {"wide as a phone", {2100, 900}, {2560, 1400}, 21.f / 9.f},
      {"from a bigger display", {2340, 1080}, {1280, 700}, 2340.f / 1080.f},
      {"narrower than 4:3", {800, 900}, {1920, 1040}, 4.f / 3.f},
      {"wider than 21:9", {3000, 700}, {3840, 2100}, 21.f / 9.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowSize got = eng::FitInside(c.wanted, c.usable);
    EXPECT_LE(got.width, c.usable.width);
    EXPECT_LE(got.height, c.usable.height);
    EXPECT_NEAR(float(got.width) / got.height, c.aspect, 0.01f);
  }
  EXPECT_EQ(eng::FitInside({1200, 900}, {1920, 1040}), (WindowSize{1200, 900}));
}

TEST(WindowPlacement, TheSizeIsRememberedBetweenRunsAndABrokenFileIsIgnored) {
  // The process id keeps parallel runs apart, and clearing the folder removes what an earlier
  // process with the same id left.
  auto dir = std::filesystem::temp_directory_path() / ("ft_window_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  WindowSize got;
  EXPECT_FALSE(eng::ReadRememberedSize(dir.string(), got)) << "first run: nothing kept";
  ASSERT_TRUE(eng::RememberSize(dir.string(), {1500, 700}));
  ASSERT_TRUE(eng::ReadRememberedSize(dir.string(), got));
  EXPECT_EQ(got, (WindowSize{1500, 700}));
  EXPECT_FALSE(std::filesystem::exists(dir / "window.txt.tmp"));

  for (const char* text : {"", "1500", "wide 700", "1500 700 9", "-5 700", "99999 700", "12 10"}) {
    SCOPED_TRACE(text);
    std::ofstream(dir / "window.txt", std::ios::trunc) << text;
    // A rejected text must leave the caller's size untouched, so 1x1 has to survive.
    WindowSize kept{1, 1};
    EXPECT_FALSE(eng::ReadRememberedSize(dir.string(), kept));
    EXPECT_EQ(kept, (WindowSize{1, 1}));
  }
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "window.txt");  // a folder where the file should be
  EXPECT_FALSE(eng::ReadRememberedSize(dir.string(), got));
  EXPECT_FALSE(eng::RememberSize(dir.string(), {1024, 768}));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ft::test
