// The title's buttons, the back key with its view stack and the confirmation, and the
// wide-screen placement.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/Time.h"
#include "engine/input/UIBoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UILabel.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/screens/ConfirmView.h"
#include "src/screens/Detection.h"
#include "src/screens/Home.h"
#include "src/screens/QuitApp.h"
#include "src/services/MgrLanguage.h"
#include "tests/screens/ScreensFixture.h"

namespace ft::test {
namespace {

constexpr const char* kHome = "UI Root/Play View/Play Spot/Home";

class Title : public ScreensTest {
 protected:
  // Dereferences both lookups unchecked, so the title scene must be loaded before the call.
  Home& home() { return *Find(kHome)->GetComponent<Home>(); }
  std::size_t Presses() { return Traced("audio.play button_press").size(); }
};

// The presses fall at about 0.6, 1.1 and 1.4 s. The first is dropped, the second swaps the
// pictures and starts the transition, and the third must add neither a sound nor a load.
TEST_F(Title, HomeIgnoresTheFirstSecondAndRequestsTheTruckChoiceOnce) {
  Load("title");
  RunSeconds(0.6f);
  TapObject(kHome);
  EXPECT_TRUE(home().closedState());
  EXPECT_FALSE(App::GetLevel()->transitionBusy);
  EXPECT_EQ(Presses(), 0u);

  RunSeconds(0.5f);
  TapObject(kHome);
  EXPECT_FALSE(home().closedState());
  EXPECT_TRUE(App::GetLevel()->transitionBusy);
  EXPECT_TRUE(Find(kHome + std::string("/Open"))->activeSelf());
  RunSeconds(0.3f);
  TapObject(kHome);  // the 0.5 s lock is over, but the button is already pressed through
  EXPECT_EQ(Presses(), 1u);
  RunSeconds(0.4f);  // the swap is over and the pop after it nearly so, before the screen is covered
  EXPECT_NEAR(Find(kHome + std::string("/Open"))->transform().localScale().x, 1, 0.1);
  EXPECT_NEAR(Find(kHome + std::string("/Closed"))->transform().localScale().x, 0, 0.01);

  RunSeconds(4);
  // Comparing the whole list also rules out a second load of the truck choice and shows that the
  // Loading scene comes between.
  EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"title", "Loading", "select"}));
}

TEST_F(Title, HoldingTheReadyButtonGrowsItsPicture) {
  Load("title");
  // Waits out the first second, in which the button ignores presses.
  RunSeconds(1.1f);
  // Presses without releasing, so what grows is the held picture and no click is involved.
  Down(ScreenOf(kHome));
  RunSeconds(0.3f);
  EXPECT_NEAR(Find(kHome + std::string("/Closed"))->transform().localScale().x, 1.2f, 0.01f);
}

TEST_F(Title, TheSignPlaysTheTitleSoundsAndLeadsToTheTruckChoice) {
  Load("title");
  RunSeconds(0.2f);
  EXPECT_EQ(Traced("audio.play fire-extinguish_loop").size(), 1u);
  EXPECT_EQ(Traced("audio.play loop1_2_retro-game").size(), 1u);
  TapObject("Trucks Sign", 1);
  TapObject("Trucks Sign", 1);  // the second click is ignored
  EXPECT_EQ(Presses(), 1u);
  RunSeconds(4);
  auto select = Traced("scene.loaded select");
  ASSERT_EQ(select.size(), 1u);
  // The trace line carries the way the scene was loaded, here the one that passes through the
  // loading screen.
  EXPECT_NE(select[0].find("LoadingStreamFadeAsync"), std::string::npos) << select[0];
}

// The presses come at about 0.5, 1.1 and 1.7 s. The first is too early, the next pair counts once
// because the accepted click locks the button, and the last one finds the lock over.
TEST_F(Title, TheCornerButtonRunsItsBoundEventInsteadOfAScene) {
  Load("title");
  RunSeconds(0.5f);
  TapObject("UI Root/Top Right/Exit/Back");
  EXPECT_TRUE(Traced("quit").empty()) << "the corner button works in its first second";
  RunSeconds(0.6f);
  TapObject("UI Root/Top Right/Exit/Back");
  TapObject("UI Root/Top Right/Exit/Back");
  EXPECT_EQ(Traced("quit").size(), 1u) << "a click does not lock the button for 0.5 s";
  // A bound event replaces the scene change, so no transition may have started although the button
  // was clicked.
  EXPECT_FALSE(App::GetLevel()->transitionBusy);
  RunSeconds(0.6f);
  TapObject("UI Root/Top Right/Exit/Back");
  EXPECT_EQ(Traced("quit").size(), 2u) << "the button stays locked";
}

TEST_F(Title, TheSignShowsItsChinesePictureOnlyInChinese) {
  for (LanguageType lang : {LanguageType::Chinese, LanguageType::ChineseTraditional, LanguageType::English}) {
    // The language is set before the load, so the sign already finds it when it picks its picture.
    // Traditional Chinese is in the list to show that it keeps the general picture.
    App::GetLanguage()->SetLanguageType(lang);
    Load("title");
    Frames(1);
    auto* render = Find("Trucks Sign")->GetComponent<eng::SpriteRenderer>();
    EXPECT_EQ(render->sprite->name(), lang == LanguageType::Chinese ? "world/sign_trucks_cn" : "world/sign_trucks")
        << LanguageCode(lang);
  }
}

// A scene of its own for each back-key case: a UI root and the drop-in back handler.
class BackKey : public ScreensTest {
 protected:
  // Builds the scene text around backType, which overrides the field in the prefab and so decides
  // what a back press does once no view is open. LevelName is select in each case. The text is
  // spliced in unescaped, so it must be valid inside a JSON string.
  void LoadWithBack(const std::string& backType) {
    AddScene("backtest", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"template": "Prefabs/Screens/QuitApp", "overrides": {":QuitApp._BackType": ")" +
                             backType + R"(", ":QuitApp.LevelName": "select"}},
      {"name": "UI Root", "components": [{"type": "UIRoot"}], "children": [
        {"name": "Camera", "components": [{"type": "UICamera"}]}]}]})");
    Load("backtest");
    // Gives the new components their first frames before a test presses back or registers a view.
    Frames(2);
  }
  QuitApp& quit() { return *Find("QuitApp")->GetComponent<QuitApp>(); }
  // Counts the views in the world rather than those on the handler's stack, so a view that dropped
  // off the stack is still found.
  std::size_t Confirmations() { return world().FindObjectsOfType<ConfirmView>().size(); }
};

TEST_F(BackKey, AnOpenViewIsClosedFirstAndTheNextPressActsOnTheScene) {
  LoadWithBack("Title");
  eng::Object* gate = eng::Object::Create("Gate");
  // The reference turns false when the object is destroyed, which the raw pointer cannot show.
  // After the back press only the reference may be used.
  eng::Ref<eng::Object> gateRef(gate);
  quit().RegisterView(gate);
  Back();
  Frames(1);
  EXPECT_FALSE(gateRef) << "the back key left the gate open";
  // The press that closed the gate is used up by it and must not also start the scene change.
  EXPECT_FALSE(App::GetLevel()->transitionBusy);
  Back();
  EXPECT_TRUE(App::GetLevel()->transitionBusy);
  RunSeconds(4);
  EXPECT_EQ(Active(), "select");
}

TEST_F(BackKey, ViewsThatClosedThemselvesAreSkipped) {
  LoadWithBack("Title");
  eng::Object* gone = eng::Object::Create("Closed Itself");
  quit().RegisterView(gone);
  // The view is destroyed without telling the handler, so its stack still holds an entry for a
  // dead object. The single press below has to pass over that entry and reach the scene action.
  eng::Object::Destroy(gone);
  Frames(1);
  Back();
  EXPECT_TRUE(App::GetLevel()->transitionBusy);
}

// Four back presses in all: the first asks, the second finds the view already open, the third
// closes it and the fourth asks again. That makes two views created in total.
TEST_F(BackKey, ExpAsksOnceClosingRestoresTimeAndAskingAgainWorks) {
  LoadWithBack("EXP");
  Back();
  Frames(1);
  ASSERT_EQ(Confirmations(), 1u);
  ConfirmView* view = world().FindObjectOfType<ConfirmView>();
  EXPECT_EQ(view->gameObject()->parent()->name(), "UI Root");
  EXPECT_EQ(view->transform().localScale(), (eng::Vec3{1, 1, 1}));
  EXPECT_EQ(view->transform().localPosition(), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(view->_BackLevelName, "select");
  // The open question stops game time, and closing it has to set the scale back to 1.
  EXPECT_EQ(eng::Time::timeScale(), 0);

  // Asked again while it is open but no longer on the stack: still one view.
  quit()._ViewLists.clear();
  // With the stack emptied the press reaches the EXP action again, which has to notice the view
  // that is still in the world.
  Back();
  Frames(1);
  EXPECT_EQ(Confirmations(), 1u);
  // Puts the view back on the stack, so that the next press closes it instead of asking again.
  quit().RegisterView(view->gameObject());

  Back();
  Frames(1);
  EXPECT_EQ(Confirmations(), 0u);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  Back();
  Frames(1);
  EXPECT_EQ(Confirmations(), 1u);
  // One creation for the first press and one for the last. The press made while the view was open
  // must leave no trace of its own.
  EXPECT_EQ(Traced("object.created ConfirmView").size(), 2u);
}

TEST_F(BackKey, QuitLeavesTheApp) {
  LoadWithBack("Quit");
  Back();
  Frames(1);
  EXPECT_EQ(Traced("quit").size(), 1u);
}

// Opens the question before each test, so the tests begin with game time stopped and the view on
// screen.
class Confirmation : public BackKey {
 protected:
  void SetUp() override {
    BackKey::SetUp();
    LoadWithBack("EXP");
    Back();
    Frames(2);
  }
};

TEST_F(Confirmation, CancelClosesInRealTimeAndTheFirstChoiceIsFinal) {
  TapObject("UI Root/ConfirmView/No");
  // Pressed while the cancel is still closing the view. The choice already made has to win, or the
  // scene would change below.
  TapObject("UI Root/ConfirmView/Yes");
  // The time scale is 0 here, so the closing can only advance on real time. It is still open at
  // about 0.2 s and gone at about 0.6 s.
  RunSeconds(0.2f);
  EXPECT_EQ(Confirmations(), 1u) << "closed before its 0.4 s";
  RunSeconds(0.4f);
  EXPECT_EQ(Confirmations(), 0u);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  // Long enough for a wrongly accepted confirm to finish its load and show up as the active scene.
  RunSeconds(3);
  EXPECT_EQ(Active(), "backtest") << "the confirm after the cancel went through";
}

TEST_F(Confirmation, ConfirmLeavesForItsScene) {
  TapObject("UI Root/ConfirmView/Yes");
  RunSeconds(4);
  // Leaving by confirm has to restart game time as well, or the next scene would begin paused.
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(Active(), "select");
}

TEST_F(Confirmation, EveryBuiltLanguageHasItsQuestion) {
  ConfirmView* view = world().FindObjectOfType<ConfirmView>();
  for (LanguageType lang : {LanguageType::Chinese, LanguageType::ChineseTraditional, LanguageType::Japanese,
                            LanguageType::Korean, LanguageType::Spanish, LanguageType::Russian, LanguageType::French,
                            LanguageType::German, LanguageType::English}) {
    auto& objects = view->ObjectsFor(lang);
    // Stops the test before objects[0] is read from an empty list.
    ASSERT_FALSE(objects.empty()) << LanguageCode(lang);
    // The argument includes inactive objects. Without it the labels of the languages not being
    // shown would be missed.
    auto labels = objects[0]->GetComponentsInChildren<eng::UILabel>(true);
    ASSERT_EQ(labels.size(), 2u) << LanguageCode(lang);
    for (auto* l : labels) EXPECT_FALSE(l->text.empty()) << LanguageCode(lang);
  }
  // Only the current language shows.
  LanguageType now = App::GetLanguage()->GetLanguageType();
  EXPECT_TRUE(view->ObjectsFor(now)[0]->activeSelf());
  // Picks a language that is sure to differ from the current one: German when it is English,
  // otherwise English.
  LanguageType other = now == LanguageType::English ? LanguageType::German : LanguageType::English;
  EXPECT_FALSE(view->ObjectsFor(other)[0]->activeSelf());
}

// Corner buttons and the play button keep clear of the rounded corners of phones wider than 2:1.
class WideScreen : public ScreensTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WideScreen, CornerButtonsMoveInOnlyOnScreensWiderThanTwoToOne) {
  bool wide = GetParam();
  // 2100 x 1000 is a ratio of 2.1, just over the limit, and 1024 x 768 is about 1.33. The size is
  // set before the load, so the buttons are placed for it from the start.
  engine().setScreenSize(wide ? 2100 : 1024, wide ? 1000 : 768);
  Load("selectscene");
  Frames(2);
  eng::Vec3 left = Find("UI Root/HomeButton/Button")->transform().localPosition();
  eng::Vec3 right = Find("UI Root/Top Right/Back To Trucks")->transform().localPosition();
  EXPECT_FLOAT_EQ(left.x, wide ? 50 : 0);
  EXPECT_FLOAT_EQ(right.x, wide ? -50 : 0);
  EXPECT_FLOAT_EQ(right.y, 0);
  // The pictures are children of the moved buttons, so their local positions are the same on both
  // screens.
  EXPECT_EQ(Find("UI Root/Top Right/Back To Trucks/Back")->transform().localPosition(), (eng::Vec3{-57, -57, 0}));
  EXPECT_EQ(Find("UI Root/HomeButton/Button/Back")->transform().localPosition(), (eng::Vec3{57, -57, 0}));
  // The touch areas sit over the pictures, set in from their corners.
  EXPECT_EQ(Find("UI Root/HomeButton/Button")->GetComponent<eng::UIBoxCollider>()->center, (eng::Vec2{57, -57}));
  EXPECT_EQ(Find("UI Root/Top Right/Back To Trucks")->GetComponent<eng::UIBoxCollider>()->center,
            (eng::Vec2{-57, -57}));
}

INSTANTIATE_TEST_SUITE_P(Screens, WideScreen, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Aspect2_1" : "Aspect4_3"); });

// Written with TEST_F, so it runs once and not per parameter. GetParam must not be called in such
// a test, even though the fixture has a parameter type.
TEST_F(WideScreen, EachKindHasItsPlaceAndNoneStays) {
  engine().setScreenSize(2100, 1000);
  Load("selectscene");
  // Each number is the x expected from a start at 7. Home gives 50 and not 57, so it is a place
  // and not an offset. None and the raw value 9 leave the 7 alone, and y and z stay 8 and 9
  // throughout.
  const std::pair<DetectionKind, float> kinds[] = {{DetectionKind::Home, 50},         {DetectionKind::Ad, -170},
                                                   {DetectionKind::AdClose, -432.3f}, {DetectionKind::Rate, -3.5f},
                                                   {DetectionKind::None, 7},          {DetectionKind(9), 7}};
  for (auto [kind, x] : kinds) {
    eng::Object* o = eng::Object::Create("Probe");
    o->transform().setLocalPosition({7, 8, 9});
    Detection::ShiftForWideScreen(o, kind);
    EXPECT_EQ(o->transform().localPosition(), (eng::Vec3{x, 8, 9})) << int(kind);
  }
  // The action form runs once, on wide screens only; an empty action is nothing to run.
  for (auto [w, h, runs] : {std::tuple{2100, 1000, true}, std::tuple{1024, 768, false}}) {
    engine().setScreenSize(w, h);
    bool ran = false;
    // The action writes to a local of this loop pass, so it has to run before the call returns and
    // must not be kept for a later resize.
    Detection::OnWideScreen([&] { ran = true; });
    EXPECT_EQ(ran, runs) << w << "x" << h;
    Detection::OnWideScreen(nullptr);
  }
}

// The player drags the window (or turns the phone) across 2:1 while the scene runs.
TEST_F(WideScreen, CornerButtonsFollowALiveResizeBothWays) {
  engine().setScreenSize(1024, 768);
  Load("selectscene");
  Frames(2);
  struct Step {
    int w, h;
    bool wide;
  };
  // The ratios are about 2.17, 1.33, 2.1, 2.22, 1.78 and 2.17. The step from 2.1 to 2.22 stays
  // wide and catches a shift applied twice, which would put the left button at 100 instead of 50.
  const Step steps[] = {{2340, 1080, true}, {1024, 768, false},  {2100, 1000, true},
                        {2400, 1080, true}, {1920, 1080, false}, {2340, 1080, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine().setScreenSize(s.w, s.h);
    // One frame is allowed for the buttons to follow the new size.
    Frames(1);
    eng::Vec3 left = Find("UI Root/HomeButton/Button")->transform().localPosition();
    eng::Vec3 right = Find("UI Root/Top Right/Back To Trucks")->transform().localPosition();
    EXPECT_FLOAT_EQ(left.x, s.wide ? 50 : 0);
    EXPECT_FLOAT_EQ(right.x, s.wide ? -50 : 0);
    EXPECT_FLOAT_EQ(right.y, 0);
  }
}

TEST_F(WideScreen, AMoveSetsOnlyWhatItChangesAndAPlaceCanBeReplacedOrOutlived) {
  engine().setScreenSize(1024, 768);
  Load("selectscene");
  eng::Object* o = eng::Object::Create("Probe");
  o->transform().setLocalPosition({7, 8, 9});
  // On a narrow screen the call only records the place. The resize below then applies it.
  Detection::ShiftForWideScreen(o, DetectionKind::Ad);
  EXPECT_EQ(o->transform().localPosition(), (eng::Vec3{7, 8, 9})) << "nothing moves on a 4:3 screen";
  engine().setScreenSize(2340, 1080);
  // No frame runs between the resize and this check, so recorded places are applied inside
  // setScreenSize itself.
  EXPECT_EQ(o->transform().localPosition(), (eng::Vec3{-170, 8, 9}));
  o->transform().setLocalPosition({-170, 30, 9});  // a tween lifts it meanwhile
  engine().setScreenSize(1024, 768);
  // The move to -170 changed x alone, so going back restores x to 7 and leaves the y of 30 that
  // was set in between.
  EXPECT_EQ(o->transform().localPosition(), (eng::Vec3{7, 30, 9})) << "the lift stays";

  // Placed again (a view shown a second time): the new place stands, the old one is gone.
  Detection::PlaceOnWideScreen(o, {7, -49, 0});
  engine().setScreenSize(2340, 1080);
  EXPECT_EQ(o->transform().localPosition(), (eng::Vec3{7, -49, 0}));
  engine().setScreenSize(1024, 768);
  // The way back leads to where the object stood when it was placed again, with y at 30, and not
  // to its first position with y at 8.
  EXPECT_EQ(o->transform().localPosition(), (eng::Vec3{7, 30, 9}));

  // A nudge is taken from where the object stands when it is placed.
  eng::Object* hint = eng::Object::Create("Hint");
  hint->transform().setLocalPosition({1, 1, 0});
  // The offset is added to (1, 1, 0), which gives (-2, 3.5, 0) once the screen is wide.
  Detection::NudgeOnWideScreen(hint, {-3, 2.5f, 0});
  engine().setScreenSize(2340, 1080);
  EXPECT_EQ(hint->transform().localPosition(), (eng::Vec3{-2, 3.5f, 0}));

  // Destroyed at once, with no frame in between, so the resize that follows meets a recorded place
  // whose object is already gone.
  eng::Object::DestroyImmediate(o);
  engine().setScreenSize(1024, 768);  // a destroyed object's place is dropped, not followed
  // The other object still returns to its place, so dropping the dead entry does not cut the walk
  // short.
  EXPECT_EQ(hint->transform().localPosition(), (eng::Vec3{1, 1, 0}));
}

}  // namespace
}  // namespace ft::test
