// Fingers on the test road: which side steers, when a reversing finger brakes, and what
// lifting a finger does.
#include "tests/driving/DrivingFixture.h"

#include "src/driving/FollowTarget.h"

namespace ft::test {
namespace {

// Both lie 312 pixels from the dividing line at 512, one on each side.
constexpr float kLeftX = 200, kRightX = 824;

// One touch: the state and speed the truck has before it, where the finger lands, and the state,
// skid marks and brake sound expected after it.
struct FingerCase {
  const char* what;
  DriveState before;
  float vx;
  float fingerX;
  bool canStop;
  DriveState after;
  bool rightSkid, leftSkid, brakeSound;
};

void PrintTo(const FingerCase& c, std::ostream* os) { *os << c.what; }

class FingerDownTest : public DrivingTest, public ::testing::WithParamInterface<FingerCase> {};

TEST_P(FingerDownTest, SteersOrBrakes) {
  const FingerCase& c = GetParam();
  LoadRoad();
  car().canStop = c.canStop;
  car().carmovestate = c.before;
  // All bodies get the same speed, so no joint pulls on another. InputOnly then runs no physics
  // step, and the finger is judged at exactly this speed.
  SetTruckVelocity({c.vx, 0});
  Down(c.fingerX);
  InputOnly();
  EXPECT_EQ(car().carmovestate, c.after);
  EXPECT_EQ(car().RightDragBeAnimator->activeSelf(), c.rightSkid);
  EXPECT_EQ(car().RightDragBhAnimator->activeSelf(), c.rightSkid);
  EXPECT_EQ(car().LeftDragBeAnimator->activeSelf(), c.leftSkid);
  EXPECT_EQ(car().LeftDragBhAnimator->activeSelf(), c.leftSkid);
  EXPECT_EQ(TraceCount("audio.play car_brake"), c.brakeSound ? 1 : 0);
}

using S = DriveState;
// Speeds of 3.5 and 2.9 sit on either side of the braking limit of 3. The sides are not mirror
// images: a left finger brakes a truck driving right, while a right finger switches a truck
// driving left at 5 straight to RightMove and brakes it only when it coasts.
INSTANTIATE_TEST_SUITE_P(Edges, FingerDownTest,
                         ::testing::Values(FingerCase{"left finger while coasting right at 3.5 brakes", S::NormalMove,
                                                      3.5f, kLeftX, true, S::DrafCar, true, false, true},
                                           FingerCase{"left finger while coasting right at 2.9 turns", S::NormalMove,
                                                      2.9f, kLeftX, true, S::LeftMove, false, false, false},
                                           FingerCase{"left finger while driving right at 3.5 brakes", S::RightMove,
                                                      3.5f, kLeftX, true, S::DrafCar, true, false, true},
                                           FingerCase{"right finger while driving left at 5 switches", S::LeftMove, -5,
                                                      kRightX, true, S::RightMove, false, false, false},
                                           FingerCase{"right finger while coasting left at 5 brakes", S::NormalMove, -5,
                                                      kRightX, true, S::DrafCar, false, true, true},
                                           FingerCase{"canStop cleared: a reversing finger turns", S::RightMove, 6,
                                                      kLeftX, false, S::LeftMove, false, false, false},
                                           FingerCase{"canStop cleared: right finger coasting left turns",
                                                      S::NormalMove, -6, kRightX, false, S::RightMove, false, false,
                                                      false},
                                           FingerCase{"held truck ignores fingers", S::CantMove, 0, kRightX, true,
                                                      S::CantMove, false, false, false},
                                           FingerCase{"auto-driven truck ignores fingers", S::AutoRightMove, 4, kLeftX,
                                                      true, S::AutoRightMove, false, false, false},
                                           FingerCase{"a finger on the dividing line changes nothing", S::Idel, 0, 512,
                                                      true, S::Idel, false, false, false}),
                         [](const auto& info) {
                           // googletest allows only letters, digits and underscores in these
                           // names, so "at 3.5 brakes" becomes "at_3_5_brakes". Two texts that
                           // differ only in punctuation would collide.
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// Lifting either finger ends the driving, even though finger 0 is still down on the right.
TEST_F(DrivingTest, LiftingOneOfTwoFingersCoasts) {
  LoadRoad();
  Down(kRightX, 400, 0);
  Down(kRightX, 500, 1);
  InputOnly();
  ASSERT_EQ(car().carmovestate, DriveState::RightMove);
  Up(1);
  InputOnly();
  EXPECT_EQ(car().carmovestate, DriveState::NormalMove);
}

TEST_F(DrivingTest, FingerUpLeavesMechanismStatesAlone) {
  LoadRoad();
  for (DriveState s : {DriveState::CantMove, DriveState::SkyRightMove, DriveState::AutoRightMove}) {
    Down(kRightX);
    InputOnly();
    // Forced after the finger is down, so that lifting it is the only event that could change the
    // state.
    car().carmovestate = s;
    Up();
    InputOnly();
    EXPECT_EQ(car().carmovestate, s);
  }
}

// A left finger during SkyRightMove sets the horizontal speed of both bodies to -5, whatever it
// was, and keeps the vertical speed: (4, 2) becomes (-5, 2).
TEST_F(DrivingTest, LeftFingerInTheAirLaunchesBothBodiesLeft) {
  LoadRoad();
  car().carmovestate = DriveState::SkyRightMove;
  SetTruckVelocity({4, 2});
  Down(kLeftX);
  InputOnly();
  EXPECT_EQ(car().carmovestate, DriveState::LeftMove);
  EXPECT_FLOAT_EQ(cab().velocity().x, -5);
  EXPECT_FLOAT_EQ(rear().velocity().x, -5);
  EXPECT_FLOAT_EQ(cab().velocity().y, 2);
  EXPECT_FLOAT_EQ(rear().velocity().y, 2);
}

// The finger is already down when the launch begins, so no new touch arrives. The takeover happens
// in a physics step, which is why Steps is used here and not InputOnly: at 0.5 the launch goes on,
// at 4 the finger takes over.
TEST_F(DrivingTest, LaunchedTruckTakesTheFingerOnlyWhenMovingThatWay) {
  LoadRoad();
  Down(kRightX);
  InputOnly();
  car().carmovestate = DriveState::SkyRightMove;
  SetTruckVelocity({0.5f, 0});
  Steps(1);
  EXPECT_EQ(car().carmovestate, DriveState::SkyRightMove) << "too slow to take over";
  SetTruckVelocity({4, 0});
  Steps(1);
  EXPECT_EQ(car().carmovestate, DriveState::RightMove);
}

// UI positions count from the middle of the 1024 by 768 screen with y upwards, touches from the
// top-left corner. The button is therefore at 512 - 440 = 72 and 384 - 310 = 74.
TEST_F(DrivingTest, NextLevelControlUnderTheFingerDoesNotSteer) {
  LoadRoad();
  // The "Home" button of the test road sits at (-440, 310) in UI pixels: the top-left corner.
  Down(72, 74);
  InputOnly();
  EXPECT_EQ(car().carmovestate, DriveState::Idel);
  Up();
  // The same x below the button steers left, so it was the button and not the column that kept the
  // first touch from steering.
  Down(72, 400);
  InputOnly();
  EXPECT_EQ(car().carmovestate, DriveState::LeftMove);
}

TEST_F(DrivingTest, DrivingRightMovesTheTruckAndCoastsToAStop) {
  LoadRoad();
  float x0 = cab().position().x;
  Down(kRightX);
  RunSeconds(2);
  EXPECT_EQ(car().carmovestate, DriveState::RightMove);
  EXPECT_GT(cab().position().x, x0 + 4);
  ASSERT_NE(car().engine(), nullptr) << "no engine loop clip";
  EXPECT_FLOAT_EQ(car().engine()->volume, 0.8f);
  Up();
  // Nothing is touched during these 4 seconds: the truck has to go from coasting to Idel by
  // itself, and the engine loop drops from 0.8 to 0.5.
  RunSeconds(4);
  EXPECT_EQ(car().carmovestate, DriveState::Idel);
  EXPECT_NEAR(cab().velocity().x, 0, 0.5f);
  EXPECT_FLOAT_EQ(car().engine()->volume, 0.5f);
}

TEST_F(DrivingTest, ReversingFingerBrakesCrisply) {
  LoadRoad();
  Down(kRightX);
  RunSeconds(2.5f);
  Up();
  InputOnly();
  // Coasting must still be faster than 3, or the left finger would turn the truck instead of
  // braking it.
  ASSERT_GT(cab().velocity().x, 3);
  Down(kLeftX);
  InputOnly();
  ASSERT_EQ(car().carmovestate, DriveState::DrafCar);
  RunSeconds(1.5f);
  EXPECT_NEAR(cab().velocity().x, 0, 0.3f);
  EXPECT_LT(std::abs(cab().rotation()), 10) << "the truck nosed over while braking";
}

TEST_F(DrivingTest, AtTheLeftBorderTheLineIsTheTruck) {
  LoadRoad();
  FollowTarget* rig = FollowTarget::Find();
  ASSERT_NE(rig, nullptr);
  // With this set, left and right are told apart at the truck's own place on the screen and no
  // longer at 512.
  rig->IsBeLeft = true;
  float truckX = car().TruckScreenX();
  ASSERT_GT(truckX, 300) << "the truck should stand right of the old dividing line";
  Down(truckX - 40);
  InputOnly();
  EXPECT_EQ(car().carmovestate, DriveState::LeftMove) << "left of the truck is left";
  Up();
  // Lift and new touch are posted together and handled in this order within the one frame that
  // follows.
  Down(truckX + 40);
  InputOnly();
  EXPECT_EQ(car().carmovestate, DriveState::RightMove);
}

}  // namespace
}  // namespace ft::test
