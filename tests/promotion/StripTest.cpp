// The icon strip: which apps it shows and when it stays hidden.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/UIWidget.h"
#include "src/core/App.h"
#include "src/promotion/AdServers.h"
#include "src/services/MgrData.h"
#include "src/core/MgrResource.h"
#include "src/promotion/AiAdPanel.h"
#include "tests/promotion/PromoFixture.h"

namespace ft::test {
namespace {

// Only the Google lists are filled; the lists of the other families stay as a new AdUnitMessage
// has them, which the Amazon case below relies on.
AdUnitMessage Unit(int id, std::vector<int> fixed = {}, std::vector<int> smart = {}) {
  AdUnitMessage u;
  u.AppID = id;
  u.GoogleFixedAdList = std::move(fixed);
  u.GoogleSmartAdList = std::move(smart);
  return u;
}

TEST(StripChoice, ListsByModeAndFamily) {
  AiAdMessage m;
  m.Type = 1;
  // The unit for 1001 sits between two others, so the choice has to search by AppID rather than
  // take the first entry.
  m.ADUnitMessages = {Unit(7), Unit(1001, {7, 9, 11, 13}, {1, 2, 3}), Unit(9)};
  EXPECT_EQ(AiAdPanel::ChooseAppIds(m, 1001, ChannelFamily::Google), (std::vector<int>{7, 9, 11, 13}));
  EXPECT_TRUE(AiAdPanel::ChooseAppIds(m, 1001, ChannelFamily::Amazon).empty()) << "the Amazon lists are empty";
  EXPECT_TRUE(AiAdPanel::ChooseAppIds(m, 42, ChannelFamily::Google).empty()) << "no unit for this app";

  m.Type = 0;
  std::vector<int> smart = AiAdPanel::ChooseAppIds(m, 1001, ChannelFamily::Google);
  std::sort(smart.begin(), smart.end());
  EXPECT_EQ(smart, (std::vector<int>{1, 2, 3})) << "the smart list, shuffled";

  // General mode takes its lists from the message instead of the app's unit, whatever the family.
  // The app's own identifier is dropped: {5, 1001, 6, 8} becomes {5, 6, 8}.
  m._GeneralMode = true;
  m._GeneralAdType = 1;
  m._GeneralFixedAdList = {5, 1001, 6, 8};
  EXPECT_EQ(AiAdPanel::ChooseAppIds(m, 1001, ChannelFamily::Apple), (std::vector<int>{5, 6, 8}));
  m._GeneralAdType = 0;
  // Both copies of 1001 must go. One identifier is left, so the shuffle can't change the result
  // and no sort is needed.
  m._GeneralSmartAdList = {1001, 4, 1001};
  EXPECT_EQ(AiAdPanel::ChooseAppIds(m, 1001, ChannelFamily::HuaWei), (std::vector<int>{4}));
}

class Strip : public PromoTest {
 protected:
  // Units 7, 9, 11, 13 wear real icons; this app advertises `fixed` in order.
  AiAdPanel* Show(int maxNum, std::vector<int> fixed, bool duplicate = false) {
    nlohmann::json top = RealAdTopConfig();
    top["Type"] = 1;
    top["MaxNum"] = maxNum;
    auto& units = top["ADUnitMessages"];
    for (auto& u : units)
      if (u["AppID"] == 1001) u["GoogleFixedAdList"] = fixed;
    const int ids[] = {7, 9, 11, 13};
    // Entries 1 to 4 are renumbered after the list is set on 1001; entry 0 keeps its AppID.
    for (int i = 0; i < 4; ++i) units[i + 1]["AppID"] = ids[i];
    // Entry 2 already has 9, so with MaxNum 3 the identifiers 7, 9, 11 match four units: 7, 9, 9,
    // 11.
    if (duplicate) units[5]["AppID"] = 9;
    // The fixture owns the site, so it outlives this call while the strip loads from it. A second
    // Show replaces it.
    site_ = SiteWith(RealAdConfig(), top);
    UseServers(site_->host());
    auto t = App::GetResource()->LoadResource<eng::Template>("Ad/AiAdPanel", ResourceCategory::PrefabRoot);
    AiAdPanel* strip = eng::Instantiate(*t, world().Find("/UI Root"))->GetComponent<AiAdPanel>();
    Settle();
    return strip;
  }
  std::unique_ptr<PromoSite> site_;
};

TEST_F(Strip, ShowsTheFirstThreeOfTheFixedListInOrder) {
  AiAdPanel* strip = Show(3, {7, 9, 11, 13});
  ASSERT_TRUE(strip->isShown());
  std::vector<int> shown;
  for (auto& icon : strip->_Icons) {
    AiAdIcon* i = icon->GetComponent<AiAdIcon>();
    EXPECT_TRUE(i->hasPicture());
    shown.push_back(i->unit()->AppID);
  }
  EXPECT_EQ(shown, (std::vector<int>{7, 9, 11}));
  eng::Color tint = strip->_BG->GetComponent<eng::UIWidget>()->color;
  EXPECT_FLOAT_EQ(tint.a, 200 / 255.f) << "the catalogue's background colour";
  // The wobble runs icon after icon, 0.6 s apart, and starts over.
  std::vector<std::vector<int>> wobbles(3);
  // One round takes 36 + 36 + 156 = 228 frames, so 480 frames hold the second wobble of icon 0.
  for (int frame = 0; frame < 60 * 8; ++frame) {
    Frames(1);
    // The state lasts for several frames. A frame counts as a new wobble only if it comes more
    // than 60 frames after the last one recorded.
    for (int i = 0; i < 3; ++i)
      if (strip->_Icons[i]->GetComponent<eng::Animator>()->IsInState("Rotetion") &&
          (wobbles[i].empty() || frame - wobbles[i].back() > 60))
        wobbles[i].push_back(frame);
  }
  ASSERT_GE(wobbles[0].size(), 2u);
  ASSERT_GE(wobbles[2].size(), 1u);
  EXPECT_NEAR(wobbles[1][0] - wobbles[0][0], 36, 2);
  EXPECT_NEAR(wobbles[2][0] - wobbles[1][0], 36, 2);
  EXPECT_NEAR(wobbles[0][1] - wobbles[2][0], 36 + 120, 3) << "2 s after the last icon";
}

TEST_F(Strip, StaysHiddenUnlessExactlyThreeUnits) {
  EXPECT_EQ(Show(3, {7, 9, 11, 13}, true)->UnitList.size(), 4u);
  // The strip from the line above was not kept in a variable, so it is found by type. It is
  // destroyed so that the next Show starts without it.
  for (AiAdPanel* s : world().FindObjectsOfType<AiAdPanel>()) {
    EXPECT_FALSE(s->isShown());
    eng::Object::DestroyImmediate(s->gameObject());
  }
  // Here the units found match MaxNum, yet the strip stays hidden because there are two and not
  // three.
  AiAdPanel* two = Show(2, {7, 9, 11, 13});
  EXPECT_FALSE(two->isShown());
  EXPECT_EQ(two->UnitList.size(), 2u);
  eng::Object::DestroyImmediate(two->gameObject());
  EXPECT_FALSE(Show(3, {7, 9})->isShown()) << "fewer identifiers than MaxNum";
}

TEST_F(Strip, MovesAsideOnAWideScreen) {
  EXPECT_EQ(Show(3, {7, 9, 11, 13})->_Ad->transform().localPosition(), (eng::Vec3{0, -61.1f, 0}));
  // The size changes before the second strip is built, so this covers placement at creation and
  // not the move of a strip already on screen.
  engine().setScreenSize(2340, 1080);
  EXPECT_EQ(Show(3, {7, 9, 11, 13})->_Ad->transform().localPosition(), (eng::Vec3{240, -61.1f, 0}));
}

TEST_F(Strip, AFaultyServerKeepsItHidden) {
  UseServers(Site().host());
  App::GetData();
  auto* servers = App::Instance()->GetComponent<AdServers>();
  for (const char* fault : {"down", "slow", "truncated", "hostile"}) {
    SCOPED_TRACE(fault);
    // The address must be set before the panel is instantiated, so that its requests meet this
    // fault.
    servers->_AdServerIntl1 = Site().host(fault);
    auto t = App::GetResource()->LoadResource<eng::Template>("Ad/AiAdPanel", ResourceCategory::PrefabRoot);
    AiAdPanel* strip = eng::Instantiate(*t, world().Find("/UI Root"))->GetComponent<AiAdPanel>();
    Settle();
    bool anyPicture = false;
    // One icon with a picture is enough to fail the round.
    for (auto& icon : strip->_Icons) anyPicture |= icon->GetComponent<AiAdIcon>()->hasPicture();
    EXPECT_FALSE(anyPicture);
    eng::Object::DestroyImmediate(strip->gameObject());
  }
}

}  // namespace
}  // namespace ft::test
