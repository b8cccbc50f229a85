// The truck choice, the scene choice and the departure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/UITweens.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/screens/BottomClick.h"
#include "src/screens/SelectShadow.h"
#include "src/screens/SpriteChange.h"
#include "src/services/MgrData.h"
#include "tests/screens/ScreensFixture.h"

namespace ft::test {
namespace {

// Opens the truck choice. Tests either tap a bay on the screen or call its component directly,
// then read the outcome from the shared game data and the trace.
class TruckChoice : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Load("select");
  }
  // The colour must name a bay of the scene, as the lookup is dereferenced unchecked.
  BottomClick& bay(const std::string& colour) { return *Find(colour + " Bay")->GetComponent<BottomClick>(); }
  // The name is cut before its ending, so whichever horn a truck has is counted.
  std::size_t Horns() { return Traced("audio.play car_horn_").size(); }
};

TEST_F(TruckChoice, ABayClickedWithinTheFirstSecondsIsIgnored) {
  RunSeconds(1.2f);
  TapObject("Pink Bay", 0.2f);
  EXPECT_EQ(Horns(), 0u);
  EXPECT_FALSE(App::GetData()->IsSelectCar);
  // The first tap comes at 1.2 seconds and the second just after 1.6, so the bays must start to
  // answer between the two. The other tests wait 1.6 seconds for the same reason.
  RunSeconds(0.4f);
  TapObject("Pink Bay", 0.2f);
  EXPECT_EQ(Horns(), 1u);
  EXPECT_EQ(App::GetData()->SelectCarType, TruckColor::PinkCar);
  EXPECT_TRUE(App::GetData()->IsSelectCar);
}

TEST_F(TruckChoice, TwoBaysInOneFrameMakeOneChoice) {
  RunSeconds(1.6f);
  // Calling OnClick directly puts both clicks in one frame, with no update between them. The first
  // one, Green, has to win.
  bay("Green").OnClick();
  bay("Red").OnClick();
  EXPECT_EQ(App::GetData()->SelectCarType, TruckColor::GreenCar);
  // Long enough for the whole transition, so that a second horn or a second load would show up in
  // the trace.
  RunSeconds(4);
  EXPECT_EQ(Horns(), 1u);
  EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"select", "Loading", "selectscene"}));
  EXPECT_FALSE(App::GetData()->IsSelectCar) << "the bays of the left scene still block the next visit";
}

TEST_F(TruckChoice, TheChosenTruckComesToTheFrontHopsAndGoesBack) {
  RunSeconds(1.6f);
  eng::Object* truck = Find("Yellow Bay/Truck");
  eng::Object* other = Find("Blue Bay/Truck");
  auto order = [](eng::Object* t) { return t->GetComponentInChildren<eng::SpriteRenderer>()->sortingOrder; };
  // Read before the click, because the hop is measured against this height.
  float restY = Find("Yellow Bay")->transform().localPosition().y;
  bay("Yellow").OnClick();
  Frames(1);
  EXPECT_EQ(order(truck), 190);
  EXPECT_EQ(order(other), 170);
  // From the click on: at about 0.4 seconds the bay is 0.3 units down, at about 1.1 it is back at
  // rest with no transition yet, and at about 1.5 the transition is running.
  RunSeconds(0.38f);
  EXPECT_NEAR(Find("Yellow Bay")->transform().localPosition().y, restY - 0.3f, 0.03f) << "no squat";
  EXPECT_NEAR(Find("Yellow Shadow Root")->transform().localScale().x, 0.6f, 0.03f) << "the shadow kept its width";
  RunSeconds(0.7f);
  EXPECT_EQ(order(truck), 170);
  EXPECT_NEAR(Find("Yellow Bay")->transform().localPosition().y, restY, 0.01f);
  EXPECT_FALSE(App::GetLevel()->transitionBusy);
  RunSeconds(0.4f);
  EXPECT_TRUE(App::GetLevel()->transitionBusy);
}

TEST_F(TruckChoice, TheSceneCanLetATruckFall) {
  auto* body = Find("Red Bay/Truck")->GetComponent<eng::Rigidbody2D>();
  EXPECT_TRUE(body->isKinematic());
  // A kinematic body is not moved by gravity; once it no longer is one, the truck can fall.
  bay("Red").ReleaseBody();
  EXPECT_FALSE(body->isKinematic());
}

// The width stays between 0.6 and 1.4: a height of 3 gives the least, and 0.643 or lower gives the
// greatest, zero and negative heights included.
TEST(SelectShadowWidth, NarrowsAsTheTruckRises) {
  SelectShadow shadow;
  const std::pair<float, float> rows[] = {{0.9f, 1.0f}, {1.4f, 0.9643f}, {0.643f, 1.4f}, {0.3f, 1.4f},
                                          {3.0f, 0.6f}, {0.0f, 1.4f},    {-0.5f, 1.4f}};
  for (auto [height, width] : rows) EXPECT_NEAR(shadow.WidthFor(height), width, 1e-3) << "height " << height;
}

// Opens the scene choice and lets 0.8 seconds pass before a test touches a card.
class SceneChoice : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Load("selectscene");
    RunSeconds(0.8f);
  }
};

TEST_F(SceneChoice, TheLastCardClickedIsTheSceneAndTheDepartureFollowsOnce) {
  TapObject("UI Root/Cards/Scene 3");
  RunSeconds(0.1f);
  // The second tap comes about 0.1 seconds after the first, before the departure begins, so Scene5
  // replaces Scene3.
  TapObject("UI Root/Cards/Scene 5");
  EXPECT_EQ(App::GetData()->SelecrScene, SceneNumber::Scene5);
  EXPECT_EQ(Traced("audio.play m_aha_3").size(), 1u);
  RunSeconds(0.1f);
  EXPECT_FALSE(App::GetLevel()->transitionBusy) << "left before the card finished growing";
  RunSeconds(4);
  // Two cards were clicked, yet the departure scene may load only once.
  EXPECT_EQ(Traced("scene.loaded startfirestation").size(), 1u);
  EXPECT_EQ(App::GetData()->SelecrScene, SceneNumber::Scene5);
}

TEST(DepartureLevels, EachSceneNumberHasItsLevelAndAnythingElseIsTheFirst) {
  using K = TransitionKind;
  // 0 and 7 lie just outside the six scenes on either side and must fall back to the first level.
  // Scenes 5 and 6 use a different kind of transition from the first four.
  const std::tuple<int, const char*, K> rows[] = {
      {1, "ex01apartment", K::LoadingStreamFadeAsync},       {2, "ex02hospital", K::LoadingStreamFadeAsync},
      {3, "ex03hotel", K::LoadingStreamFadeAsync},           {4, "ex04warehouse", K::LoadingStreamFadeAsync},
      {5, "ex05countytown", K::LoadingCacheStreamFadeAsync}, {6, "ex06snowland", K::LoadingCacheStreamFadeAsync},
      {0, "ex01apartment", K::LoadingStreamFadeAsync},       {7, "ex01apartment", K::LoadingStreamFadeAsync}};
  for (auto [number, scene, kind] : rows) {
    auto choice = SpriteChange::LevelFor(SceneNumber(number));
    // Both sides are C strings, so STREQ compares their text; EXPECT_EQ would compare addresses.
    EXPECT_STREQ(choice.scene, scene) << number;
    EXPECT_EQ(choice.kind, kind) << number;
  }
}

// The departure with two small stand-in levels beside the real scenes, so that the
// transition really loads the chosen one, quickly.
class Departure : public ScreensTest {
 protected:
  eng::EngineConfig Config() override {
    eng::EngineConfig c = ScreensTest::Config();
    namespace fs = std::filesystem;
    levels_ = MakeTempDir("ft-levels");
    fs::path scenes = fs::path(levels_) / "scenes";
    fs::create_directories(scenes);
    const std::set<std::string> standIns = {"ex03hotel.scene.json", "ex05countytown.scene.json"};
    // Links to the real scenes, never to the real levels: the stand-ins are written over no one's file.
    for (auto& f : fs::directory_iterator(c.scenesDir))
      if (!standIns.count(f.path().filename().string())) fs::create_symlink(f.path(), scenes / f.path().filename());
    // Each temporary stream closes at the end of its statement, so the file is complete before the
    // engine can read it.
    for (const auto& level : standIns) std::ofstream(scenes / level) << R"({"objects": [{"name": "Level"}]})";
    c.scenesDir = scenes.string();
    return c;
  }
  void TearDown() override {
    ScreensTest::TearDown();
    // Runs after the base TearDown, so the folder is there until the engine has been torn down.
    // remove_all deletes the links themselves and leaves the real scenes they point to.
    std::filesystem::remove_all(levels_);
  }
  // The choices are written before the scene loads, as the two screens before it would have left
  // them.
  void Start(TruckColor colour, SceneNumber scene) {
    App::GetData()->SelectCarType = colour;
    App::GetData()->SelecrScene = scene;
    Load("startfirestation");
  }
  SpriteChange& rig() { return *Find("Truck Rig")->GetComponent<SpriteChange>(); }
  eng::Vec3 camera() { return eng::Camera::main()->transform().position(); }
  std::string levels_;
};

TEST_F(Departure, OnlyTheChosenTruckShowsAndTheCameraStopsAtAThenB) {
  Start(TruckColor::OrangeCar, SceneNumber::Scene2);
  Frames(1);
  for (const char* c : {"Blue", "Red", "Orange", "Yellow", "Pink", "Green"})
    EXPECT_EQ(Find(std::string("Truck Rig/") + c + " Truck")->activeSelf(), std::string(c) == "Orange") << c;
  EXPECT_EQ(Traced("audio.play fire_station_ring_short").size(), 1u);
  auto* allosaurus = Find("Allosaurus")->GetComponent<eng::Animator>();
  EXPECT_FALSE(allosaurus->enabled()) << "the characters wait for the camera";
  // The camera's course: at about 1.2 seconds it stands at A, x = 0 and y = 0.3; at about 2.4 it
  // is at B, x = 1.2, with the beacon turning; by about 4.1 the beacon has stopped.
  RunSeconds(1.2f);
  EXPECT_NEAR(camera().y, 0.3f, 0.03f);
  EXPECT_TRUE(allosaurus->enabled());
  EXPECT_EQ(allosaurus->currentStateName(), "Jump");
  EXPECT_NEAR(camera().x, 0, 0.03f) << "left A before the character came down";
  RunSeconds(1.2f);
  EXPECT_NEAR(camera().x, 1.2f, 0.03f);
  EXPECT_TRUE(Find("Beacon")->GetComponent<eng::TweenRotation>()->enabled());
  RunSeconds(1.7f);
  EXPECT_FALSE(Find("Beacon")->GetComponent<eng::TweenRotation>()->enabled());
}

TEST_F(Departure, TheCameraWaitsAtAUntilTheLogoCharacterIsDown) {
  Start(TruckColor::BlueCar, SceneNumber::Scene1);
  RunSeconds(1.2f);
  eng::Object* character = Find("Allosaurus");
  // With its animator off, the character stays where the test puts it. At a height of 0.2 it holds
  // the camera at A; set down to 0, it lets the camera go on to B within half a second.
  character->GetComponent<eng::Animator>()->setEnabled(false);
  character->transform().setPosition({-3, 0.2f, 0});
  RunSeconds(0.5f);
  EXPECT_NEAR(camera().x, 0, 0.01f);
  character->transform().setPosition({-3, 0, 0});
  RunSeconds(0.5f);
  EXPECT_NEAR(camera().x, 1.2f, 0.03f);
}

TEST_F(Departure, AChoiceOutsideTheColoursShowsNoTruck) {
  // 9 matches none of the six colours. Unlike LevelFor, which falls back to the first level, the
  // rig then shows nothing.
  Start(TruckColor(9), SceneNumber::Scene1);
  Frames(1);
  for (const char* c : {"Blue", "Red", "Orange", "Yellow", "Pink", "Green"})
    EXPECT_FALSE(Find(std::string("Truck Rig/") + c + " Truck")->activeSelf()) << c;
}

TEST_F(Departure, TheTimelineDrivesTheTruckOutAndLoadsTheChosenLevelOnce) {
  Start(TruckColor::PinkCar, SceneNumber::Scene3);
  // Kept so that the roll-out can be measured as a distance, wherever the scene places the rig.
  float startX = Find("Truck Rig")->transform().position().x;
  RunSeconds(2.5f);
  EXPECT_EQ(Traced("audio.play dino_jump").size(), 1u);
  EXPECT_EQ(Traced("audio.play cartoon_jump_").size(), 1u);
  EXPECT_EQ(Traced("audio.play car_horn_10").size(), 1u);
  RunSeconds(0.8f);
  EXPECT_GT(Find("Truck Rig")->transform().position().x, startX + 1) << "the truck did not roll out";
  TapObject("Truck Rig", 0.3f);  // a late touch asks again; the transition refuses it
  RunSeconds(5);
  auto hotel = Traced("scene.loaded ex03hotel");
  ASSERT_EQ(hotel.size(), 1u);
  // The trace line of a load also names its transition, which for Scene3 must be the one LevelFor
  // gives.
  EXPECT_NE(hotel[0].find("LoadingStreamFadeAsync"), std::string::npos) << hotel[0];
}

TEST_F(Departure, ATouchOnTheTruckLeavesAtOnceButNotThroughANextLevelButton) {
  Start(TruckColor::RedCar, SceneNumber::Scene5);
  RunSeconds(0.5f);
  // The home button is a NextLevel control: a touch on it is not a touch on the truck.
  eng::Object* home = Find("UI Root/HomeButton/Button");
  home->transform().setPosition(Find("Truck Rig")->transform().position());
  Frames(1);
  Tap(ScreenOf("UI Root/HomeButton/Button"));
  EXPECT_FALSE(rig().departStarted);
  home->setTag("Untagged");  // nor is a touch on anything else in front of it
  Tap(ScreenOf("UI Root/HomeButton/Button"));
  EXPECT_FALSE(rig().departStarted);
  // With the button gone nothing covers the truck, so the next touch reaches it.
  home->SetActive(false);
  TapObject("Truck Rig", 0.3f);
  EXPECT_TRUE(rig().departStarted);
  // The scene has run for more than half a second by now, yet time reads 0 once the touch has
  // started the departure.
  EXPECT_EQ(rig().time, 0);
  EXPECT_EQ(Traced("audio.play car_horn_10").size(), 1u);
  // Only two frames are given, because leaving by touch must not wait for the timeline.
  Frames(2);
  EXPECT_TRUE(App::GetLevel()->transitionBusy);
  RunSeconds(5);
  auto town = Traced("scene.loaded ex05countytown");
  ASSERT_EQ(town.size(), 1u);
  // Scene5 is one of the two scenes with the cached kind of transition, so this covers the kind
  // that the timeline test does not.
  EXPECT_NE(town[0].find("LoadingCacheStreamFadeAsync"), std::string::npos) << town[0];
}

}  // namespace
}  // namespace ft::test
