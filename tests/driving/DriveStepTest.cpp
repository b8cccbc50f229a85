// The numbers of the drive step, measured on the truck floating without gravity high above the
// road, where nothing but the controller pushes it: the down-force pulses, the water push, the
// wheel torque and the both-wheels rule, the jump, and what each state does to the engine.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/CircleCollider2D.h"
#include "src/core/App.h"
#include "src/driving/BeWheel.h"
#include "src/driving/FollowTarget.h"
#include "src/services/MgrAudio.h"
#include "tests/driving/DrivingFixture.h"

namespace ft::test {
namespace {

class FloatingTruckTest : public DrivingTest {
 protected:
  // Order matters: gravity goes off before the first step, so the truck hangs in place, and
  // Still() comes last, because the two steps the sensors need can leave some speed behind that
  // would count as a push.
  void Float() {
    LoadRoad(TruckColor::BlueCar, 0.5f);
    eng::Transform& t = truckRoot().transform();
    eng::Vec3 p = t.position();
    t.setPosition({p.x, p.y + 20, p.z});
    for (auto* rb : Bodies()) rb->setGravityScale(0);
    Steps(2);  // the sensors notice they left the road
    Still();
  }

  // The list must hold each body the joints tie together. Joint forces cancel in the sum over
  // them; leave one out and Momentum() would report inner pulls as outside pushes.
  std::vector<eng::Rigidbody2D*> Bodies() {
    std::vector<eng::Rigidbody2D*> out{&cab(), &rear()};
    for (auto& w : car().Wheels) out.push_back(w.get());
    return out;
  }

  void Still() {
    for (auto* rb : Bodies()) {
      rb->setVelocity({0, 0});
      rb->setAngularVelocity(0);
    }
  }

  // The truck's linear momentum: only outside forces change it.
  eng::Vec2 Momentum() {
    eng::Vec2 p;
    for (auto* rb : Bodies()) p = p + rb->velocity() * rb->mass();
    return p;
  }
};

struct PulseCase {
  DriveState state;
  int minGap, maxGap;  // steps from one push to the next
};

void PrintTo(const PulseCase& c, std::ostream* os) { *os << StateName(c.state); }

class DownForceTest : public FloatingTruckTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(DownForceTest, PushesDownTwiceFortyFiveOnItsBeat) {
  const PulseCase& c = GetParam();
  Float();
  car().carmovestate = c.state;
  std::vector<int> pushes;
  for (int step = 0; step < 60; ++step) {
    // Starting from rest, the momentum after the step is what that one step added; without this,
    // earlier pushes would add up.
    Still();
    Steps(1);
    eng::Vec2 p = Momentum();
    EXPECT_NEAR(p.x, 0, 0.02f);
    if (std::abs(p.y) < 1e-3f) continue;
    // Two pushes of 45 for one step of 0.02 s.
    EXPECT_NEAR(p.y, -2 * 45 * 0.02f, 0.05f) << "step " << step;
    pushes.push_back(step);
  }
  // Without two pushes the gap loop would have nothing to check and pass. The 60 steps last 1.2 s,
  // enough for two beats of 25 steps.
  ASSERT_GE(pushes.size(), 2u);
  for (std::size_t i = 1; i < pushes.size(); ++i) {
    EXPECT_GE(pushes[i] - pushes[i - 1], c.minGap);
    EXPECT_LE(pushes[i] - pushes[i - 1], c.maxGap);
  }
}

INSTANTIATE_TEST_SUITE_P(States, DownForceTest,
                         ::testing::Values(PulseCase{DriveState::Idel, 25, 25},
                                           PulseCase{DriveState::NormalMove, 25, 25},
                                           PulseCase{DriveState::RightMove, 25, 25},
                                           // Braking runs the timer twice per step.
                                           PulseCase{DriveState::DrafCar, 12, 13},
                                           PulseCase{DriveState::CantMove, 12, 13}),
                         [](const auto& info) { return StateName(info.param.state); });

struct WaterCase {
  DriveState state;
  float push;  // sideways force on each of the two bodies
  float spin;  // sign of the wheels' turn (clockwise is negative)
};

void PrintTo(const WaterCase& c, std::ostream* os) { *os << StateName(c.state); }

class WaterTest : public FloatingTruckTest, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(WaterTest, InWaterTheWheelsTurnAndTheBodiesArePushedEvenInTheAir) {
  const WaterCase& c = GetParam();
  // Unclamped, the drive amount is 50 x 0.02 x 10 = 10; a lower limit clamps it.
  for (float limit : {20.f, 5.f}) {
    Float();
    // The rig hands its saved limit back to the truck, so both are set to the same value; with the
    // truck's alone, the clamp under test could be undone.
    FollowTarget::Find()->savedMaxSpeed = limit;
    car().MaxSpeed = limit;
    car().carmovestate = c.state;
    car().IsInWater = true;
    Steps(1);
    // Two bodies, each pushed with 60 for 0.02 s, gain 2.4 together. The limit does not enter: the
    // push is expected to be the same for 20 and for 5.
    EXPECT_NEAR(Momentum().x, 2 * c.push * 0.02f, 0.05f);
    for (auto& w : car().Wheels) {
      // Torque speed x (amount / r) x 10 for one step, against the wheel's inertia.
      auto* collider = w->gameObject()->GetComponent<eng::CircleCollider2D>();
      // The collider's radius is local, so the wheel's world scale is needed to get its real size;
      // abs keeps a mirrored wheel from giving a negative radius.
      float r = collider->radius() * std::abs(w->transform().lossyScale().x);
      float amount = std::min(10.f, limit);
      // Torque times 0.02 s over inertia gives radians per second, turned into degrees to match
      // angularVelocity(). At limit 5 the amount is halved from 10, and the expected spin with it.
      float free = car().speed * (amount / r) * 10 * 0.02f / w->inertia() * eng::kRad2Deg;
      // The hinge hands a share of the turn to the body; about 0.71 of it stays in the wheel.
      EXPECT_NEAR(w->angularVelocity() * c.spin / free, 0.71f, 0.04f) << "limit " << limit;
    }
    EXPECT_TRUE(car().IsInWater) << "still in the air";
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, WaterTest,
                         ::testing::Values(WaterCase{DriveState::RightMove, 60, -1},
                                           WaterCase{DriveState::LeftMove, -60, +1}),
                         [](const auto& info) { return info.param.push > 0 ? "Right" : "Left"; });

TEST_F(FloatingTruckTest, OutOfWaterWheelsInTheAirGetNoTorque) {
  Float();
  for (DriveState s : {DriveState::RightMove, DriveState::LeftMove}) {
    car().carmovestate = s;
    Steps(3);
    for (auto& w : car().Wheels) EXPECT_NEAR(w->angularVelocity(), 0, 1e-3f);
    EXPECT_NEAR(Momentum().x, 0, 1e-3f);
  }
}

TEST_F(DrivingTest, TorqueOnlyWithBothWheelsOnTheGround) {
  struct Case {
    bool front, rear;  // what the wheels' sensors report
    bool spins;
  };
  // The truck is loaded anew for each case, so spin from one cannot leak into the next. The
  // sensors' flags are overwritten right before the single step that is measured.
  for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    LoadRoad();
    car().carmovestate = DriveState::RightMove;
    car().BeWheel->GetComponent<ft::BeWheel>()->IsStayGround = c.front;
    car().BhWheel->GetComponent<ft::BeWheel>()->IsStayGround = c.rear;
    Steps(1);
    for (auto& w : car().Wheels) {
      // Clockwise for the right; standing still without torque.
      if (c.spins)
        EXPECT_LT(w->angularVelocity(), -20) << c.front << c.rear;
      else
        EXPECT_NEAR(w->angularVelocity(), 0, 5) << c.front << c.rear;
    }
  }
}

// On the road both wheels stand, so one step is enough to clear the flag; the floating truck above
// keeps it.
TEST_F(DrivingTest, WaterEndsOnceBothWheelsStand) {
  LoadRoad();
  car().carmovestate = DriveState::RightMove;
  car().IsInWater = true;
  Steps(1);
  EXPECT_FALSE(car().IsInWater);
}

// No step is run: the jump has to change the velocities at once. Two bodies with an impulse of 6
// up and 2 forward each make 12 and 4.
TEST_F(FloatingTruckTest, JumpPushesBothBodiesUpAndForward) {
  Float();
  car().UpForce = 6;
  car().RightForce = 2;
  car().JumpImpulse();
  // Up and right on the cab and on the rear body.
  EXPECT_NEAR(Momentum().x, 2 * 2, 1e-3f);
  EXPECT_NEAR(Momentum().y, 2 * 6, 1e-3f);
  EXPECT_GT(rear().velocity().y, 0.5f);
}

TEST_F(FloatingTruckTest, AutoDriveTakesAFifthOfTheWayToMaxSpeedEachStep) {
  Float();
  car().carmovestate = DriveState::AutoRightMove;
  // From rest with a MaxSpeed of 8, one step brings the cab to 1.6. The wheels and the rear body
  // add nothing of their own, so the momentum is the cab's mass times that.
  Steps(1);
  // Only the cab is set, to lerp(0, MaxSpeed, 0.02 x 10); the joints then share it out.
  EXPECT_NEAR(Momentum().x, cab().mass() * car().MaxSpeed * 0.2f, 0.05f);
}

TEST_F(DrivingTest, EngineAndSirenLoopOnAndOn) {
  LoadRoad();
  RunSeconds(4.5f);  // longer than either clip
  auto* audio = App::GetAudio();
  EXPECT_TRUE(audio->IsAudioPlaying("engine_loop_high"));
  EXPECT_TRUE(audio->IsAudioPlaying("firetruck_loop"));
}

struct EngineCase {
  DriveState state;
  float volume;  // -1: left as it was
};

void PrintTo(const EngineCase& c, std::ostream* os) { *os << StateName(c.state); }

class EngineVolumeTest : public DrivingTest, public ::testing::WithParamInterface<EngineCase> {};

TEST_P(EngineVolumeTest, EachStateSetsTheEngine) {
  LoadRoad();
  ASSERT_NE(car().engine(), nullptr);
  // A marker none of the cases expects, so that AutoRightMove, which must leave the volume alone,
  // differs from a state that sets it.
  car().engine()->volume = 0.123f;
  car().carmovestate = GetParam().state;
  Steps(1);
  EXPECT_FLOAT_EQ(car().engine()->volume, GetParam().volume < 0 ? 0.123f : GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(
    States, EngineVolumeTest,
    ::testing::Values(EngineCase{DriveState::RightMove, 0.8f}, EngineCase{DriveState::LeftMove, 0.8f},
                      EngineCase{DriveState::DrafCar, 0.5f}, EngineCase{DriveState::CantMove, 0.5f},
                      EngineCase{DriveState::NormalMove, 0.5f}, EngineCase{DriveState::Idel, 0.5f},
                      EngineCase{DriveState::SkyRightMove, 0.8f}, EngineCase{DriveState::AutoRightMove, -1}),
    [](const auto& info) { return StateName(info.param.state); });

TEST_F(DrivingTest, WheelDragFollowsTheState) {
  LoadRoad();
  struct Case {
    DriveState state;
    float drag;
  };
  // The speed of 3 points the way the state drives and keeps the coasting truck in NormalMove,
  // which at 0.5 would drop to Idel.
  for (Case c : {Case{DriveState::RightMove, 20}, Case{DriveState::NormalMove, 40}, Case{DriveState::LeftMove, 20}}) {
    SetTruckVelocity({c.state == DriveState::LeftMove ? -3.f : 3.f, 0});
    car().carmovestate = c.state;
    Steps(1);
    for (auto& w : car().Wheels) EXPECT_FLOAT_EQ(w->angularDrag(), c.drag) << int(c.state);
  }
}

TEST_F(DrivingTest, CoastingStopsOnceAWheelIsSlow) {
  struct Case {
    float vx;
    DriveState after;
  };
  for (Case c : {Case{3, DriveState::NormalMove}, Case{-3, DriveState::NormalMove}, Case{0.5f, DriveState::Idel},
                 Case{-0.5f, DriveState::Idel}}) {
    LoadRoad();
    car().carmovestate = DriveState::NormalMove;
    SetTruckVelocity({c.vx, 0});
    Steps(1);
    EXPECT_EQ(car().carmovestate, c.after) << "at " << c.vx;
  }
}

TEST_F(DrivingTest, SpeedLimitHoldsOnTheFlat) {
  for (float limit : {2.5f, 4.f}) {
    LoadRoad();
    FollowTarget::Find()->savedMaxSpeed = limit;  // the rig hands it back every frame
    car().MaxSpeed = limit;
    Down(900);
    float fastest = 0;
    // 90 frames, a second and a half, are enough to reach either limit. The peak has to lie within
    // 0.6 on both sides, so a truck that crawls fails as well as one that overshoots.
    for (int i = 0; i < 60 * 1.5f; ++i) {
      Frames(1);
      fastest = std::max(fastest, std::abs(car().BeWheel->GetComponent<eng::Rigidbody2D>()->velocity().x));
    }
    Up();
    EXPECT_LT(fastest, limit + 0.6f) << "limit " << limit;
    EXPECT_GT(fastest, limit - 0.6f) << "limit " << limit;
  }
}

struct SkyCase {
  const char* what;
  bool finger;
  float vx;
  DriveState after;
};

void PrintTo(const SkyCase& c, std::ostream* os) { *os << c.what; }

class SkyLandingTest : public DrivingTest, public ::testing::WithParamInterface<SkyCase> {};

// The finger counts beyond a speed of 1 and not at it: 1.2 takes RightMove, exactly 1 stays in the
// sky state, and the left side mirrors this.
TEST_P(SkyLandingTest, TakesTheFingerOnlyWhenMovingThatWay) {
  const SkyCase& c = GetParam();
  LoadRoad();
  if (c.finger) {
    Down(900);
    InputOnly();
  }
  // Set after the touch is read, since a finger that goes down can change the state itself.
  car().carmovestate = DriveState::SkyRightMove;
  SetTruckVelocity({c.vx, 0});
  Steps(1);
  EXPECT_EQ(car().carmovestate, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkyLandingTest,
                         ::testing::Values(SkyCase{"NoFingerFastRight", false, 4, DriveState::SkyRightMove},
                                           SkyCase{"NoFingerFastLeft", false, -4, DriveState::SkyRightMove},
                                           SkyCase{"FingerJustAboveOne", true, 1.2f, DriveState::RightMove},
                                           SkyCase{"FingerAtOne", true, 1, DriveState::SkyRightMove},
                                           SkyCase{"FingerAtMinusOne", true, -1, DriveState::SkyRightMove},
                                           SkyCase{"FingerJustBelowMinusOne", true, -1.2f, DriveState::LeftMove}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(DrivingTest, FingerInTheAirLaunchesBothBodiesItsWay) {
  for (float side : {200.f, 824.f}) {
    LoadRoad();
    car().carmovestate = DriveState::SkyRightMove;
    SetTruckVelocity({1, 2});
    Down(side);
    InputOnly();
    // 512 divides left from right for the two touch points. The launch replaces the sideways
    // speed, so 1 becomes -5 on the left, and keeps the upward 2.
    float expected = side < 512 ? -5 : 5;
    EXPECT_FLOAT_EQ(cab().velocity().x, expected);
    EXPECT_FLOAT_EQ(rear().velocity().x, expected);
    EXPECT_FLOAT_EQ(rear().velocity().y, 2);
    EXPECT_EQ(car().carmovestate, side < 512 ? DriveState::LeftMove : DriveState::RightMove);
  }
}

TEST_F(DrivingTest, NothingUnderTheFingerDoesNotSteer) {
  LoadRoad();
  engine().world().Find("UI Root/Touch Area")->SetActive(false);
  Down(900);
  InputOnly();
  EXPECT_EQ(car().carmovestate, DriveState::Idel);
}

}  // namespace
}  // namespace ft::test
