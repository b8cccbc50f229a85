// The truck's bodies on the test road: skid effects, the anti-tip torque, the jump and the
// ground sensors' landing sound.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "src/driving/BeWheel.h"
#include "src/driving/GroundSensors.h"
#include "tests/driving/DrivingFixture.h"

namespace ft::test {
namespace {

void Lift(eng::Object& root, float dy) {
  eng::Vec3 p = root.transform().position();
  root.transform().setPosition({p.x, p.y + dy, p.z});
}

TEST_F(DrivingTest, SkidsDisappearWithinTheirTime) {
  LoadRoad();
  car().carmovestate = DriveState::NormalMove;
  SetTruckVelocity({4, 0});
  Down(200);
  InputOnly();
  ASSERT_TRUE(car().AnySkidShown());
  RunSeconds(1.0f);
  EXPECT_TRUE(car().AnySkidShown()) << "shown for 1.15 s";
  RunSeconds(0.2f);
  EXPECT_FALSE(car().AnySkidShown());
  EXPECT_FLOAT_EQ(car().skidSeconds(), 0);
}

TEST_F(DrivingTest, SkidsOfAWheelOffTheGroundDisappearAtOnce) {
  LoadRoad();
  car().ShowLeftSkid();
  car().ShowRightSkid();
  car().carmovestate = DriveState::DrafCar;
  ASSERT_TRUE(DragShowRight::_instance->Stay);
  Lift(truckRoot(), 2);
  Steps(3);  // the sensors leave the road, the next step sees it
  EXPECT_FALSE(DragShowRight::_instance->Stay);
  EXPECT_FALSE(DragShowLeft::_instance->Stay);
  EXPECT_FALSE(car().AnySkidShown());
  EXPECT_LT(car().skidSeconds(), 0.1f);
}

TEST_F(DrivingTest, SkidOfTheGroundedWheelStillTimesOutWhileTheOtherHangs) {
  LoadRoad();
  car().ShowRightSkid();
  car().carmovestate = DriveState::DrafCar;
  auto frontHangs = [] { DragShowRight::_instance->Stay = false; };  // each step, as over an edge
  frontHangs();
  Steps(1);
  EXPECT_FALSE(car().RightDragBeAnimator->activeSelf()) << "the hanging wheel's dust goes at once";
  EXPECT_TRUE(car().RightDragBhAnimator->activeSelf());
  for (int i = 0; i < 48; ++i) {  // 1.0 s in all
    frontHangs();
    Steps(1);
  }
  EXPECT_TRUE(car().RightDragBhAnimator->activeSelf());
  for (int i = 0; i < 10; ++i) {
    frontHangs();
    Steps(1);
  }
  EXPECT_FALSE(car().RightDragBhAnimator->activeSelf()) << "gone within 1.15 s";
}

TEST_F(DrivingTest, AntiTipTorqueActsOnlyBeyondFifteenDegrees) {
  struct Case {
    float tilt;
    int expectedSign;  // of the angular velocity after one step
  };
  // Beyond half a turn either way the tilt counts the short way round: -200 is 160.
  for (Case c : {Case{20, -1}, Case{-20, +1}, Case{10, 0}, Case{-10, 0}, Case{-200, -1}, Case{200, +1}}) {
    SCOPED_TRACE("tilt " + std::to_string(c.tilt));
    LoadRoad(TruckColor::BlueCar, 0.5f);
    Lift(truckRoot(), 6);
    Steps(2);
    // Tilt both bodies about the rear body's centre, as one piece.
    eng::Transform& behind = car().CarBehind->transform();
    eng::Transform& body = car().Carbody->transform();
    eng::Vec2 pivot = behind.position().xy();
    eng::Vec2 arm = body.position().xy() - pivot;
    float rad = c.tilt * eng::kDeg2Rad;
    eng::Vec2 turned{arm.x * std::cos(rad) - arm.y * std::sin(rad), arm.x * std::sin(rad) + arm.y * std::cos(rad)};
    behind.setRotation(c.tilt);
    body.setPosition({pivot.x + turned.x, pivot.y + turned.y, body.position().z});
    body.setRotation(c.tilt);
    SetTruckVelocity({0, 0});
    for (auto* rb : {&cab(), &rear()}) rb->setAngularVelocity(0);
    for (auto& w : car().Wheels) w->setAngularVelocity(0);
    Steps(1);
    ASSERT_FALSE(car().BeWheel->GetComponent<ft::BeWheel>()->IsStayGround);
    float w = rear().angularVelocity();
    if (c.expectedSign == 0) {
      EXPECT_NEAR(w, 0, 1);
    } else {
      // 150 N·m on each body turns the whole truck by about 20 degrees per second in a step.
      EXPECT_GT(w * c.expectedSign, 10) << "degrees per second after one step";
      EXPECT_GT(cab().angularVelocity() * c.expectedSign, 10);
    }
  }
}

TEST_F(DrivingTest, SecondJumpWithinASecondDoesNothing) {
  LoadRoad();
  car().UpForce = 8;
  car().RightForce = 2;
  float vy = cab().velocity().y;
  car().JumpImpulse();
  EXPECT_GT(cab().velocity().y, vy + 1);
  EXPECT_FALSE(car().IsCanPointCar);
  RunSeconds(0.5f);
  eng::Vec2 before = cab().velocity();
  car().JumpImpulse();
  EXPECT_EQ(cab().velocity().x, before.x);
  EXPECT_EQ(cab().velocity().y, before.y);
  RunSeconds(0.6f);
  EXPECT_TRUE(car().IsCanPointCar);
  vy = cab().velocity().y;
  car().JumpImpulse();
  EXPECT_GT(cab().velocity().y, vy + 1);
}

TEST_F(DrivingTest, LandingSoundOncePerLanding) {
  LoadRoad();
  EXPECT_EQ(TraceCount("audio.play car_truck_lading"), 0) << "standing on the road from the start";
  for (int landing = 1; landing <= 2; ++landing) {
    Lift(truckRoot(), 0.6f);
    RunSeconds(1.5f);
    ASSERT_TRUE(DragShowRight::_instance->Stay);
    ASSERT_TRUE(DragShowLeft::_instance->Stay);
    // Both wheels land together: the sound's one keyed source plays once.
    EXPECT_EQ(TraceCount("audio.play car_truck_lading"), landing);
  }
}

TEST_F(DrivingTest, ASecondThingUnderAStandingWheelIsNoLanding) {
  LoadRoad();
  DragShowRight& front = *DragShowRight::_instance;
  front.hasLeft = true;  // it has been in the air once
  ASSERT_TRUE(front.Stay);
  auto* pebble = eng::Object::Create("Pebble");
  pebble->transform().setPosition(front.transform().position());
  auto* box = pebble->AddComponent<eng::BoxCollider2D>();
  box->setSize({0.1f, 0.1f});
  Steps(2);
  EXPECT_EQ(TraceCount("audio.play car_truck_lading"), 0);
  EXPECT_TRUE(front.Stay);
}

TEST_F(DrivingTest, WheelsLockWhileBraking) {
  LoadRoad();
  car().carmovestate = DriveState::RightMove;
  Steps(5);
  for (auto& w : car().Wheels) EXPECT_FALSE(w->freezeRotation());
  car().carmovestate = DriveState::DrafCar;
  Steps(1);
  for (auto& w : car().Wheels) EXPECT_TRUE(w->freezeRotation());
}

}  // namespace
}  // namespace ft::test
