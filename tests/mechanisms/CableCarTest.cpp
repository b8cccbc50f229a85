// The cable car between its two stations with a truck on board.
#include "engine/anim/Animator.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/mechanisms/lancheScript.h"
#include "tests/mechanisms/MechanismFixture.h"

namespace ft::test {
namespace {

// The tests here roll a truck into a cable car station and follow the trip: boarding, closing
// doors, the ride, the hand-back and the way home. SetUpCableCar places the mechanism, gives both
// stations the same two end points and stands the truck in front of the cabin, so it has to run
// before left, right or cabin is used. RollIn then pushes the truck until a station takes it over,
// which shows as a disabled CarMove. After that the checks read the station's speed, the cabin's
// body and the recorded trace lines.
constexpr float kX = 6;  // the cabin waits at (8, 0); the other station is (22, 3)

class CableCarTest : public MechanismTest {
 protected:
  void SetUpCableCar() {
    Load();
    eng::Object* car = Place("CableCar", {kX, 0});
    for (const char* name : {"LeftStation", "RightStation"}) {
      auto* s = car->FindChild(name)->GetComponent<lancheScript>();
      // The first trip runs from endPos to startPos: from (8, 0) to (22, 3), which is 14 units
      // across and 3 up.
      s->endPos = {kX + 2, 0, 0};
      s->startPos = {kX + 16, 3, 0};
    }
    left = car->FindChild("LeftStation")->GetComponent<lancheScript>();
    right = car->FindChild("RightStation")->GetComponent<lancheScript>();
    cabin = car->FindChild("Cabin")->GetComponent<eng::Rigidbody2D>();
    // This road is 8 wide around x 30, so it spans 26 to 34 at height 3, level with the far
    // station.
    Ground({kX + 24, 3}, {8, 1});
    Steps(1);
    PutCabAt(kX + 1);
    Steps(10);
  }
  // The horizontal speed is written again before each step so that nothing can slow the truck in
  // between, while the vertical speed is kept so that it still falls and settles. The loop ends as
  // soon as the car is disabled, because a truck that has boarded must not be pushed any more.
  void RollIn(float vx, float seconds) {
    for (int i = 0; i < int(seconds / 0.02f) && car().enabled(); ++i) {
      SetTruckVelocity({vx, cab().velocity().y});
      Steps(1);
    }
  }
  lancheScript* left = nullptr;
  lancheScript* right = nullptr;
  eng::Rigidbody2D* cabin = nullptr;
};

TEST_F(CableCarTest, BoardsOnlyATruckFasterThanHalfAUnitPerSecond) {
  SetUpCableCar();
  PutCabAt(kX + 2.2f);  // its front at the station's trigger
  // Two seconds at 0.4 cover about 0.8 units, so the truck has moved on past the trigger's edge
  // and is refused for its speed.
  RollIn(0.4f, 2);
  EXPECT_TRUE(car().enabled());
  EXPECT_FALSE(left->travelling());
  RollIn(0.6f, 2);
  ASSERT_FALSE(car().enabled());
  EXPECT_EQ(car().carmovestate, DriveState::DrafCar);
  EXPECT_FALSE(car().canStop);
  EXPECT_TRUE(left->IsUping);
  EXPECT_TRUE(right->IsUping) << "the partner keeps the same flag";
}

TEST_F(CableCarTest, TripClosesTheDoorsStartsSmoothlyCreepsTheLastStretchAndStopsOnTheStation) {
  SetUpCableCar();
  RollIn(0.8f, 3);
  ASSERT_TRUE(left->travelling());
  auto* door = cabin->gameObject()->FindChild("Door0")->GetComponent<eng::Animator>();
  EXPECT_TRUE(door->GetBool("closeDoor"));
  float truckY = cab().position().y;
  // 45 steps are 0.9 s.
  Steps(45);  // waitTime: the doors close, nothing moves yet
  EXPECT_EQ(TraceCount("audio.play rotate_up"), 1) << "both doors' clip, keyed by its name";
  EXPECT_NEAR(cabin->position().x, kX + 2, 1e-3);

  std::vector<float> speeds;
  // It starts true and can only be cleared, so one wrong speed near the station is enough to fail.
  // The test uses 0.29 instead of 0.3 to stay clear of the exact border.
  bool crept = true;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (left->speed() > 0) speeds.push_back(left->speed());
        eng::Vec2 gap = eng::Vec2{kX + 16, 3} - cabin->position();
        if (gap.Length() < 0.29f && left->speed() > 0 && left->speed() != 1.f) crept = false;
        // The speed is also zero while the doors close, so the wait ends on a standstill only
        // after more than ten moving samples.
        return left->speed() == 0 && speeds.size() > 10;
      },
      12));
  ASSERT_GT(speeds.size(), 20u);
  EXPECT_LT(speeds.front(), 1) << "starts smoothly";
  EXPECT_GT(*std::max_element(speeds.begin(), speeds.end()), 3);
  EXPECT_TRUE(crept) << "brakeSpeed for the last 0.3 units";
  // Standing still is not yet the end of the trip, so the hand-back is waited for separately.
  StepUntil([&] { return !left->travelling(); }, 3);
  EXPECT_NEAR(cabin->position().x, kX + 16, 1e-3) << "exactly on the station";
  EXPECT_NEAR(cabin->position().y, 3, 1e-3);
  EXPECT_NEAR(cab().position().y - truckY, 3, 0.2f) << "the truck rode along";
  EXPECT_TRUE(car().enabled());
  EXPECT_TRUE(car().canStop);
  EXPECT_EQ(car().carmovestate, DriveState::DrafCar);
  EXPECT_FALSE(door->GetBool("closeDoor"));

  std::vector<std::string> order;
  for (auto& clip : Played())
    if (clip == "rotate_up" || clip == "rotate_down" || clip == "machine-move-loop") order.push_back(clip);
  EXPECT_EQ(order, (std::vector<std::string>{"rotate_up", "machine-move-loop", "rotate_down"}));
  EXPECT_EQ(TraceCount("audio.stop machine-move-loop"), 1);

  // Back again: a truck driving left boards at this station.
  RollIn(-0.8f, 3);
  EXPECT_TRUE(right->travelling());
  // The right station carries this time but the flag is read from the left one, which shows that
  // the partners stay in step in both directions.
  EXPECT_FALSE(left->IsUping);
}

TEST_F(CableCarTest, AFingerAgainstTheTripCannotBrakeTheTruck) {
  SetUpCableCar();
  RollIn(0.8f, 3);
  ASSERT_TRUE(left->travelling());
  RunSeconds(2);
  Down(100);  // left of the truck: a brake or a reverse for a free truck
  Steps(30);
  Up();
  EXPECT_FALSE(car().enabled());
  EXPECT_EQ(car().carmovestate, DriveState::DrafCar);
  ASSERT_TRUE(StepUntil([&] { return !left->travelling(); }, 12));
  EXPECT_GT(cabX(), kX + 14) << "carried to the far station";
}

TEST_F(CableCarTest, WithAnAuxiliaryCarrierTheTruckCopiesItsVelocity) {
  SetUpCableCar();
  auto* aux = eng::Object::Create("Carrier");
  aux->transform().setPosition({kX + 2, -2, 0});
  auto* carrier = aux->AddComponent<eng::Rigidbody2D>();
  // A kinematic body keeps the velocity it is given, whatever gravity does, so the truck has a
  // constant value to copy.
  carrier->setBodyType(eng::RigidbodyType2D::Kinematic);
  carrier->setVelocity({1.5f, 0.5f});
  left->lancheAuxiliary = carrier;
  RollIn(0.8f, 3);
  ASSERT_TRUE(left->travelling());
  RunSeconds(1.5f);
  auto joints = cabin->gameObject()->GetComponents<eng::Joint2D>();
  ASSERT_GE(joints.size(), 2u);
  EXPECT_EQ(joints[0]->connectedBody(), carrier);
  EXPECT_EQ(joints[1]->connectedBody(), nullptr) << "the truck is not fastened to the second joint";
  Steps(1);
  // One component is read from the cab and the other from the rear, so both bodies have to follow
  // the carrier.
  EXPECT_NEAR(cab().velocity().x, 1.5f, 0.05f);
  EXPECT_NEAR(rear().velocity().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace ft::test
