// Folding, see-saw, hanging and plank bridges with the truck in their triggers.
#include <algorithm>
#include <cmath>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/autoplay/AutoPlayer.h"
#include "src/mechanisms/DoubleBridgeRotation.h"
#include "src/mechanisms/FoldingBridges.h"
#include "src/mechanisms/TruckCarry.h"
#include "tests/mechanisms/MechanismFixture.h"

namespace ft::test {
namespace {

class BridgeTest : public MechanismTest {
 protected:
  // The truck stands still wherever a test puts it: its own drive is off.
  void Park() {
    car().setEnabled(false);
    SetTruckVelocity({0, 0});
  }
  float Angle(eng::Object* bridge, int i) { return carry::ViewAngle(*bridge->FindChild("Circle" + std::to_string(i))); }
  bool Active(eng::Object* bridge, const char* child) { return bridge->FindChild(child)->activeSelf(); }
};

// Folding bridge over 12..17: entry trigger 8..9, exit 19.5..20.5.
constexpr float kBridgeX = 12;

TEST_F(BridgeTest, FoldingBridgeOpensSegmentByOnePastItsEntryAndFoldsToTheDefaultAngles) {
  Load();
  eng::Object* bridge = Place("FoldingBridge", {kBridgeX, 0});
  Steps(1);
  Park();
  PutCabAt(kBridgeX - 3.5f);
  // Segment i lies flat before segment i + 1 starts to move.
  std::vector<int> flatAt(6, -1);
  for (int step = 0; step < 400 && flatAt[5] < 0; ++step) {
    Steps(1);
    for (int i = 1; i <= 5; ++i)
      if (flatAt[i] < 0 && Angle(bridge, i) == 0) flatAt[i] = step;
  }
  for (int i = 2; i <= 5; ++i) EXPECT_GT(flatAt[i], flatAt[i - 1]) << "segment " << i;
  EXPECT_EQ(TraceCount("audio.play switch_plastic"), 5) << "one click per segment while the exit is off";
  EXPECT_TRUE(Active(bridge, "Exit"));
  EXPECT_TRUE(Active(bridge, "CircleRight"));
  EXPECT_FALSE(Active(bridge, "CircleLeft"));

  PutCabAt(kBridgeX + 8);
  ASSERT_TRUE(StepUntil([&] { return !Active(bridge, "Exit"); }, 10)) << "the exit switches itself off when folded";
  const float folded[] = {82, 88, 88, 88, 135};
  for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(Angle(bridge, i), folded[i - 1]) << "segment " << i;
  EXPECT_TRUE(Active(bridge, "Entry"));
  EXPECT_TRUE(Active(bridge, "CircleLeft"));
  EXPECT_FALSE(Active(bridge, "CircleRight"));
}

TEST_F(BridgeTest, ReenteringWhileOpeningDoublesTheSpeedAndThePartnerStopsBoth) {
  Load();
  eng::Object* bridge = Place("FoldingBridge", {kBridgeX, 0});
  Steps(1);
  Park();
  auto* entry = bridge->FindChild("Entry")->GetComponent<CircleBridge>();
  entry->StartOpen();
  Steps(10);
  float before = Angle(bridge, 1);
  Steps(5);
  float single = before - Angle(bridge, 1);
  entry->StartOpen();
  EXPECT_EQ(entry->running(), 2);
  before = Angle(bridge, 1);
  Steps(5);
  EXPECT_NEAR(before - Angle(bridge, 1), 2 * single, 0.01f);
  EXPECT_NEAR(single, 100 * 0.02f * 5, 0.01f) << "RotateSpeed degrees per second";

  // The cab at the exit stops both routines half-way; the segment stays where it was.
  bridge->FindChild("Exit")->SetActive(true);
  PutCabAt(kBridgeX + 8);
  Steps(2);
  EXPECT_EQ(entry->running(), 0);
}

// A child who waits at the post and backs up while the segments are still being laid:
// the cab rolls back into the entry, which starts a second opening beside the first, and
// driving on the truck crosses the gap and the bridge folds behind it.
TEST_F(BridgeTest, BackingUpWhileItOpensStartsASecondOpeningAndTheTruckStillCrosses) {
  Load();
  RoadUntil(kBridgeX);
  eng::Object* bridge = Place("FoldingBridge", {kBridgeX, 0});
  Ground({kBridgeX + 25, 0}, {40, 1});
  auto* entry = bridge->FindChild("Entry")->GetComponent<CircleBridge>();
  Steps(1);
  Down(900);
  ASSERT_TRUE(StepUntil([&] { return entry->running() == 1; }, 4)) << "the cab reached the entry";
  Steps(60);
  EXPECT_LT(cabX(), kBridgeX - 0.5f) << "the post holds the truck while the bridge opens";
  EXPECT_TRUE(Active(bridge, "CircleLeft"));
  EXPECT_NE(Angle(bridge, 3), 0) << "still opening";

  Up();
  Steps(1);
  Down(100);
  ASSERT_TRUE(StepUntil([&] { return entry->running() == 2; }, 3)) << "backing into the entry opens it again";
  EXPECT_NE(Angle(bridge, 5), 0);
  Up();  // rolls to a stop, then on to the right
  ASSERT_TRUE(StepUntil([&] { return std::abs(cab().velocity().x) < 1; }, 3));
  Down(900);
  ASSERT_TRUE(StepUntil([&] { return entry->running() == 0; }, 6));
  for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(Angle(bridge, i), 0) << "segment " << i;
  EXPECT_FALSE(Active(bridge, "CircleLeft"));

  float lowest = 1e9f;
  ASSERT_TRUE(StepUntil(
      [&] {
        lowest = std::min(lowest, cab().position().y);
        return cabX() > kBridgeX + 9;
      },
      6))
      << "the truck crossed; cab at " << cabX();
  EXPECT_GT(lowest, 0.5f) << "over the segments, not down in the gap";
  ASSERT_TRUE(StepUntil([&] { return !Active(bridge, "Exit"); }, 8)) << "folded behind the truck";
  EXPECT_TRUE(Active(bridge, "Entry"));
}

// The bot waits at the post for the segments instead of backing out of the entry, also at
// the bridge of a scene after the first one it played.
TEST_F(BridgeTest, TheBotWaitsAtTheBridgeWhileItOpensAndThenCrosses) {
  Load();
  auto& bot = engine().StartService<AutoPlayer>();
  Steps(10);
  Load();
  RoadUntil(kBridgeX);
  eng::Object* bridge = Place("FoldingBridge", {kBridgeX, 0});
  Ground({kBridgeX + 25, 0}, {40, 1});
  auto* entry = bridge->FindChild("Entry")->GetComponent<CircleBridge>();
  bool waited = false, backedUp = false;
  int mostOpenings = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        waited |= bot.doing() == "a bridge is opening; waiting at it";
        backedUp |= car().carmovestate == DriveState::LeftMove;
        mostOpenings = std::max(mostOpenings, entry->running());
        return cabX() > kBridgeX + 9;
      },
      5 * bot.stuckSeconds))
      << "the truck crossed; the bot was " << bot.doing();
  EXPECT_TRUE(waited);
  EXPECT_FALSE(backedUp);
  EXPECT_EQ(mostOpenings, 1);

  // Stuck anywhere else, beside a bridge that is not opening, it backs up as before.
  Ground({cabX() + 3, 3}, {0.4f, 6});
  EXPECT_TRUE(StepUntil([&] { return car().carmovestate == DriveState::LeftMove; }, bot.stuckSeconds + 4));
}

TEST_F(BridgeTest, LeftHandedPairOpensForTheRearBodyAndFoldsBehindIt) {
  Load();
  eng::Object* bridge = Place("FoldingBridgeLeft", {kBridgeX, 0});
  Steps(1);
  Park();
  // The rear body into the entry on the right (8.5 past the gap's start); the cab is left of it.
  eng::Vec2 rearOffset = rear().position() - cab().position();
  PutCabAt(kBridgeX + 8.5f - rearOffset.x - 0.3f);
  ASSERT_TRUE(StepUntil([&] { return Active(bridge, "Exit"); }, 10));
  for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(Angle(bridge, i), 0) << "segment " << i;
  EXPECT_TRUE(Active(bridge, "CircleLeft"));
  EXPECT_FALSE(Active(bridge, "CircleRight"));

  PutCabAt(kBridgeX - 3 - rearOffset.x - 0.3f);
  ASSERT_TRUE(StepUntil([&] { return !Active(bridge, "Exit"); }, 10));
  const float folded[] = {-82, -88, -88, -88, -135};
  for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(Angle(bridge, i), folded[i - 1]) << "segment " << i;
  EXPECT_TRUE(Active(bridge, "CircleRight"));
  EXPECT_FALSE(Active(bridge, "CircleLeft"));
}

TEST_F(BridgeTest, SeeSawStaysAtItsLimitAndSoundsOncePerChangeOfDirection) {
  Load();
  eng::Object* seesaw = Place("SeeSaw", {3, 0});
  Steps(1);
  Park();
  auto* rotation = seesaw->FindChild("Sensor")->GetComponent<DoubleBridgeRotation>();
  eng::Object* half = seesaw->FindChild("Hinge")->FindChild("LeftHalf");
  PutCabAt(7, 2);
  for (auto* rb : {&cab(), &rear()}) rb->setGravityScale(0);
  for (auto& w : car().Wheels) w->setGravityScale(0);

  car().carmovestate = DriveState::LeftMove;  // "down", and it already stands at MaxAngel
  Steps(30);
  EXPECT_FLOAT_EQ(carry::ViewAngle(*half), 12);
  EXPECT_EQ(TraceCount("audio.play rotate_down"), 1);

  car().carmovestate = DriveState::RightMove;
  Steps(50);  // Speed degrees per second for a second
  EXPECT_NEAR(carry::ViewAngle(*half), 12 - rotation->Speed, 0.5f);
  EXPECT_EQ(TraceCount("audio.play rotate_up"), 1);

  car().carmovestate = DriveState::NormalMove;  // coasting slower than 1: left alone
  float coasting = carry::ViewAngle(*half);
  Steps(20);
  EXPECT_FLOAT_EQ(carry::ViewAngle(*half), coasting);

  car().carmovestate = DriveState::LeftMove;
  Steps(5);
  EXPECT_EQ(TraceCount("audio.play rotate_down"), 2) << "down again after moving up";
  EXPECT_GT(carry::ViewAngle(*half), coasting);
  EXPECT_NEAR(rotation->angle(), carry::ViewAngle(*half) - rotation->Speed * 0.02f, 1e-4)
      << "the angle read before the last turn";
}

TEST_F(BridgeTest, PlankMotorTurnsOnlyForACabMovingLeftOrARearBodyMovingRight) {
  struct Case {
    const char* inSensor;
    DriveState state;
    float vx;
    float motorSpeed;  // 0: the motor stays off
  };
  const Case cases[] = {
      {"CarBody", DriveState::RightMove, 0, 0},        {"CarBody", DriveState::LeftMove, 0, -20},
      {"CarBody", DriveState::NormalMove, -1.5f, -20}, {"CarBody", DriveState::NormalMove, -0.5f, 0},
      {"CarBehind", DriveState::RightMove, 0, 20},     {"CarBehind", DriveState::NormalMove, 1.5f, 20},
      {"CarBehind", DriveState::LeftMove, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inSensor) + " vx " + std::to_string(c.vx));
    Load();
    eng::Object* plank = Place("PlankBridge", {3, 0});
    Steps(1);
    Park();
    for (auto* rb : {&cab(), &rear()}) rb->setGravityScale(0);
    for (auto& w : car().Wheels) w->setGravityScale(0);
    // Sensor at 8.6 +- 0.5; only the named body overlaps it.
    float sensorX = 3 + 5.6f;
    PutCabAt(std::string(c.inSensor) == "CarBody" ? sensorX : sensorX + 1.25f, 2.5f);
    car().carmovestate = c.state;
    SetTruckVelocity({c.vx, 0});
    Steps(3);
    auto* joint = plank->FindChild("Plank")->GetComponent<eng::HingeJoint2D>();
    EXPECT_EQ(joint->useMotor(), c.motorSpeed != 0);
    if (c.motorSpeed != 0) {
      EXPECT_FLOAT_EQ(joint->motor().motorSpeed, c.motorSpeed);
      EXPECT_FLOAT_EQ(joint->motor().maxMotorTorque, 10000);
    }
  }
}

TEST_F(BridgeTest, HangingBridgeSwingsFreeWhenTheTruckArrivesAndCreaksUnderTheWheels) {
  Load();
  RoadUntil(6);
  eng::Object* bridge = Place("HangingBridge", {6, 0});
  Ground({14, 0}, {6, 1});
  auto* deck = bridge->FindChild("Deck")->GetComponent<eng::Rigidbody2D>();
  Steps(1);
  EXPECT_GT(deck->drag(), 0);
  Down(900);
  ASSERT_TRUE(StepUntil([&] { return deck->drag() == 0; }, 4)) << "the truck reached the sensor";
  EXPECT_EQ(TraceCount("audio.play rotate_down"), 0);
  ASSERT_TRUE(StepUntil([&] { return TraceCount("audio.play rotate_down") > 0; }, 4)) << "a wheel hit the deck";
  ASSERT_TRUE(StepUntil([&] { return cabX() > 13; }, 6)) << "the truck crossed";
}

}  // namespace
}  // namespace ft::test
