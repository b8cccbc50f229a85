// The title's promotion button and the panel it opens, against the promotion site.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/UIEventListener.h"
#include "engine/net/WebClient.h"
#include "engine/input/FingerGestures.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "src/core/App.h"
#include "src/core/MgrResource.h"
#include "src/promotion/AdButton.h"
#include "src/promotion/AdItem.h"
#include "src/promotion/AdServers.h"
#include "src/promotion/AdView.h"
#include "src/promotion/NumLockView.h"
#include "tests/promotion/PromoFixture.h"

namespace ft::test {
namespace {

class Panel : public PromoTest {
 protected:
  // Apps 12 and 15 of a small catalogue; the own app first in the poster list.
  std::unique_ptr<PromoSite> FixedSite(int type, int posterNum, int icons) {
    nlohmann::json ad = RealAdConfig();
    ad["Type"] = type;
    ad["PosterNum"] = posterNum;
    // Only the ids of entries 1 and 6 change; their pictures, names and store addresses stay, so
    // app 12 still carries the address of the entry it replaced. App 1001 is the own app, which
    // leaves 12 and 15 as the posters that can be shown.
    auto& items = ad["ADItemMessages"];
    items[1]["AppID"] = 12;
    items[6]["AppID"] = 15;
    ad["PosterList"] = {1001, 12, 15};
    std::vector<int> ids;
    // Takes ids in catalogue order, after the renumbering and without the own app, until the
    // wanted number is reached. Zero gives an empty list.
    for (auto& item : items)
      if (item["AppID"] != 1001 && int(ids.size()) < icons) ids.push_back(item["AppID"]);
    ad["GoogleList"] = ids;
    return SiteWith(ad, RealAdTopConfig());
  }
  // Needs the servers to be set: the tests call UseServers first, and loading the template here
  // goes through App, after which UseServers can only change the hosts.
  AdButton* PlaceButton() {
    auto t = App::GetResource()->LoadResource<eng::Template>("Ad/AdButton", ResourceCategory::PrefabRoot);
    eng::Object* button = eng::Instantiate(*t, world().Find("/UI Root"));
    return button->GetComponent<AdButton>();
  }
  static void Click(eng::Object* o) { eng::UIEventListener::Get(o)->OnClick(); }
  // Clicks, lets one frame pass and then searches the scene for the view. The result is null when
  // no panel opened; pictures may still be loading, so tests that need them call Settle
  // afterwards.
  AdView* OpenPanel(AdButton* button) {
    Click(button->_Button.get());
    Frames(1);
    AdView* view = nullptr;
    for (AdView* v : world().FindObjectsOfType<AdView>()) view = v;
    return view;
  }
  static int AppOf(const eng::Ref<eng::Object>& tile) {
    // The item a tile shows is the one whose poster or icon it fetched.
    return tile->GetComponent<AdTile>()->appId();
  }
};

TEST_F(Panel, FixedListShowsTheFirstOtherAppAndItsPosters) {
  auto site = FixedSite(0, 5, 7);
  UseServers(site->host());
  AdButton* button = PlaceButton();
  Settle();
  EXPECT_EQ(button->shownAppId(), 12);
  EXPECT_NE(button->_Button->GetComponent<eng::UITexture>()->mainTexture, nullptr);

  AdView* view = OpenPanel(button);
  ASSERT_NE(view, nullptr);
  Settle();
  ASSERT_EQ(view->posters().size(), 2u) << "the own app is never advertised";
  EXPECT_EQ(AppOf(view->posters()[0]), 12);
  EXPECT_EQ(AppOf(view->posters()[1]), 15);
  // Poster 0 is centred and poster 1 waits one 570-wide step to its left. Six icons fill a row:
  // from -310 to 300 are five gaps of 122 on average, and the seventh starts a new row at -345 -
  // 128 = -473.
  EXPECT_EQ(view->posters()[0]->transform().localPosition(), (eng::Vec3{0, -145, 0}));
  EXPECT_EQ(view->posters()[1]->transform().localPosition(), (eng::Vec3{-570, -145, 0}));
  ASSERT_EQ(view->icons().size(), 7u);
  EXPECT_EQ(view->icons()[0]->transform().localPosition(), (eng::Vec3{-310, -345, 0}));
  EXPECT_EQ(view->icons()[5]->transform().localPosition(), (eng::Vec3{300, -345, 0}));
  EXPECT_EQ(view->icons()[6]->transform().localPosition(), (eng::Vec3{-310, -473, 0}));
  for (auto& icon : view->icons()) EXPECT_TRUE(icon->GetComponent<AdTile>()->hasPicture());
  // Below the last row: -345 - 2 rows * 128 - 10, one up, as the grid's clip reaches lower.
  EXPECT_EQ(view->_Down->transform().localPosition(), (eng::Vec3{0, -610, 0}));
}

TEST_F(Panel, WithoutIconsTheFooterSitsAtTheTopOfTheGrid) {
  auto site = FixedSite(0, 5, 0);
  UseServers(site->host());
  AdButton* button = PlaceButton();
  Settle();
  AdView* view = OpenPanel(button);
  Settle();
  EXPECT_TRUE(view->icons().empty());
  // On the 768-high screen the clip offset is -384 - 30 = -414, where 30 is half the title's
  // height. The footer then sits at 1 + 414 = 415.
  float clipY = view->_MoveView->GetComponent<eng::UIPanel>()->clipOffset.y;
  EXPECT_EQ(view->_Down->transform().localPosition(), (eng::Vec3{0, 1 - clipY, 0}));
  EXPECT_FLOAT_EQ(clipY, -768 / 2.f - 30) << "fitted below the 60-pixel title";
}

TEST_F(Panel, AnIconOpensItsStorePageOnlyBehindTheGate) {
  auto site = FixedSite(0, 5, 7);
  UseServers(site->host());
  AdButton* button = PlaceButton();
  Settle();
  AdView* view = OpenPanel(button);
  // One frame instead of Settle, so the icon exists but its picture has not arrived. The ASSERT on
  // hasPicture confirms that state, without which the first click would prove nothing.
  Frames(1);
  ASSERT_FALSE(view->icons().empty());
  eng::Object* first = view->icons()[0].get();
  ASSERT_FALSE(first->GetComponent<AdTile>()->hasPicture());
  Click(first);
  Frames(2);
  EXPECT_TRUE(world().FindObjectsOfType<NumLockView>().empty()) << "an icon before its picture does nothing";

  Settle();
  Click(first);
  Frames(1);
  auto gates = world().FindObjectsOfType<NumLockView>();
  ASSERT_EQ(gates.size(), 1u);
  // With the gate open, no address may have been opened yet. Only the right answer, followed by a
  // second for its flight, lets the link out.
  EXPECT_TRUE(eng::Application::openedUrls().empty());
  NumLockView* gate = gates[0];
  eng::UIEventListener::Get(gate->_Anses[gate->correctIndex()].get())->OnPress(true);
  eng::UIEventListener::Get(gate->_Anses[gate->correctIndex()].get())->OnPress(false);
  RunSeconds(1);
  // App 12 of this catalogue kept the first app's store address.
  EXPECT_EQ(eng::Application::openedUrls(),
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.bluecrane.app1002"}));
}

TEST_F(Panel, ThePosterStripStepsEveryFiveSecondsAndWraps) {
  UseServers(Site().host());  // five posters besides the own app
  AdButton* button = PlaceButton();
  Settle();
  AdView* view = OpenPanel(button);
  auto xs = [&] {
    std::vector<float> out;
    for (auto& p : view->posters()) out.push_back(p->transform().localPosition().x);
    return out;
  };
  int frames = 0;
  // Counts frames from the opening until poster 0 leaves x = 0. At 60 frames a second the first
  // step is due near frame 300, and 600 is the cap should it never come. The size test stands
  // first so that xs()[0] is not read from an empty list. Wait gives the real network time to
  // deliver while the test clock moves by whole frames.
  while (frames < 600 && (view->posters().size() < 5 || xs()[0] == 0)) {
    Frames(1);
    eng::WebClient::Default().Wait(2);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, 5.0, 0.05) << "the first step after 5 s";
  // The wait covers one slide but stays well short of the next 5-second step. Five posters 570
  // apart span 2850, so the one at 1140 would move to 1710 and reappears at 1710 - 2850 = -1140.
  RunSeconds(1.3f);
  // One step to the right; the poster pushed off the right end comes back at the left.
  EXPECT_EQ(xs(), (std::vector<float>{570, 0, 1140, -570, -1140}));
  // A drag of -40 moves each poster 570 to the left. The one at -1140 would reach -1710 and wraps
  // to 1140, which restores the starting order.
  eng::UIEventListener::Get(view->posters()[0].get())->OnDrag({-40, 0});
  RunSeconds(1.5f);
  EXPECT_EQ(xs(), (std::vector<float>{0, -570, 570, -1140, 1140})) << "a swipe to the left steps back";
}

TEST_F(Panel, TwoPostersNeverMove) {
  auto site = FixedSite(0, 5, 3);
  UseServers(site->host());
  AdButton* button = PlaceButton();
  Settle();
  AdView* view = OpenPanel(button);
  Settle();
  ASSERT_EQ(view->posters().size(), 2u);
  // Twelve seconds would hold two automatic steps, so an unwanted one could not be missed.
  RunSeconds(12);
  EXPECT_EQ(view->posters()[0]->transform().localPosition().x, 0);
  EXPECT_EQ(view->posters()[1]->transform().localPosition().x, -570);
}

TEST_F(Panel, ClosingRestoresTheGesturesAndLetsTheButtonCycle) {
  auto site = FixedSite(0, 5, 3);
  UseServers(site->host());
  AdButton* button = PlaceButton();
  Settle();
  AdView* view = OpenPanel(button);
  // Taken while the panel is alive; it turns false on destruction, so the check after closing does
  // not touch the old view.
  eng::Ref<eng::Object> panel(view->gameObject());
  auto* gestures = world().Find("/Gestures")->GetComponent<eng::FingerGestures>();
  EXPECT_FALSE(button->isShow) << "the button waits while the panel is open";
  EXPECT_FALSE(gestures->enabled()) << "the game under the panel takes no touches";
  Click(view->_Close.get());
  // With the time scale at zero a wait in game time would never end, so the panel can only
  // disappear if closing counts real seconds.
  eng::Time::setTimeScale(0);  // the wait is in real time
  RunSeconds(0.6f);
  eng::Time::setTimeScale(1);
  EXPECT_FALSE(panel);
  EXPECT_TRUE(button->isShow);
  EXPECT_TRUE(gestures->enabled());
}

TEST_F(Panel, RandomModeWithThreePostersDrawsNothingYetOpensAndCloses) {
  // PosterNum is 3 here, and the draw stays empty; with 4, in the next test, four are drawn. An id
  // of 0 means the button shows no app, and the panel still has to cope with the empty list.
  auto site = FixedSite(1, 3, 3);
  UseServers(site->host());
  AdButton* button = PlaceButton();
  Settle();
  EXPECT_EQ(button->shownAppId(), 0);
  EXPECT_TRUE(AdView::RandomPosterList.empty());
  AdView* view = OpenPanel(button);
  ASSERT_NE(view, nullptr);
  eng::Ref<eng::Object> panel(view->gameObject());
  Settle();
  Click(view->_Close.get());
  RunSeconds(0.6f);
  EXPECT_FALSE(panel);
}

TEST_F(Panel, RandomModeDrawsOtherAppsWithinTheLimits) {
  auto site = FixedSite(1, 4, 3);
  UseServers(site->host());
  AdButton* button = PlaceButton();
  Settle();
  // The draw is kept in static lists that button and panel share, so the button must show the
  // first entry of the same list. Its length follows PosterNum, the icon list's length follows
  // _MaxNum, and app 1001 may not appear. SetUp empties both lists, so nothing drawn by an earlier
  // test counts here.
  EXPECT_EQ(AdView::RandomPosterList.size(), 4u);
  EXPECT_EQ(std::count(AdView::RandomPosterList.begin(), AdView::RandomPosterList.end(), 1001), 0);
  EXPECT_EQ(button->shownAppId(), AdView::RandomPosterList.front());
  EXPECT_EQ(int(AdView::RandomList.size()), AdView::_MaxNum);
}

TEST_F(Panel, ClosingWhilePicturesAreOnTheirWayIsSafe) {
  UseServers(Site().host());
  AdButton* button = PlaceButton();
  Settle();
  // Changed only after the button has settled, so the catalogue came at normal speed and just the
  // panel's pictures are held back. Ten frames later the panel is closed with those requests still
  // running.
  AdView::AdUrlRoot = Site().host("slow") + "/ad2/";  // the pictures take their time
  AdView* view = OpenPanel(button);
  eng::Ref<eng::Object> panel(view->gameObject());
  Frames(10);
  Click(view->_Close.get());
  RunSeconds(0.6f);
  EXPECT_FALSE(panel);
  // The button goes too, so neither receiver is left when Settle lets the remaining requests
  // finish.
  eng::Object::DestroyImmediate(button->gameObject());
  Settle();  // the requests end with nobody to hand their pictures to
}

TEST_F(Panel, InChineseTheTitlePictureAndCaptionsAreChinese) {
  std::string error;
  // The override has to be in place before the button is created, as its title picture depends on
  // the language. The request for the "_cn" picture is checked through the log, the icon's caption
  // through its label.
  ASSERT_TRUE(eng::AddCommandLineOverride("App/MgrLanguage:MgrLanguage.languageType", "Chinese", error)) << error;
  auto site = FixedSite(0, 5, 3);
  UseServers(site->host());
  AdButton* button = PlaceButton();
  Settle();
  EXPECT_TRUE(Logged("/ad2/Texture/dino_bakery_btn_cn.png"));
  AdView* view = OpenPanel(button);
  Settle();
  ASSERT_FALSE(view->icons().empty());
  auto* caption = view->icons()[0]->GetComponent<AdItem>()->_IconName->GetComponent<eng::UILabel>();
  EXPECT_EQ(caption->text, "恐龙面包房");
}

TEST_F(Panel, OnAWideScreenTheCloseButtonMovesIn) {
  // The size is set before the panel opens, since the close button's place is worked out for the
  // screen it finds.
  engine().setScreenSize(2340, 1080);
  auto site = FixedSite(0, 5, 3);
  UseServers(site->host());
  AdButton* button = PlaceButton();
  Settle();
  AdView* view = OpenPanel(button);
  Frames(1);
  EXPECT_FLOAT_EQ(view->_Close->transform().localPosition().x, -432.3f);
}

TEST_F(Panel, OfflineTheButtonRemovesItself) {
  UseServers(Site().host());
  eng::Application::setOffline(true);
  // The button is held by a reference rather than a pointer, because it is expected to destroy
  // itself while Settle runs.
  eng::Ref<eng::Object> button(PlaceButton()->gameObject());
  Settle();
  eng::Application::setOffline(false);
  EXPECT_FALSE(button);
}

TEST_F(Panel, AFaultyServerNeverShowsAnythingNorBlocks) {
  UseServers(Site().host());
  for (const char* fault : {"down", "500", "types"}) {
    SCOPED_TRACE(fault);
    // Forgetting the kept catalogue makes each new button ask the server again; otherwise one pass
    // could be served from an earlier answer. Only _AdServerIntl1 is changed, as that is the
    // server a GooglePaid build asks.
    AdView::Message.reset();
    App::Instance()->GetComponent<AdServers>()->_AdServerIntl1 = Site().host(fault);
    AdButton* button = PlaceButton();
    Settle();
    EXPECT_EQ(button->shownAppId(), 0);
    eng::Object::DestroyImmediate(button->gameObject());
  }
}

}  // namespace
}  // namespace ft::test
