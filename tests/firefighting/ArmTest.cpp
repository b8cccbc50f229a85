// Every truck's arm brings its nozzle level with each floor of the fire test building
// (floors 1.6 high from the road at 0), floor after floor, and never folds back.
#include <gtest/gtest.h>

#include "src/firefighting/FireSupportArm.h"
#include "src/firefighting/PinkCarFireSupportMove.h"
#include "tests/firefighting/FireFixture.h"

namespace ft::test {
namespace {

class ArmTest : public FireTest {
 protected:
  eng::Object& nozzle() { return Named("SpwanWater"); }
  /// Starts the floor and waits until the arm has stopped (and its water is on).
  void RunFloor(FireFloor floor) {
    stage().NowFloor = floor;
    int stops = TraceCount("audio.stop machine-move-loop");
    stage().StartFloor();
    FireSupportArm* arm = stage().fireSupport ? stage().fireSupport->GetComponent<FireSupportArm>() : nullptr;
    for (int i = 0; i < 30 * 50; ++i) {
      bool moving = arm ? arm->moving() : TraceCount("audio.stop machine-move-loop") == stops;
      if (!moving) break;
      Steps(1);
    }
    // The blue ladder and the arms that stay put at a floor have nothing to wait for.
    if (!arm) RunSeconds(2.1f);
  }
};

TEST_F(ArmTest, EveryArmStopsLevelWithEachFloorAndOnlyRises) {
  const float floorHeight = 1.6f;
  for (TruckColor color : {TruckColor::BlueCar, TruckColor::RedCar, TruckColor::OrangeCar, TruckColor::YellowCar,
                           TruckColor::PinkCar, TruckColor::GreenCar}) {
    SCOPED_TRACE(TruckColorName(color));
    LoadFireTest(color);
    float last = nozzle().transform().position().y;
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE("floor " + std::to_string(k + 1));
      RunFloor(FireFloor(k));
      float y = nozzle().transform().position().y;
      EXPECT_GE(y, last - 0.05f) << "an arm never folds back";
      if (k == 0) {
        // The folded arm already looks down on the ground floor.
        EXPECT_LT(y, floorHeight + 0.75f);
      } else {
        EXPECT_GT(y, k * floorHeight);
        EXPECT_LT(y, (k + 1) * floorHeight);
      }
      last = y;
    }
  }
}

TEST_F(ArmTest, TheYellowAndBlueArmsStayFoldedAtTheFirstFloor) {
  for (TruckColor color : {TruckColor::YellowCar, TruckColor::BlueCar}) {
    SCOPED_TRACE(TruckColorName(color));
    LoadFireTest(color);
    eng::Vec3 before = nozzle().transform().position();
    stage().NowFloor = FireFloor::firsfloor;
    stage().StartFloor();
    RunSeconds(3);
    EXPECT_EQ(TraceCount("audio.play machine-move-loop"), 0);
    EXPECT_NEAR(nozzle().transform().position().y, before.y, 0.01f);
  }
}

TEST_F(ArmTest, AFloorBelowTheArmEndsAfterOneStepOfMovement) {
  LoadFireTest(TruckColor::RedCar);
  eng::Object& lift = *stage().fireSupport;
  float before = lift.transform().position().y;
  stage().NowFloor = FireFloor::firsfloor;  // its target lies below the folded lift
  stage().StartFloor();
  Steps(10);
  auto* arm = lift.GetComponent<FireSupportArm>();
  // Moves are in the lift's own axes, world lengths.
  EXPECT_NEAR(lift.transform().position().y - before, 5 * arm->Smooth * 0.02f, 1e-3);
  EXPECT_EQ(TraceCount("audio.stop machine-move-loop"), 1);
  RunSeconds(2.6f);
  EXPECT_TRUE(arm->SpwanWaterGreen->activeSelf()) << "the spawner comes on 2.5 s after the arrival";
}

TEST_F(ArmTest, APinkBoomTiltedToZeroOrBelowEndsItsTiltAndExtends) {
  for (float angle : {0.f, -6.f}) {
    SCOPED_TRACE(angle);
    LoadFireTest(TruckColor::PinkCar);
    auto* pink = stage().fireSupport->GetComponent<PinkCarFireSupportMove>();
    ASSERT_NE(pink, nullptr);
    pink->GoToFirstFloor();
    RunSeconds(6);
    ASSERT_FALSE(pink->moving());
    pink->ThirdFloorAngle = angle;
    pink->GoToThirdFloor();
    RunSeconds(10);
    EXPECT_FALSE(pink->moving());
    EXPECT_NEAR(eng::mathf::DeltaAngle(pink->Cover->transform().localEulerAngles().z, angle), 0, 0.02f);
    EXPECT_NEAR(pink->supportDrag->transform().localScale().y, pink->ThirdFloorHight, 0.011f);
    EXPECT_NEAR(eng::mathf::DeltaAngle(pink->pivot->transform().localEulerAngles().z, 115 - angle), 0, 0.02f)
        << "the platform joint turns back by what the boom base turns";
  }
}

}  // namespace
}  // namespace ft::test
