// The truck in trouble on the test road: upside down, fallen off the world's end or hung up
// with its wheels in the air, it is fetched back upright to where it last stood safely, under
// a white fade. The finish line cheers in play and ends only scripted runs.
#include <cmath>

#include "engine/core/Application.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderSystem.h"
#include "src/driving/FinishLine.h"
#include "src/driving/TruckRecovery.h"
#include "tests/driving/DrivingFixture.h"

namespace ft::test {
namespace {

class RecoveryTest : public DrivingTest {
 protected:
  TruckRecovery& recovery() { return *truckRoot().GetComponent<TruckRecovery>(); }

  // Shifts and turns the truck's root, so cab, rear body and wheels go along as one. The turn is
  // in degrees and added to the present rotation: 180 puts an upright truck on its roof.
  void MoveTruck(eng::Vec2 by, float turn = 0) {
    eng::Transform& t = truckRoot().transform();
    eng::Vec3 p = t.position();
    t.setPosition({p.x + by.x, p.y + by.y, p.z});
    t.setRotation(t.rotation() + turn);
  }

  // Degrees away from upright, 0 to 180, whichever way and however often the cab has turned. A
  // rotation of 350 leaves a remainder of -10 and so a tilt of 10.
  float Tilt() { return std::abs(std::remainder(cab().rotation(), 360.f)); }

  // Runs until the truck has been fetched back; the seconds it took, or -1.
  float RunUntilRecovered(float within) {
    // recovering() is false both before the fade and after it, so the end only counts once the
    // fade has been seen.
    bool faded = false;
    for (float t = 0; t < within; t += 1.f / 60) {
      Frames(1);
      // The rock lies under the safe point itself; left there, it would be in the way of the truck
      // being put back.
      if (recovery().recovering() && rock_) eng::Object::DestroyImmediate(rock_.get());  // a child moved on
      faded = faded || recovery().recovering();
      if (faded && !recovery().recovering()) return t;
    }
    return -1;
  }

  // Set only by the rock case. While it is empty, RunUntilRecovered removes nothing from the
  // world.
  eng::Ref<eng::Object> rock_;
};

enum class Trouble { UpsideDown, OffTheEndOfTheWorld, HungUpOnARock };

struct TroubleCase {
  const char* what;
  Trouble trouble;
  const char* why;  // the trace's reason
  float within;     // seconds to be back
};

// googletest finds this by its name and parameter types and prints the case's text instead of its
// raw bytes.
void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.what; }

class TroubleTest : public RecoveryTest, public ::testing::WithParamInterface<TroubleCase> {};

TEST_P(TroubleTest, FetchedBackUprightToTheSafePoint) {
  const TroubleCase& c = GetParam();
  LoadRoad();
  // Driven on a little and come to a stop: that is the place to come back to.
  float putAt = cab().position().x;
  Down(900);
  RunSeconds(1.2f);
  Up();
  RunSeconds(3);
  eng::Vec2 safe = recovery().safeCabPosition();
  // Proves that the safe point moved along with the truck; a recovery to the starting place would
  // otherwise pass the checks below.
  EXPECT_GT(safe.x, putAt + 3);
  EXPECT_NEAR(safe.x, cab().position().x, 0.5f);
  switch (c.trouble) {
    case Trouble::UpsideDown: MoveTruck({0, 1.5f}, 180); break;
    case Trouble::OffTheEndOfTheWorld: MoveTruck({140, 0}); break;
    case Trouble::HungUpOnARock: {
      // A rock under its belly: wheels in the air, a finger on the right, no headway.
      float belly = (car().BeWheel->transform().position().x + car().BhWheel->transform().position().x) / 2;
      // The rock is a box of side 1 centred at height 0.5, so its top is at 1. The truck is raised
      // by the same 1 first, so that the rock comes to lie under it and not inside it.
      MoveTruck({0, 1});
      rock_ = eng::Ref<eng::Object>(eng::Object::Create("Rock"));
      rock_->transform().setPosition({belly, 0.5f, 0});
      rock_->AddComponent<eng::BoxCollider2D>()->setSize({1, 1});
      // The finger stays down: hanging without one is not counted as being stuck, as
      // HungUpWithoutAFingerWaitsForTheChild checks.
      Down(900);
      break;
    }
  }
  float took = RunUntilRecovered(c.within);
  ASSERT_GE(took, 0) << "not fetched back";
  EXPECT_EQ(TraceCount(std::string("truck.recovered ") + c.why), 1);
  Steps(1);
  EXPECT_NEAR(cab().position().x, safe.x, 0.3f);
  EXPECT_NEAR(cab().position().y, safe.y, 0.3f);
  EXPECT_NEAR(recovery().safeCabPosition().y, safe.y, 0.05f) << "still the cab's place";
  EXPECT_LT(Tilt(), 20);
  // In the rock case the finger from before is still down here. It must not set the truck going
  // again; only the new touch further down does.
  EXPECT_EQ(car().carmovestate, DriveState::Idel) << "waits for the next touch";
  for (auto& w : car().Wheels) EXPECT_TRUE(w->freezeRotation()) << "held, not rolling off";
  RunSeconds(5);
  EXPECT_EQ(TraceCount("truck.recovered"), 1) << "once back it stands and waits, untroubled";
  EXPECT_LT(Tilt(), 20);
  // And drives on.
  Down(900);
  RunSeconds(1.5f);
  EXPECT_GT(cab().position().x, safe.x + 2);
}

// The stuck case gets 7 seconds rather than 4, because the truck must first have tried in vain for
// stuckSeconds before the fade starts.
INSTANTIATE_TEST_SUITE_P(Trouble, TroubleTest,
                         ::testing::Values(TroubleCase{"UpsideDown", Trouble::UpsideDown, "upset", 4},
                                           TroubleCase{"OffTheEndOfTheWorld", Trouble::OffTheEndOfTheWorld, "below", 4},
                                           TroubleCase{"HungUpOnARock", Trouble::HungUpOnARock, "stuck", 7}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RecoveryTest, TheMoveHappensBehindFullWhite) {
  auto& screen = engine().Service<eng::RenderSystem>();
  // Opens a 320 by 240 picture without a window, which PixelAt reads below.
  ASSERT_TRUE(screen.OpenHeadless(320, 240));
  LoadRoad();
  MoveTruck({0, 1.5f}, 180);
  const float fade = recovery().fadeSeconds;
  float lastAlpha = 0;
  int fadingIn = 0, fadingOut = 0;
  bool white = false;
  for (int i = 0; i < 60 * 5; ++i) {
    Frames(1);
    float alpha = recovery().whiteAlpha();
    ASSERT_GE(alpha, 0);
    ASSERT_LE(alpha, 1);
    // The loop goes through three phases: thickening until alpha reaches 1, the one frame where it
    // does, and clearing. The truck must still be overturned in every frame of the first and
    // upright in the second, so the jump is never visible.
    if (!white && alpha < 1) {
      EXPECT_GT(Tilt(), 90) << "moved before the screen was white (alpha " << alpha << ")";
      EXPECT_GE(alpha, lastAlpha) << "the fade only thickens until the move";
      if (alpha > 0) ++fadingIn;
    } else if (!white) {
      white = true;
      EXPECT_LT(Tilt(), 20) << "upright behind the white";
      // First pixel, centre and last pixel of the 320 by 240 picture. The smallest channel is
      // tested, since white needs all three to be high.
      for (auto [x, y] : {std::pair{0, 0}, std::pair{160, 120}, std::pair{319, 239}}) {
        eng::Color c = screen.PixelAt(x, y);
        EXPECT_GT(std::min({c.r, c.g, c.b}), 0.98f) << "the whole screen white at " << x << ", " << y;
      }
    } else {
      EXPECT_LE(alpha, lastAlpha) << "then it only clears";
      if (alpha > 0) ++fadingOut;
    }
    lastAlpha = alpha;
  }
  // Without a fully white frame the checks for the move and for the clearing would never have run.
  ASSERT_TRUE(white);
  eng::Color clear = screen.PixelAt(160, 10);
  EXPECT_LT(clear.r, 0.9f) << "the sky again";
  // Both halves of the fade take their time (frames of 1/60 s).
  EXPECT_NEAR(fadingIn, fade * 60, 2);
  // Only frames with alpha strictly between 0 and 1 are counted. A fade of 0.5 s, for example,
  // would have to give 30 frames each way, two more or less.
  EXPECT_NEAR(fadingOut, fade * 60, 2);
  EXPECT_FLOAT_EQ(recovery().whiteAlpha(), 0);
  EXPECT_FALSE(recovery().recovering());
}

TEST_F(RecoveryTest, HungUpWithoutAFingerWaitsForTheChild) {
  LoadRoad();
  float belly = (car().BeWheel->transform().position().x + car().BhWheel->transform().position().x) / 2;
  MoveTruck({0, 1});
  auto* rock = eng::Object::Create("Rock");
  rock->transform().setPosition({belly, 0.5f, 0});
  rock->AddComponent<eng::BoxCollider2D>()->setSize({1, 1});
  RunSeconds(6);
  EXPECT_EQ(TraceCount("truck.recovered"), 0) << "nobody is trying to drive";
  Down(200);  // and now somebody is, either way
  float t = 0;
  // Stops when the fade begins, not when the truck is back, so t is the time spent trying. The
  // trace line must already be written at that moment.
  for (; t < 6 && !recovery().recovering(); t += 1.f / 60) Frames(1);
  EXPECT_NEAR(t, recovery().stuckSeconds, 0.1f) << "fetched once it has tried that long";
  EXPECT_EQ(TraceCount("truck.recovered stuck"), 1);
}

TEST_F(RecoveryTest, CarriedTruckIsLeftToTheMechanism) {
  LoadRoad();
  // An inactive ToughCollider marks the truck as carried. The 5 seconds upside down are longer
  // than the 4 in which a free truck has to be back.
  car().DeactivateToughCollider();
  ASSERT_FALSE(car().ToughCollider->activeSelf());
  MoveTruck({0, 1.5f}, 180);
  RunSeconds(5);
  EXPECT_EQ(TraceCount("truck.recovered"), 0);
  car().ActivateToughCollider();
  ASSERT_TRUE(car().ToughCollider->activeSelf());
  // The truck is still on its roof from before; switching the collider on again is enough to have
  // it fetched.
  EXPECT_GE(RunUntilRecovered(4), 0) << "once released, it is watched again";
}

TEST_F(RecoveryTest, TruckThatNeverStoodGoesBackToWhereItWasPut) {
  // With no settling time only the single frame inside LoadRoad runs, so the safe point is still
  // the place where the truck was put.
  LoadRoad(TruckColor::BlueCar, 0);
  eng::Vec2 put = recovery().safeCabPosition();
  MoveTruck({140, 0});  // before it ever touched the road
  EXPECT_GE(RunUntilRecovered(4), 0);
  EXPECT_NEAR(cab().position().x, put.x, 0.5f);
  RunSeconds(1);
  EXPECT_LT(Tilt(), 20) << "dropped onto the road";
}

TEST_F(RecoveryTest, AMovingFloorIsNoSafePoint) {
  LoadRoad();
  eng::Vec2 roadPoint = recovery().safeCabPosition();
  // A lift: a kinematic slab high above the road, the truck put on it.
  auto* lift = eng::Object::Create("Lift");
  lift->transform().setPosition({roadPoint.x + 20, 5, 0});
  lift->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
  lift->AddComponent<eng::BoxCollider2D>()->setSize({6, 0.4f});
  // The slab is 0.4 thick and centred at height 5, so its top is at 5.2. The truck moves the same
  // 20 to the right as the lift and comes down on it.
  MoveTruck({20, 4.4f});
  RunSeconds(2);
  ASSERT_GT(cab().position().y, 4.5f) << "standing on the lift";
  EXPECT_NEAR(recovery().safeCabPosition().x, roadPoint.x, 0.5f);
}

class FinishTest : public RecoveryTest {
 protected:
  // From before the auto-drive to the flag; the seconds it took.
  float DriveToTheFinish() {
    MoveTruck({66, 0.2f});
    Down(900);
    auto* finish = engine().world().Find("Finish")->GetComponent<FinishLine>();
    float t = 0;
    // Returns in the frame that sets reached, so the waiting times in the tests below count from
    // the flag.
    for (; t < 10 && !finish->reached; t += 1.f / 60) Frames(1);
    EXPECT_TRUE(finish->reached);
    return t;
  }
};

TEST_F(FinishTest, ScriptedRunEndsShortlyAfterTheFlag) {
  // A static switch: it is set before the road loads and put back at the end, or later tests in
  // the same process would run as scripted ones.
  FinishLine::scriptedRun = true;
  LoadRoad();
  DriveToTheFinish();
  RunSeconds(1.4f);
  EXPECT_FALSE(eng::Application::quitRequested()) << "1.5 s after the flag";
  RunSeconds(0.2f);
  EXPECT_TRUE(eng::Application::quitRequested());
  EXPECT_EQ(TraceCount("audio.play end_cheers"), 0);
  FinishLine::scriptedRun = false;
}

TEST_F(FinishTest, InPlayTheFinishCheersAndTheTruckComesBack) {
  LoadRoad();
  eng::Vec2 start = recovery().safeCabPosition();
  DriveToTheFinish();
  EXPECT_EQ(TraceCount("audio.play end_cheers"), 1);
  EXPECT_EQ(car().carmovestate, DriveState::AutoRightMove) << "the auto-drive holds it at the end";
  RunSeconds(2.9f);
  // Together with the check one second later this places the recovery between 2.9 and 3.9 seconds
  // after the flag.
  EXPECT_EQ(TraceCount("truck.recovered"), 0);
  RunSeconds(1);
  EXPECT_FALSE(eng::Application::quitRequested());
  EXPECT_EQ(TraceCount("truck.recovered"), 1);
  EXPECT_NEAR(cab().position().x, start.x, 0.5f) << "back at the start";
  EXPECT_EQ(car().carmovestate, DriveState::Idel);
  EXPECT_FALSE(engine().world().Find("Finish")->GetComponent<FinishLine>()->reached) << "ready for the next lap";
}

}  // namespace
}  // namespace ft::test
