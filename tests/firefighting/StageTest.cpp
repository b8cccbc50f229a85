// The fire stage: when a floor counts as cleared, the next floors, the victory, the blue
// arm and the first-floor flag.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "src/core/App.h"
#include "src/driving/FollowTarget.h"
#include "src/services/MgrData.h"
#include "tests/firefighting/FireFixture.h"

namespace ft::test {
namespace {

using FireList = NextHomeDestoryFire::FireList;

// Drives the stage from floor to floor and checks when each one ends and what the next one starts.
// A test fills a floor's fire list, sets NowFloor, calls StartFloor and lets time run; a fire
// counts as out once its object is inactive. Fine uses 5 ms frames where the 0.02 s cycles of the
// fire watch are being timed, and Rate reads how strongly a fire still burns. Other tests follow
// the camera and the arm, which StartFloor also sets moving.
float Rate(eng::Object* fire, int system = 0) {
  return fire->GetComponentsInChildren<eng::ParticleSystem>(true)[std::size_t(system)]->rateOverTime;
}

class StageTest : public FireTest {
 protected:
  FireList MakeFires(int n, const std::string& prefix) {
    FireList list;
    for (int i = 0; i < n; ++i) list.emplace_back(MakeFire(prefix + std::to_string(i)));
    return list;
  }
};

TEST_F(StageTest, TheStageMakesTheTruckOfTheColourAndSceneAnUnknownColourNone) {
  struct Case {
    int color, scene;
    const char* truck;
  };
  // The colour picks the name and the scene number the suffix: 4 with 4 gives PinkFireCar04, while
  // scenes 0 and 7 give 01. Colour 6 lies past the last truck, so none is made.
  for (Case c : {Case{4, 4, "PinkFireCar04"}, Case{0, 1, "BuleFireCar01"}, Case{5, 6, "GreenFireCar06"},
                 Case{1, 0, "RedFireCar01"}, Case{3, 7, "YellowFireCar01"}, Case{6, 2, nullptr}}) {
    SCOPED_TRACE(std::to_string(c.color) + " " + std::to_string(c.scene));
    // The counts below are exact, so lines from the previous case must go first.
    TraceLines().clear();
    App::GetData()->SelectCarType = TruckColor(c.color);
    App::GetData()->SelecrScene = SceneNumber(c.scene);
    // LoadFireTest would not do here, as it asserts that a truck exists.
    ASSERT_TRUE(engine().scenes().LoadSceneNow("firetest"));
    Frames(1);
    if (c.truck) {
      EXPECT_EQ(TraceCount(std::string("object.created ") + c.truck), 1);
    } else {
      EXPECT_EQ(TraceCount("FireCar"), 0);
      RunSeconds(1);  // and the scene goes on without one
    }
  }
}

TEST_F(StageTest, FourOfFiveOutClearTheFloorTheFifthFadesSilentlyAfterTwentySixCycles) {
  LoadFireTest(TruckColor::RedCar);
  NextHomeDestoryFire& s = stage();
  s.House1Fires = MakeFires(5, "five");
  for (int i = 0; i < 4; ++i) s.House1Fires[std::size_t(i)]->SetActive(false);
  eng::Object* last = s.House1Fires[4].get();
  s.NowFloor = FireFloor::firsfloor;
  s.StartFloor();  // the first cycle counts the four
  // The grace: 26 cycles of 0.02 s.
  Fine(0.5f);
  // 0.5 s is 25 cycles, one short of the grace, so the flames are untouched; by 0.56 s one cycle
  // has taken 0.5 off each system.
  EXPECT_FLOAT_EQ(Rate(last), 40);
  Fine(0.06f);
  EXPECT_FLOAT_EQ(Rate(last), 39.5f);
  EXPECT_FLOAT_EQ(Rate(last, 2), 4.5f) << "every particle system of the fire is lowered";
  // At 0.5 a cycle, a rate of 40 takes 80 cycles or 1.6 s to reach zero. With the grace of 0.52 s
  // the fire goes out at about 2.12 s, between the checks at 2.06 s and 2.16 s.
  Fine(1.5f);
  EXPECT_TRUE(last->activeSelf()) << "79 more cycles leave the flames at 0.5";
  Fine(0.1f);
  EXPECT_FALSE(last->activeSelf());
  Fine(0.06f);
  EXPECT_EQ(s.NowFloor, FireFloor::Secondfloor);
  EXPECT_EQ(TraceCount("audio.play fire_out"), 0) << "a faded fire goes out without the sound";
}

TEST_F(StageTest, AFloorOfFourNeedsAllFourPutOut) {
  LoadFireTest(TruckColor::RedCar);
  NextHomeDestoryFire& s = stage();
  s.House1Fires = MakeFires(4, "four");
  for (int i = 0; i < 3; ++i) s.House1Fires[std::size_t(i)]->SetActive(false);
  s.NowFloor = FireFloor::firsfloor;
  s.StartFloor();
  // Far longer than the grace and a whole fade together, so an unchanged rate of 40 shows that the
  // fade never began.
  Fine(5);
  EXPECT_EQ(s.NowFloor, FireFloor::firsfloor);
  EXPECT_TRUE(s.House1Fires[3]->activeSelf());
  EXPECT_FLOAT_EQ(Rate(s.House1Fires[3].get()), 40);
  s.House1Fires[3]->SetActive(false);
  // The grace starts only when the fourth fire is out, and 0.6 s is just enough for its 0.52 s.
  Fine(0.6f);
  EXPECT_EQ(s.NowFloor, FireFloor::Secondfloor);
}

TEST_F(StageTest, FiresAlreadyOutAndEmptyFloorsClearAfterTheGraceAndTheNextFloorStartsTwoSecondsLater) {
  // With 0 the list stays empty, and a floor without fires must take the same path as one whose
  // fires are all out.
  for (int fires : {3, 0}) {
    SCOPED_TRACE(fires);
    LoadFireTest(TruckColor::RedCar);
    NextHomeDestoryFire& s = stage();
    s.House4Fires = MakeFires(fires, "out");
    for (auto& f : s.House4Fires) f->SetActive(false);
    s.House5Fires = MakeFires(1, "fifth");
    // Put out by hand so that its lighting up again marks the moment the fifth floor starts.
    s.House5Fires[0]->SetActive(false);
    s.NowFloor = FireFloor::FourthFloor;
    s.StartFloor();
    Fine(0.45f);
    EXPECT_EQ(s.NowFloor, FireFloor::FourthFloor);
    Fine(0.11f);
    EXPECT_EQ(s.NowFloor, FireFloor::FifthFloor);
    // The floor number changes at about 0.52 s, but the floor itself starts 2 s after that, at
    // 2.52 s. The checks at 2.41 s and 2.56 s lie on either side.
    Fine(1.85f);
    EXPECT_FALSE(s.House5Fires[0]->activeSelf());
    Fine(0.15f);
    EXPECT_TRUE(s.House5Fires[0]->activeSelf()) << "the fifth floor lights its fires when it starts";
  }
}

TEST_F(StageTest, TheSixthFloorPlaysTheVictoryOnceAndLeavesOnce) {
  for (bool alsoSwitch : {false, true}) {
    SCOPED_TRACE(alsoSwitch);
    LoadFireTest(TruckColor::YellowCar);
    TraceLines().clear();
    NextHomeDestoryFire& s = stage();
    s.House6Fires.clear();
    s.NowFloor = FireFloor::Sixthfloor;
    s.StartFloor();
    // The switch asks for the victory display a second time while the floor brings its own. Two
    // displays are then made, yet the sound and the change of scene still happen once.
    if (alsoSwitch) s._OpenSucceessfulView = true;
    RunSeconds(3);
    EXPECT_EQ(s.NowFloor, FireFloor::Sixthfloor) << "no floor after the sixth";
    RunSeconds(12);  // the stage leaves its scene: `s` is gone after this
    EXPECT_EQ(TraceCount("audio.play level-complete_01"), 1);
    EXPECT_EQ(TraceCount("object.created FireVictory"), alsoSwitch ? 2 : 1);
    EXPECT_EQ(TraceCount("scene.loaded Loading"), 1) << "a second transition request is refused";
    if (!alsoSwitch) {
      // Cheers after 2 s, the display 2 s later, the end event 3 s after the display.
      double won = TraceTime("audio.play level-complete_01");
      EXPECT_NEAR(TraceTime("object.created FireVictory") - won, 4, 0.05);
      EXPECT_NEAR(TraceTime("analytics End_") - won, 7, 0.05);
    }
  }
}

TEST_F(StageTest, TheThirdFloorGlidesTheCameraToItsPointAtAThirdOfTheSpeedFactor) {
  LoadFireTest(TruckColor::RedCar);
  NextHomeDestoryFire& s = stage();
  eng::Transform& camera = s.Camera->transform();
  // The follower also moves this camera, so it is turned off to leave the glide as the only mover.
  s.Camera->GetComponent<FollowTarget>()->setEnabled(false);
  eng::Vec3 from = camera.position();
  // The offset 3, 4 is 5 units long, which is the distance used for the travel time below.
  s.carmeraPos1 = from + eng::Vec3{3, 4, 0};
  s.NowFloor = FireFloor::thirdfloor;
  s.StartFloor();
  Steps(10);
  // Ten steps of 0.02 s at 0.3 of Smooth: a Smooth of 2 would give 0.12 units.
  EXPECT_NEAR((camera.position() - from).Length(), 10 * s.Smooth * 0.3f * 0.02f, 1e-3);
  RunSeconds(5 / (s.Smooth * 0.3f) + 0.1f);
  EXPECT_NEAR((camera.position() - s.carmeraPos1).Length(), 0, 1e-4) << "it stops on the point, never past it";
}

TEST_F(StageTest, TheBlueArmOnlyGrowsAShorterFloorLengthAddsOneStep) {
  LoadFireTest(TruckColor::BlueCar);
  NextHomeDestoryFire& s = stage();
  eng::Object& drag = *s.SupporDrag;
  eng::Object& ladder = *s.fireSupport;
  // The arm starts out far longer than the floor's length of 2 asks for, so the target is already
  // passed when the movement begins.
  drag.transform().setLocalScale({s.armBaseLength + 10, 1, 1});
  eng::Vec3 before = ladder.transform().localPosition();
  s.SecondFloorLength = 2;
  s.SecondFloorRotation = 0;
  s.NowFloor = FireFloor::Secondfloor;
  s.StartFloor();
  RunSeconds(3);
  const float oneStep = s.Smooth * 0.02f;
  // The length is tested only after a step has been added, so the arm ends one step longer and
  // does not shrink back to the target.
  EXPECT_NEAR(drag.transform().localScale().x, s.armBaseLength + 10 + oneStep, 1e-4);
  EXPECT_NEAR(ladder.transform().localPosition().x - before.x, oneStep / 4.355f, 1e-4);
  EXPECT_EQ(TraceCount("audio.stop machine-move-loop"), 1);
}

TEST_F(StageTest, WithoutTheFirstFloorTheSecondFloorDoesTheFirstFloorsArmSteps) {
  struct Case {
    TruckColor color;
    bool isFirstFloor;
  };
  for (Case c : {Case{TruckColor::GreenCar, true}, Case{TruckColor::GreenCar, false}, Case{TruckColor::PinkCar, true},
                 Case{TruckColor::PinkCar, false}, Case{TruckColor::BlueCar, true}, Case{TruckColor::BlueCar, false}}) {
    // Packs the case into one number, the flag being the last digit: pink with the flag set reads
    // 41.
    SCOPED_TRACE(int(c.color) * 10 + c.isFirstFloor);
    LoadFireTest(c.color);
    NextHomeDestoryFire& s = stage();
    s.IsFirstFloor = c.isFirstFloor;
    s.NowFloor = FireFloor::Secondfloor;
    s.StartFloor();
    RunSeconds(8);
    // Each colour leaves a different sign of the first floor's steps: green switches on its other
    // support, pink turns its pivot to 115 degrees, and blue gives the driver the water cue.
    bool firstFloorStepsDone = false;
    switch (c.color) {
      case TruckColor::GreenCar: firstFloorStepsDone = Named("otherSupport").activeSelf(); break;
      case TruckColor::PinkCar:
        firstFloorStepsDone =
            std::abs(eng::mathf::DeltaAngle(Named("pivot").transform().localEulerAngles().z, 115)) < 0.5f;
        break;
      default: firstFloorStepsDone = s.allosaurusAnimator->IsInState("Water"); break;
    }
    // With the flag set those steps belong to the first floor and the second must leave them out;
    // with it clear the second floor has to do them itself.
    EXPECT_EQ(firstFloorStepsDone, !c.isFirstFloor);
  }
}

}  // namespace
}  // namespace ft::test
