// The lift, the ladder and the plate: who they take over, how they carry, how they hand back.
#include "engine/physics/SpringJoint2D.h"
#include "src/mechanisms/SpringCarriers.h"
#include "src/mechanisms/UPBridgeMove.h"
#include "tests/mechanisms/MechanismFixture.h"

namespace ft::test {
namespace {

// These tests let a lift, a hanging ladder cage and a sliding plate take over a truck, carry it
// and hand it back. They share one course: load the scene, place the carrier, stand the truck
// before its sensor, roll in until Held() is true, then step until the car is enabled again. The
// end positions are read from the platform's transform or the spring's distance, and sounds from
// the trace. The direction flags are static members of the carriers' classes, so they belong to no
// single placed carrier.
class CarrierTest : public MechanismTest {
 protected:
  // Keeps the truck rolling at vx until the cab has gone `seconds` into the mechanism's trigger.
  void RollIn(float vx, float seconds) {
    // The early return matters: once the carrier has disabled the car, writing velocities would
    // work against the carry.
    for (int i = 0; i < int(seconds / 0.02f); ++i) {
      if (!car().enabled()) return;
      SetTruckVelocity({vx, cab().velocity().y});
      Steps(1);
    }
  }
  // Both conditions are needed, because the state stays DrafCar after the hand-back until the next
  // touch; the disabled CarMove is what tells a running carry from a finished one.
  bool Held() { return !car().enabled() && car().carmovestate == DriveState::DrafCar; }
  bool WheelsFrozen() {
    // One free wheel is enough for false; an empty wheel list would give true.
    for (auto& w : car().Wheels)
      if (!w->freezeRotation()) return false;
    return true;
  }
};

eng::Object* PlatformOf(eng::Object* lift) { return lift->FindChild("Shaft")->FindChild("Platform"); }

TEST_F(CarrierTest, LiftTakesATruckOverFromHalfAUnitPerSecondAndRaisesItAfterHalfASecond) {
  Load();
  eng::Object* lift = Place("Lift", {3, 0});
  eng::Object* platform = PlatformOf(lift);
  // The cab just short of the platform's sensor (platform 3..7, sensor 5.5..6.9).
  PutCabAt(4.6f);
  Steps(5);
  // Three seconds at 0.4 cover about 1.2 units, from 4.6 to 5.8. That is inside the sensor, so the
  // refusal comes from the speed and not from the distance.
  RollIn(0.4f, 3);
  EXPECT_TRUE(car().enabled()) << "0.4 is too slow to be taken over";
  EXPECT_FLOAT_EQ(platform->transform().localPosition().y, UPBridgeMove::kBottomY);

  RollIn(0.6f, 2);
  ASSERT_TRUE(Held());
  EXPECT_TRUE(WheelsFrozen());
  EXPECT_FALSE(UPBridgeMove::IsUping) << "the flag flips when the carry starts";
  float truckY = cab().position().y;
  // The checks bracket the half second: after 20 steps (0.4 s) the platform still rests, after 10
  // more (0.6 s) it has sounded and left the bottom.
  Steps(20);  // 0.4 s
  EXPECT_FLOAT_EQ(platform->transform().localPosition().y, UPBridgeMove::kBottomY) << "waits 0.5 s";
  EXPECT_EQ(TraceCount("audio.play bridge_change"), 0);
  Steps(10);
  EXPECT_EQ(TraceCount("audio.play bridge_change"), 1);
  EXPECT_GT(platform->transform().localPosition().y, UPBridgeMove::kBottomY);

  // Now 80 steps have passed, 1.6 s, of which about 1.1 s were spent moving: some 3.3 units at 3 a
  // second.
  Steps(50);
  EXPECT_LT(platform->transform().localPosition().y, UPBridgeMove::kTopY) << "3 units a second: still on its way";
  ASSERT_TRUE(StepUntil([&] { return car().enabled(); }, 6)) << "handed back at the top";
  EXPECT_FLOAT_EQ(platform->transform().localPosition().y, UPBridgeMove::kTopY);
  EXPECT_NEAR(cab().position().y - truckY, UPBridgeMove::kTopY - UPBridgeMove::kBottomY, 0.15f);
  EXPECT_EQ(car().carmovestate, DriveState::DrafCar) << "held until the next touch";
  EXPECT_TRUE(WheelsFrozen());

  // The next touch drives it off to the right; a truck driving right at the top is not lowered.
  Down(900);
  Steps(60);
  EXPECT_EQ(car().carmovestate, DriveState::RightMove);
  EXPECT_GT(cab().velocity().x, 1);
  EXPECT_FLOAT_EQ(platform->transform().localPosition().y, UPBridgeMove::kTopY);
}

TEST_F(CarrierTest, LiftLowersOnlyATruckDrivingLeftOntoItAtTheTop) {
  Load();
  eng::Object* lift = Place("Lift", {3, 0});
  eng::Object* platform = PlatformOf(lift);
  Steps(1);  // every lift starts waiting at its lower end
  EXPECT_TRUE(UPBridgeMove::IsUping);
  // The flag and the platform's height have to be set together, since false with the platform at
  // kTopY is how a lift stands after going up. The step before comes first because it leaves the
  // flag true.
  UPBridgeMove::IsUping = false;
  platform->transform().setLocalPosition({0, UPBridgeMove::kTopY, 0});
  // Centred on 14 and 14 wide, this road spans 7 to 21 and so begins where the platform ends.
  Ground({14, 10.55f}, {14, 1});  // the upper road, right of the platform
  PutCabAt(8.6f, 11.4f);
  Steps(20);
  RollIn(0.6f, 1);
  EXPECT_TRUE(car().enabled()) << "driving right at the top";
  // Five seconds at -0.8 allow up to 4 units, from about 9.2 to 5.2, enough to bring the cab over
  // the platform's sensor.
  RollIn(-0.8f, 5);
  ASSERT_TRUE(Held());
  EXPECT_TRUE(UPBridgeMove::IsUping);
  EXPECT_EQ(TraceCount("audio.play bridge_change"), 1) << "the lower routine sounds first, then waits";
  // 75 steps are 1.5 s: half a second of waiting, then one second at 3 units, so the platform
  // should be 3 below kTopY.
  Steps(75);
  float y = platform->transform().localPosition().y;
  EXPECT_GT(y, UPBridgeMove::kBottomY);
  EXPECT_NEAR(y, UPBridgeMove::kTopY - 3 * (1.5f - 0.5f), 0.1f) << "moving down at UpSpeed after half a second";
  ASSERT_TRUE(StepUntil([&] { return car().enabled(); }, 8));
  EXPECT_FLOAT_EQ(platform->transform().localPosition().y, UPBridgeMove::kBottomY);
}

eng::SpringJoint2D& SpringOf(eng::Object* carrier, const char* body) {
  return *carrier->FindChild(body)->GetComponent<eng::SpringJoint2D>();
}

TEST_F(CarrierTest, LadderLowersARightDrivingTruckSlowingNearTheEndAndRestoresItsSpeed) {
  Load();
  // The cage at the top (distance 9.1) over a shaft 3..7; the road continues below at -7.5.
  RoadUntil(3);
  eng::Object* ladder = Place("Ladder", {3, 0});
  Ground({14, -7.5f}, {14, 1});
  auto& spring = SpringOf(ladder, "Cage");
  auto* sensor = ladder->FindChild("Cage")->FindChild("Sensor");
  auto comps = sensor->GetComponents<upDownLadder>();
  ASSERT_EQ(comps.size(), 2u);
  // The sensor holds one upDownLadder for each direction. They are told apart by IsRight, so the
  // test does not depend on the order of the components.
  upDownLadder* lowering = comps[0]->IsRight ? comps[0] : comps[1];
  // The flag follows from the spring's length against 16. A longer spring hangs the cage lower, so
  // 9.1 counts as up and 16.6 as down.
  EXPECT_FALSE(upDownLadder::ladderIsDown) << "9.1 is not below 16";
  PutCabAt(4.6f);
  Steps(10);
  RollIn(0.8f, 3);
  ASSERT_TRUE(Held());
  EXPECT_TRUE(upDownLadder::ladderIsDown);
  std::vector<float> speeds;
  ASSERT_TRUE(StepUntil(
      [&] {
        // UpSpeed changes just for a stretch of the carry and is put back afterwards, so it is
        // sampled at each step. Looking at it after the hand-back would show 3 and miss the slow
        // zone.
        speeds.push_back(lowering->UpSpeed);
        return car().enabled();
      },
      10));
  EXPECT_FLOAT_EQ(spring.distance(), 16.6f);
  EXPECT_NE(std::find(speeds.begin(), speeds.end(), 2.f), speeds.end()) << "the slow zone near the lower end";
  EXPECT_FLOAT_EQ(lowering->UpSpeed, 3) << "the scene's speed back after the carry";
  // 0.8 is the cab's height above the road it stands on, the same value PutCabAt uses by default.
  EXPECT_NEAR(cab().position().y, -7.5f + 0.8f, 0.4f) << "the truck rode down with the cage";
  EXPECT_TRUE(WheelsFrozen());
}

TEST_F(CarrierTest, LadderRaisesATruckDrivenLeftOntoItAtTheBottomAndHandsItBackAtTheTop) {
  Load();
  // The upper road ends at 3 where the shaft (3..7) begins; the lower road at -7.5 leads to it.
  RoadUntil(3);
  eng::Object* ladder = Place("Ladder", {3, 0});
  Ground({14, -7.5f}, {14, 1});
  auto& spring = SpringOf(ladder, "Cage");
  eng::Object* cage = ladder->FindChild("Cage");
  spring.setDistance(16.6f);
  // Distance and position have to match: 16.6 is 7.5 longer than 9.1, and the cage is put 7.5
  // below the upper road. With one of them changed alone, the spring would pull the cage away from
  // its place.
  cage->transform().setPosition({5, -7.5f, 0});
  auto comps = cage->FindChild("Sensor")->GetComponents<upDownLadder>();
  ASSERT_EQ(comps.size(), 2u);
  upDownLadder* raising = comps[0]->IsRight ? comps[1] : comps[0];
  PutCabAt(11, -7.5f + 0.8f);
  Steps(20);
  EXPECT_TRUE(upDownLadder::ladderIsDown) << "16.6 is below 16";

  // The truck comes in by its own drive here, not by RollIn, so this also covers a takeover while
  // a finger is still down.
  Down(100);  // the left half of the screen: drive left, onto the cage
  ASSERT_TRUE(StepUntil([&] { return Held(); }, 8)) << "taken over on the cage at the bottom";
  Up();
  EXPECT_FALSE(upDownLadder::ladderIsDown) << "the flag flips when the carry starts";
  EXPECT_TRUE(WheelsFrozen());
  EXPECT_GT(cabX(), 3);
  EXPECT_LT(cabX(), 7.2f);
  Steps(20);
  EXPECT_EQ(TraceCount("audio.play bridge_change"), 0) << "waits 0.5 s";
  EXPECT_FLOAT_EQ(spring.distance(), 16.6f);
  Steps(10);
  EXPECT_EQ(TraceCount("audio.play bridge_change"), 1);

  std::vector<float> speeds;
  ASSERT_TRUE(StepUntil(
      [&] {
        speeds.push_back(raising->UpSpeed);
        return car().enabled();
      },
      10))
      << "handed back at the top";
  EXPECT_FLOAT_EQ(spring.distance(), 9.1f);
  EXPECT_NE(std::find(speeds.begin(), speeds.end(), 1.5f), speeds.end()) << "the slow zone near the upper end";
  EXPECT_FLOAT_EQ(raising->UpSpeed, 3) << "the scene's speed back after the carry";
  EXPECT_EQ(car().carmovestate, DriveState::DrafCar) << "held until the next touch";
  EXPECT_TRUE(WheelsFrozen());
  // The spring's length has reached its end value, but the cage hangs on it and may still swing,
  // so it gets one second to settle before its height is compared.
  Steps(50);
  EXPECT_NEAR(cage->transform().position().y, 0, 0.15f) << "the cage settles flush with the upper road";
  EXPECT_NEAR(cab().position().y, 0.8f, 0.3f) << "the truck rode up with the cage";

  // The next touch drives it off the cage onto the upper road; the ladder stays up.
  Down(100);
  ASSERT_TRUE(StepUntil([&] { return cabX() < 0; }, 6)) << "driven off to the left";
  EXPECT_EQ(car().carmovestate, DriveState::LeftMove);
  EXPECT_NEAR(cab().position().y, 0.8f, 0.3f);
  EXPECT_FLOAT_EQ(spring.distance(), 9.1f);
  EXPECT_FALSE(upDownLadder::ladderIsDown);
  EXPECT_EQ(TraceCount("audio.play bridge_change"), 1);
}

TEST_F(CarrierTest, LadderAtItsUpperEndIgnoresATruckDrivingLeft) {
  Load();
  eng::Object* ladder = Place("Ladder", {3, 0});
  auto& spring = SpringOf(ladder, "Cage");
  PutCabAt(6.2f);
  Steps(10);
  // At -0.8 for 1.5 s the cab goes from 6.2 to about 5.0, across the cage and faster than the
  // speed that is enough elsewhere. It stays free because the cage is already up.
  RollIn(-0.8f, 1.5f);
  EXPECT_TRUE(car().enabled());
  EXPECT_FALSE(upDownLadder::ladderIsDown);
  EXPECT_FLOAT_EQ(spring.distance(), 9.1f);
}

TEST_F(CarrierTest, PlateCarriesARightDrivingTruckToItsShortEnd) {
  Load();
  RoadUntil(1);
  eng::Object* plate = Place("SlidingPlate", {3, 0});
  auto& spring = SpringOf(plate, "Plate");
  eng::Rigidbody2D& plateBody = *plate->FindChild("Plate")->GetComponent<eng::Rigidbody2D>();
  // This ground spans 18 to 30 and the near road ends at 1, so there is no road in between.
  Ground({24, 0}, {12, 1});
  EXPECT_FALSE(antiskidPlateMove::plateAtShortEnd);
  PutCabAt(2.6f);
  Steps(10);
  RollIn(0.8f, 3);
  ASSERT_TRUE(Held());
  // Both starting points are taken after the takeover, so the distance rolled before it does not
  // count when the truck's way is compared with the plate's.
  float startX = cabX(), plateX = plateBody.position().x;
  ASSERT_TRUE(StepUntil([&] { return car().enabled(); }, 12));
  EXPECT_FLOAT_EQ(spring.distance(), 4.15f);
  EXPECT_EQ(TraceCount("audio.play switch_plastic"), 1);
  EXPECT_GT(plateBody.position().x - plateX, 11) << "pulled towards the anchor";
  EXPECT_NEAR(cabX() - startX, plateBody.position().x - plateX, 0.3f) << "the truck rode along with the plate";
  EXPECT_TRUE(antiskidPlateMove::plateAtShortEnd);
}

}  // namespace
}  // namespace ft::test
