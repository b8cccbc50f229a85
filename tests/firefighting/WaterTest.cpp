// The water cannon and the fires: droplets cost a fire hit points until it burns out; a
// finger right of the nozzle sprays and aims, a second finger changes nothing, lifting
// any finger stops the water.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "src/firefighting/FireColliderDetector.h"
#include "src/firefighting/FireProps.h"
#include "src/firefighting/WaterControl.h"
#include "src/firefighting/WaterSpawner.h"
#include "tests/firefighting/FireFixture.h"

namespace ft::test {
namespace {

// A droplet costs 2 hit points and the first emission follows the hit points. 19 droplets leave 40
// - 38 = 2, the twentieth reaches 0 and starts the burn-out, and five more go on to -10 without a
// clamp. The single fire_out line at the end shows that those extra hits did not start it again.
TEST_F(FireTest, TwentyDropletsEmptyTheFirstFlamesMoreStartNoSecondBurnOut) {
  LoadFireTest(TruckColor::RedCar);
  eng::Object* fire = MakeFire("test fire");
  Frames(1);
  auto& detector = *fire->GetComponent<FireColliderDetector>();
  Splash(*fire, 0);
  EXPECT_EQ(detector.hitPoints, 40) << "only water (layer 8) counts";
  for (int i = 0; i < 19; ++i) Splash(*fire);
  EXPECT_FLOAT_EQ(detector.firstEmission()->rateOverTime, 2);
  EXPECT_FALSE(detector.burningOut);
  Splash(*fire);
  EXPECT_FLOAT_EQ(detector.firstEmission()->rateOverTime, 0);
  EXPECT_TRUE(detector.burningOut);
  for (int i = 0; i < 5; ++i) Splash(*fire);
  EXPECT_EQ(detector.hitPoints, -10);
  EXPECT_FLOAT_EQ(detector.firstEmission()->rateOverTime, -10);
  // The other flames die down by 2 every 0.2 s: 10 takes five ticks.
  RunSeconds(0.95f);
  // At 0.95 s four ticks have passed, so the second emission is at 10 - 8 = 2. The fifth tick, at
  // 1.0 s, falls inside the next 0.1 s and switches the fire off.
  EXPECT_TRUE(fire->activeSelf());
  EXPECT_FLOAT_EQ(detector.secondEmission()->rateOverTime, 2);
  RunSeconds(0.1f);
  EXPECT_FALSE(fire->activeSelf());
  EXPECT_EQ(TraceCount("audio.play fire_out"), 1);
}

TEST_F(FireTest, AFireWhoseFlamesAreAllDownGoesOutSilently) {
  LoadFireTest(TruckColor::RedCar);
  eng::Object* fire = MakeFire("faded fire");
  Frames(1);
  // The rates are cut from outside, without a droplet. The fire has to notice by itself in the
  // next frame, and on this path it plays no sound.
  for (auto* p : fire->GetComponentsInChildren<eng::ParticleSystem>()) p->rateOverTime = 0;
  Frames(1);
  EXPECT_FALSE(fire->activeSelf());
  EXPECT_EQ(TraceCount("audio.play fire_out"), 0);
}

TEST_F(FireTest, TheWaterTrapSwitchesOffWhatEntersAndTheFountainSpraysWithAWobble) {
  LoadFireTest(TruckColor::RedCar);
  eng::Object* trap = world().CreateObject("trap");
  auto* destroyer = trap->AddComponent<FireAutoDistory>();
  eng::Object* visitor = world().CreateObject("visitor");
  auto* body = visitor->AddComponent<eng::CircleCollider2D>();
  eng::Object* a = world().CreateObject("a", visitor);
  eng::Object* b = world().CreateObject("b", visitor);
  // The trigger is called directly, so no physics step is needed. It switches off the children of
  // the object that enters, while that object itself stays active.
  destroyer->OnTriggerEnter2D(*body);
  EXPECT_TRUE(visitor->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());

  eng::Object* fountain = world().CreateObject("fountain");
  auto* spawner = fountain->AddComponent<WaterSpawner>();
  auto* wobble = fountain->AddComponent<AutoSpawnerWater>();
  // With a base speed of (2, 5) the wobble may move x by 0.5 either way, and y from 0.5 below to 1
  // above. The ranges are sampled over 30 frames because a single sample could hit them by chance.
  wobble->initSpeed = {2, 5};
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    EXPECT_TRUE(spawner->running());
    EXPECT_GE(spawner->initialVelocity.x, 1.5f);
    EXPECT_LE(spawner->initialVelocity.x, 2.5f);
    EXPECT_GE(spawner->initialVelocity.y, 4.5f);
    EXPECT_LE(spawner->initialVelocity.y, 6.0f);
  }
}

class CannonTest : public FireTest {
 protected:
  // The water object is activated and given a frame before its components are used. A failed
  // assertion in SetUp keeps the test body from running, so the tests may use cannon without
  // checking it again.
  void SetUp() override {
    FireTest::SetUp();
    LoadFireTest(TruckColor::BlueCar);
    Named("SpwanWater").SetActive(true);
    Frames(1);
    cannon = Named("SpwanWater").GetComponent<WaterControl>();
    spawner = Named("SpwanWater").GetComponent<WaterSpawner>();
    ASSERT_NE(cannon, nullptr);
    nozzleX = cannon->NozzleScreenX();
  }
  // Runs one frame after posting, so the event has been handled when the caller checks its effect.
  // Each call therefore also costs a frame of game time.
  void Post(eng::InputEvent::Kind kind, int finger, float x, float y = 300) {
    engine().PostInput({kind, finger, x, y, {}});
    Frames(1);
  }
  WaterControl* cannon = nullptr;
  WaterSpawner* spawner = nullptr;
  float nozzleX = 0;
};

TEST_F(CannonTest, AFingerRightOfTheNozzleSpraysASecondChangesNothingLiftingAnyStops) {
  Post(eng::InputEvent::FingerDown, 0, nozzleX + 250);
  EXPECT_TRUE(cannon->spraying);
  EXPECT_TRUE(spawner->running());
  EXPECT_EQ(TraceCount("audio.play fire-extinguish_loop"), 1);
  // Kept so that the second finger can be shown to draw no new delay; the loop sound's count,
  // still 1, shows that spraying did not start again.
  int delay = cannon->cheerDelay;
  EXPECT_GE(delay, 2);
  EXPECT_LE(delay, 5);
  Post(eng::InputEvent::FingerDown, 1, nozzleX + 400, 200);
  EXPECT_EQ(TraceCount("audio.play fire-extinguish_loop"), 1);
  EXPECT_EQ(cannon->cheerDelay, delay);
  // Finger 0 is still down here. Lifting the second finger alone ends the spray.
  Post(eng::InputEvent::FingerUp, 1, 0);
  EXPECT_FALSE(cannon->spraying);
  EXPECT_FALSE(spawner->running());
  EXPECT_EQ(TraceCount("audio.stop fire-extinguish_loop"), 1);
}

TEST_F(CannonTest, TheDriverCheersAtTheFireAfterTwoToFiveSecondsOfAiming) {
  eng::Animator& driver = *Named("Allosaurus").GetComponent<eng::Animator>();
  Post(eng::InputEvent::FingerDown, 0, nozzleX + 250);
  // Copied before the loop, because the cheer replaces cheerDelay with the wait for the next one.
  int delay = cannon->cheerDelay;
  float cheeredAt = -1;
  // Six seconds of frames cover the longest delay of 5 s with room to spare. The finger moves by
  // 20 pixels on each pass, which keeps the aiming going. With a delay of 3 the cheer must show
  // between about frame 178 and frame 185.
  for (int i = 1; i <= 60 * 6 && cheeredAt < 0; ++i) {
    Post(eng::InputEvent::FingerMove, 0, nozzleX + 250 + (i % 2) * 20.f);
    if (driver.IsInState("Cheer")) cheeredAt = float(i) / 60;
  }
  EXPECT_GT(cheeredAt, float(delay) - 0.05f);
  EXPECT_LT(cheeredAt, float(delay) + 0.1f);
  EXPECT_GE(cannon->cheerDelay, 5) << "the next cheer waits 5 to 10 s";
}

TEST_F(CannonTest, ATouchOnOrLeftOfTheNozzleSpraysNothing) {
  Post(eng::InputEvent::FingerDown, 0, nozzleX - 40);
  // The flag spraying tells that the touch is held, while running() tells that water leaves. Here
  // the first is true without the second.
  EXPECT_TRUE(cannon->spraying);
  EXPECT_FALSE(spawner->running());
  EXPECT_EQ(TraceCount("audio.play fire-extinguish_loop"), 0);
}

TEST_F(CannonTest, TheLaunchSpeedFollowsTheTouchUpToFifteenADragLeftOfTheNozzleKeepsTheAim) {
  eng::Camera* camera = eng::Camera::main();
  eng::Vec3 gun = Named("WaterGun").transform().position();
  // The expected speed is that of a flight lasting one second: 3 units across need 3 per second,
  // and 1 unit up needs 1 plus the half gravity lost on the way.
  eng::Vec3 near = gun + eng::Vec3{3, 1, 0};
  eng::Vec3 screen = camera->WorldToScreenPoint(near);
  Post(eng::InputEvent::FingerDown, 0, screen.x, screen.y);
  Frames(20);
  // A touch lands on a whole pixel: a few hundredths of a unit.
  EXPECT_NEAR(spawner->initialVelocity.x, 3, 0.1f);
  EXPECT_NEAR(spawner->initialVelocity.y, 1 + 0.5f * cannon->gravity, 0.1f);
  // The gun turns a fifth of the way each frame towards the lifted aim (the launch direction),
  // on about 20 frames.
  float aim = std::atan2(spawner->initialVelocity.y, spawner->initialVelocity.x) * 180 / 3.14159265f;
  // After n frames a gap of 0.8^n is left, so 18 frames cover about 98.2 percent of the aim and 21
  // frames about 99.1 percent. Post ran one frame and Frames(20) the rest.
  float turned = Named("WaterGun").transform().localEulerAngles().z;
  EXPECT_GE(turned, aim * (1 - std::pow(0.8f, 18.f)));
  EXPECT_LE(turned, aim * (1 - std::pow(0.8f, 21.f)));

  // This point would ask for more than 30 units per second, so the speed is cut to a length of 15.
  eng::Vec3 far = camera->WorldToScreenPoint(gun + eng::Vec3{30, 20, 0});
  Post(eng::InputEvent::FingerMove, 0, far.x, far.y);
  EXPECT_NEAR(spawner->initialVelocity.Length(), 15, 0.01f);
  eng::Vec2 aimed = spawner->initialVelocity;
  float gunAngle = Named("WaterGun").transform().localEulerAngles().z;

  // The gun had one frame to turn towards the far aim. An unchanged angle five frames later means
  // that the turning stops too, not just the change of speed.
  Post(eng::InputEvent::FingerMove, 0, nozzleX - 120, 500);
  Frames(5);
  EXPECT_TRUE(cannon->spraying);
  EXPECT_TRUE(spawner->running());
  EXPECT_FLOAT_EQ(spawner->initialVelocity.x, aimed.x);
  EXPECT_FLOAT_EQ(spawner->initialVelocity.y, aimed.y);
  EXPECT_FLOAT_EQ(Named("WaterGun").transform().localEulerAngles().z, gunAngle);
}

TEST_F(CannonTest, TheSprayLaunchesTheWholePoolOfDropletsOnTheWaterLayer) {
  Post(eng::InputEvent::FingerDown, 0, nozzleX + 250);
  // Long enough for the spawner to launch as many droplets as its pool holds, one per delay, plus
  // a margin.
  RunSeconds(spawner->delay * spawner->poolSize + 0.2f);
  int flying = spawner->liveCount();
  EXPECT_GT(flying, spawner->poolSize / 2);
  for (eng::Object* drop : spawner->droplets()) EXPECT_EQ(drop->layer(), 8);
  Post(eng::InputEvent::FingerUp, 0, 0);
  RunSeconds(spawner->lifetime + 0.1f);
  EXPECT_EQ(spawner->liveCount(), 0) << "droplets in flight live out their lifetime, no new ones leave";
}

}  // namespace
}  // namespace ft::test
