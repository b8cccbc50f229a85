// The building's water props in a small scene of their own, driven by droplets on the water
// layer and a stage without a truck whose floor the tests set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/driving/Recognition.h"
#include "src/levels/DestoryBall.h"
#include "src/levels/GearSync.h"
#include "src/levels/HitAudio.h"
#include "src/levels/balloonLineDestory.h"
#include "src/core/App.h"
#include "src/firefighting/NextHomeDestoryFire.h"
#include "src/services/MgrData.h"
#include "src/levels/artDoor.h"
#include "src/levels/dinosaurDestory.h"
#include "src/levels/gearScript.h"
#include "src/levels/lineDestoryScript.h"
#include "src/levels/windmill.h"
#include "tests/support/EngineFixture.h"

namespace ft {

namespace test {
namespace {

// Filled by the trace hook and read by Count. The list outlives a single test, so SetUp empties
// it.
std::vector<std::string>& TraceLines() {
  static std::vector<std::string> lines;
  return lines;
}

// Each test starts from a freshly loaded building_props scene, sets the stage's floor with Floor,
// sends droplets at a prop with Splash, and then looks at the prop's components or at the trace.
// Most tests run a step or a few frames before the first droplet, so that the props are running
// when it arrives.
class BuildingPropsTest : public EngineTest {
 protected:
  eng::EngineConfig Config() override {
    eng::EngineConfig c;
    c.resourceRoots = {std::string(FT_TEST_DATA_DIR) + "/levels/resources", std::string(FT_CONTENT_DIR) + "/resources",
                       std::string(FT_GENERATED_DIR) + "/resources"};
    c.scenesDir = std::string(FT_TEST_DATA_DIR) + "/levels/scenes";
    c.app.streamingAssetsPath = std::string(FT_GENERATED_DIR) + "/StreamingAssets";
    return c;
  }
  void SetUp() override {
    EngineTest::SetUp();
    TraceLines().clear();
    // The hook goes in before the load, so trace lines written while the scene loads are recorded
    // as well.
    eng::Trace::SetHook([](std::string_view line) { TraceLines().emplace_back(line); });
    // A stage without a truck: only its floor matters to the props.
    ASSERT_NE(App::GetData(), nullptr);
    // Set before the load, so the value is in place when the scene's components start.
    App::GetData()->SelectCarType = TruckColor(-1);
    ASSERT_TRUE(engine().scenes().LoadSceneNow("building_props")) << engine().scenes().lastError();
  }
  void TearDown() override {
    // Taken off first, so lines traced while the engine shuts down are no longer recorded.
    eng::Trace::SetHook(nullptr);
    EngineTest::TearDown();
  }

  eng::Object& Obj(const std::string& path) {
    eng::Object* o = world().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Obj(path).GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  // Writes the stage's floor directly. A change in the middle of a test applies to props that have
  // already been hit on another floor.
  void Floor(FireFloor f) { Get<NextHomeDestoryFire>("NextHomeDestoryFire").NowFloor = f; }
  // Frames of 0.02 s match the physics step, so n counts steps.
  void Steps(int n) { Frames(n, 0.02f); }

  // Without gravity the droplet stays where it is put, so its contacts depend on the position
  // alone. A layer other than water makes it a dry bump.
  eng::Object* Droplet(eng::Vec3 at, int layer = recognition::kWaterLayer) {
    auto* drop = eng::Object::Create("Droplet");
    drop->setLayer(layer);
    drop->transform().setPosition(at);
    drop->AddComponent<eng::Rigidbody2D>()->setGravityScale(0);
    drop->AddComponent<eng::CircleCollider2D>()->setRadius(0.1f);
    return drop;
  }
  /// A droplet that starts inside the target's collider, so its contact begins at the next
  /// step; it is gone again before the next one comes.
  void Splash(const std::string& target, int layer = recognition::kWaterLayer) {
    auto* drop = Droplet(Obj(target).transform().position(), layer);
    Steps(1);
    eng::Object::DestroyImmediate(drop);
    // With this step a Splash takes 0.04 s, so 100 in a row make 4 s.
    Steps(1);
  }
  // Counts lines and not occurrences: a line that holds the text twice adds one.
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& l : TraceLines())
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(BuildingPropsTest, LineWornDownOnLowerFloorsSnapsAtFirstHitOnItsFloor) {
  Steps(1);
  auto& line = Get<lineDestoryScript>("Line");
  auto& hinge = Get<eng::HingeJoint2D>("Lamp");
  Floor(FireFloor::thirdfloor);
  // Five hits bring the counter to 0 without snapping, because the floor is wrong. The hinge then
  // gives way to a single droplet on the fourth floor.
  for (int i = 0; i < 5; ++i) Splash("Line");
  EXPECT_EQ(line.hitsRemaining(), 0);
  EXPECT_TRUE(hinge.enabled()) << "it only snaps on its own floor";
  Splash("Line", 0);
  EXPECT_EQ(line.hitsRemaining(), 0) << "only water wears it down";
  Floor(FireFloor::FourthFloor);
  Splash("Line");
  EXPECT_FALSE(hinge.enabled());
  float y = Obj("Lamp").transform().position().y;
  RunSeconds(0.5f);
  EXPECT_LT(Obj("Lamp").transform().position().y, y - 0.5f) << "the lamp falls once the line has snapped";
}

// Here the counter starts full on the right floor: hits one to four leave the hinge on, and the
// fifth both empties the counter and snaps the line.
TEST_F(BuildingPropsTest, LineOnItsOwnFloorHoldsFourHitsAndSnapsAtTheFifth) {
  Steps(1);
  Floor(FireFloor::FourthFloor);
  auto& hinge = Get<eng::HingeJoint2D>("Lamp");
  for (int i = 0; i < 4; ++i) Splash("Line");
  EXPECT_TRUE(hinge.enabled());
  Splash("Line");
  EXPECT_FALSE(hinge.enabled());
}

TEST_F(BuildingPropsTest, PropsWithoutStageNeverMeetTheirFloor) {
  Obj("NextHomeDestoryFire").SetActive(false);
  Steps(1);
  // Seven hits are two more than the line takes on its own floor, so a hinge that is still enabled
  // means that no floor was matched.
  for (int i = 0; i < 7; ++i) Splash("Line");
  Splash("Dino");
  EXPECT_TRUE(Get<eng::HingeJoint2D>("Lamp").enabled());
  EXPECT_TRUE(Get<dinosaurDestory>("Dino").isArmed());
}

// The same dinosaur goes through the five other floors first, so a hit on a wrong floor must not
// use it up. On the second floor one droplet disarms it, frees the bone to fall and switches its
// collider off, after which droplets no longer touch it.
TEST_F(BuildingPropsTest, DinosaurWaitsArmedForTheSecondFloor) {
  Steps(1);
  auto& dino = Get<dinosaurDestory>("Dino");
  auto& bone = Get<eng::Rigidbody2D>("Dino/Bone");
  for (FireFloor other : {FireFloor::firsfloor, FireFloor::thirdfloor, FireFloor::FourthFloor, FireFloor::FifthFloor,
                          FireFloor::Sixthfloor}) {
    Floor(other);
    Splash("Dino");
    EXPECT_TRUE(dino.isArmed()) << int(other);
    EXPECT_EQ(bone.bodyType(), eng::RigidbodyType2D::Kinematic) << int(other);
  }
  Floor(FireFloor::Secondfloor);
  Splash("Dino", 0);
  EXPECT_TRUE(dino.isArmed()) << "a dry bump is no water";
  Splash("Dino");
  EXPECT_FALSE(dino.isArmed());
  EXPECT_EQ(bone.bodyType(), eng::RigidbodyType2D::Dynamic);
  EXPECT_FALSE(Get<eng::BoxCollider2D>("Dino").enabled());
}

// The break runs in stages after the hit. At once the door disarms and piece C turns dynamic with
// its hinge still on; half a second later C's hinge is off; after a full second the side hinges,
// the picture's hinge and the door's collider are off and the animator's trigger is set. The
// fallen pieces are cleared in the three seconds that follow.
TEST_F(BuildingPropsTest, ArtDoorBreaksInStepsAndClearsItsFallenPieces) {
  Steps(1);
  auto& piece = Get<eng::Rigidbody2D>("Art Door/Door/Piece C");
  auto& left = Get<eng::HingeJoint2D>("Art Door/Door/Piece L");
  auto& center = Get<eng::HingeJoint2D>("Art Door/Door/Piece C");
  auto& door = Get<artDoor>("Art Door");
  Floor(FireFloor::Sixthfloor);
  Splash("Art Door");
  EXPECT_TRUE(door.isArmed()) << "only the fifth floor breaks it";
  Floor(FireFloor::FifthFloor);
  Splash("Art Door");
  EXPECT_FALSE(door.isArmed());
  EXPECT_EQ(piece.bodyType(), eng::RigidbodyType2D::Dynamic);
  EXPECT_TRUE(center.enabled());
  RunSeconds(0.5f);
  EXPECT_FALSE(center.enabled());
  EXPECT_TRUE(left.enabled());
  RunSeconds(0.5f);
  EXPECT_FALSE(left.enabled());
  EXPECT_FALSE(Get<eng::HingeJoint2D>("Art Door/Door/Piece R").enabled());
  EXPECT_FALSE(Get<eng::HingeJoint2D>("Art Door/Picture").enabled());
  EXPECT_FALSE(Get<eng::BoxCollider2D>("Art Door").enabled());
  EXPECT_TRUE(Get<eng::Animator>("Art Door").IsTriggerSet("pushDoor"));
  // C is switched off and not destroyed, so the pointer taken here can still be asked for its
  // state. Piece L can no longer be found by its path at the end.
  eng::Object* c = &Obj("Art Door/Door/Piece C");
  RunSeconds(3);
  EXPECT_FALSE(c->activeSelf()) << "a piece below the door's height is switched off";
  EXPECT_EQ(world().Find("Art Door/Door/Piece L"), nullptr);
}

TEST_F(BuildingPropsTest, ArtDoorCleanupCopesWithAPieceDestroyedMeanwhile) {
  Steps(1);
  Floor(FireFloor::FifthFloor);
  Splash("Art Door");
  // R goes right after the hit, before its hinge is due to be released, so both the release and
  // the cleanup meet a missing piece. The 4 s cover the 1 s of breaking and the 3 s of clearing,
  // and C and L must still be cleared.
  eng::Object::Destroy(&Obj("Art Door/Door/Piece R"));
  eng::Object* c = &Obj("Art Door/Door/Piece C");
  RunSeconds(4);
  EXPECT_FALSE(c->activeSelf());
  EXPECT_EQ(world().Find("Art Door/Door/Piece L"), nullptr);
}

// The hit uses this door up although nothing breaks. Two seconds are twice what a complete door
// needs to come apart, and the left piece is still kinematic on its hinge behind an enabled
// collider.
TEST_F(BuildingPropsTest, ArtDoorMissingAHingeDisarmsWithoutBreaking) {
  Steps(1);
  Floor(FireFloor::FifthFloor);
  Splash("Plain Door");
  auto& door = Get<artDoor>("Plain Door");
  EXPECT_FALSE(door.isArmed());
  RunSeconds(2);
  EXPECT_EQ(Get<eng::Rigidbody2D>("Plain Door/Door/Piece L").bodyType(), eng::RigidbodyType2D::Kinematic);
  EXPECT_TRUE(Get<eng::HingeJoint2D>("Plain Door/Door/Piece L").enabled());
  EXPECT_TRUE(Get<eng::BoxCollider2D>("Plain Door").enabled());
}

TEST_F(BuildingPropsTest, BumpSoundsOnlyWhereSeenAtMostSixTimesThreeSecondsApart) {
  Frames(2);
  auto& seen = Get<HitAudio>("Bell Seen");
  auto& hidden = Get<HitAudio>("Bell Hidden");
  // Being unseen holds back the sound and the hit count, but not the release of the body's
  // constraints.
  Splash("Bell Hidden");
  EXPECT_EQ(hidden.hitCount, 0);
  EXPECT_EQ(Count("audio.play bump_hit_"), 0);
  EXPECT_EQ(Get<eng::Rigidbody2D>("Bell Hidden").constraints(), eng::RigidbodyConstraints2D::None)
      << "an unseen prop is still set free";

  auto& bell = Obj("Bell Seen");
  auto& body = Get<eng::Rigidbody2D>("Bell Seen");
  // The first hit frees the bell to move. Gravity is turned off, and each round puts it back at
  // rest on the same spot, so it does not drift out of view during the waits.
  body.setGravityScale(0);
  for (int i = 0; i < 10; ++i) {
    bell.transform().setPosition({4, -2, 0});
    body.setVelocity({0, 0});
    Splash("Bell Seen");
    Splash("Bell Seen");  // too soon after the first: no sound
    EXPECT_EQ(Count("audio.play bump_hit_"), std::min(i + 1, 6));
    // The wait carries the next round's first hit past the three-second gap. Rounds 0 to 5 add one
    // sound each; rounds 6 to 9 are spaced just as well but stay silent, as six is the limit.
    RunSeconds(3.05f);
  }
  EXPECT_EQ(seen.hitCount, 6);
  EXPECT_EQ(Count("audio.play bump_hit_"), 6);
  EXPECT_EQ(body.constraints(), eng::RigidbodyConstraints2D::None);
}

TEST_F(BuildingPropsTest, WindmillTimersRunOnContactsNotOnTheClock) {
  Steps(1);
  auto& light = Get<eng::Animator>("Room Light");
  auto& mill = Get<windmill>("Windmill");
  // Each contact advances the timers by one step (0.02 s): 50 contacts make 1 s.
  for (int i = 0; i < 45; ++i) Splash("Windmill");
  // The 45 contacts make 0.9 s, just short of the 1 s at which the lights go dark. The five
  // seconds without contacts must add nothing; ten more contacts then bring the sum to 1.1 s.
  RunSeconds(5);
  EXPECT_FALSE(light.GetBool("isDark")) << "time alone moves nothing";
  for (int i = 0; i < 10; ++i) Splash("Windmill");
  EXPECT_TRUE(light.GetBool("isDark")) << "water keeps arriving, yet the lights go dark";
  EXPECT_TRUE(mill.isActive());
  // Dry bumps while active run the countdown out: lights on again, dark timer restarted.
  for (int i = 0; i < 50; ++i) Splash("Windmill", 0);
  EXPECT_FALSE(mill.isActive());
  EXPECT_FALSE(light.GetBool("isDark"));
  // 60 contacts would make 1.2 s, enough to darken the lights if dry bumps counted while the
  // windmill is idle. The 60 wet ones on the fourth floor are checked against the same sum.
  for (int i = 0; i < 60; ++i) Splash("Windmill", 0);
  EXPECT_FALSE(light.GetBool("isDark")) << "an idle windmill ignores dry bumps";
  Floor(FireFloor::FourthFloor);
  for (int i = 0; i < 60; ++i) Splash("Windmill");
  EXPECT_FALSE(light.GetBool("isDark")) << "no effect above the third floor";
}

// Steady water builds up the gear's and the door's speed. The droplets come 0.04 s apart, well
// inside the 0.2 s after which the hit is cancelled, so the gear counts as hit throughout. Once
// the water stops, both speeds run down to 0.
TEST_F(BuildingPropsTest, GearSpinsAndLiftsItsDoorWhileWaterArrives) {
  Steps(1);
  auto& gear = Get<gearScript>("Gear");
  auto& wheel = Get<eng::Rigidbody2D>("Gear/Wheel");
  auto& door = Obj("Gear/Door");
  Floor(FireFloor::Secondfloor);
  Splash("Gear");
  RunSeconds(0.1f);
  EXPECT_EQ(gear.currentGearSpeed(), 0) << "still below its floors";
  Floor(FireFloor::thirdfloor);
  for (int i = 0; i < 100; ++i) Splash("Gear");  // 4 s of steady water
  EXPECT_TRUE(gear.isHit());
  EXPECT_FLOAT_EQ(gear.currentGearSpeed(), -10);
  // The wheel turns at 15 times the gear speed, so -10 gives -150.
  EXPECT_NEAR(wheel.angularVelocity(), -150, 0.01);
  EXPECT_GT(gear.currentDoorSpeed(), 3.5f);
  EXPECT_GT(door.transform().localPosition().y, -3) << "the door rises";
  RunSeconds(0.25f);
  EXPECT_FALSE(gear.isHit()) << "CancelHit 0.2 s after the last droplet";
  RunSeconds(5);
  EXPECT_FLOAT_EQ(gear.currentGearSpeed(), 0);
  EXPECT_FLOAT_EQ(gear.currentDoorSpeed(), 0);
  EXPECT_EQ(Get<eng::Rigidbody2D>("Gear/Door").velocity().y, 0);
}

TEST_F(BuildingPropsTest, GearDoorStopsAtItsTop) {
  Steps(1);
  Floor(FireFloor::FourthFloor);
  // 300 splashes make 12 s of water, three times as long as in the test above, so the door has
  // time to reach its stop. Its height must then lie from -1.5 up to just below -1.3.
  for (int i = 0; i < 300; ++i) Splash("Gear");
  EXPECT_LT(Obj("Gear/Door").transform().localPosition().y, -1.3f);
  EXPECT_GE(Obj("Gear/Door").transform().localPosition().y, -1.5f);
  EXPECT_FLOAT_EQ(Obj("Gear/Door").transform().localPosition().x, 2) << "the door only slides up";
}

// The driven gear turns the other way at half the speed, so -100 gives 50. The wall moves by
// 0.0002 per frame and degree per second: 10 frames at 100 lift it by 0.2. On the third floor the
// wall stays put although the drive gear was not stopped.
TEST_F(BuildingPropsTest, LinkedGearAndWallFollowTheDriveGearOnLowerFloors) {
  Steps(1);
  auto& drive = Get<eng::Rigidbody2D>("Drive Gear");
  auto& wall = Obj("Sliding Wall");
  drive.setAngularVelocity(-100);  // clockwise
  Frames(10);
  EXPECT_NEAR(Get<eng::Rigidbody2D>("Driven Gear").angularVelocity(), 50, 0.01);
  EXPECT_NEAR(wall.transform().localPosition().y, 10 * 100 * 0.0002f, 1e-4) << "a clockwise turn lifts the wall";
  Floor(FireFloor::thirdfloor);
  float y = wall.transform().localPosition().y;
  Frames(10);
  EXPECT_FLOAT_EQ(wall.transform().localPosition().y, y);
}

TEST_F(BuildingPropsTest, ChairTurnsOnceOnTheTopFloors) {
  Steps(1);
  auto& door = Obj("Chair Door");
  Floor(FireFloor::FourthFloor);
  Splash("Chair Door");
  // As long as the wait for the whole turn further down, 1.5 s and 2 s, so a turn started on the
  // wrong floor would show.
  RunSeconds(3.5f);
  EXPECT_NEAR(door.transform().eulerAngles().z, 0, 0.01);
  Floor(FireFloor::Sixthfloor);
  Splash("Chair Door", 0);
  RunSeconds(0.5f);
  EXPECT_NEAR(door.transform().eulerAngles().z, 0, 0.01) << "a dry bump turns nothing";
  Splash("Chair Door");
  RunSeconds(1.5f);
  // A reading between 10 and 95 degrees shows that the door swings over time and does not jump to
  // its final 100.
  float halfway = door.transform().eulerAngles().z;
  EXPECT_GT(halfway, 10);
  EXPECT_LT(halfway, 95);
  RunSeconds(2);
  EXPECT_NEAR(door.transform().eulerAngles().z, 100, 0.1);
}

TEST_F(BuildingPropsTest, BallFliesFromItsSpringOnTheLowerFloors) {
  Steps(1);
  auto& ball = Get<eng::Rigidbody2D>("Ball");
  Floor(FireFloor::thirdfloor);
  // On the third floor the spring does nothing and is not used up, as the same spring still fires
  // on the second.
  Splash("Ball Spring");
  RunSeconds(0.5f);
  EXPECT_EQ(ball.bodyType(), eng::RigidbodyType2D::Kinematic);
  Floor(FireFloor::Secondfloor);
  Splash("Ball Spring");
  // The splash and this wait come to about 0.14 s since the hit, short of the 0.2 s delay. The
  // next 0.15 s carry it past.
  RunSeconds(0.1f);
  EXPECT_EQ(ball.bodyType(), eng::RigidbodyType2D::Kinematic) << "it waits 0.2 s";
  RunSeconds(0.15f);
  EXPECT_EQ(ball.bodyType(), eng::RigidbodyType2D::Dynamic);
  EXPECT_GT(ball.velocity().y, 15);
  EXPECT_EQ(Count("audio.play spring_boing"), 1);
  // The ball is made kinematic again by hand, so a second launch would show as a change back to
  // dynamic.
  ball.setBodyType(eng::RigidbodyType2D::Kinematic);
  ball.setVelocity({0, 0});
  Splash("Ball Spring");
  RunSeconds(0.5f);
  EXPECT_EQ(ball.bodyType(), eng::RigidbodyType2D::Kinematic) << "once only";
}

// No droplet is needed here. The balloon is already below its line on the fourth floor and nothing
// happens for three frames; changing the floor alone makes it burst in the next one, which
// disables the script and the collider.
TEST_F(BuildingPropsTest, BalloonBurstsBelowItsLineOnlyOnTheFifthFloor) {
  Steps(1);
  auto& balloon = Obj("Balloon");
  auto& burst = Get<DestoryBall>("Balloon");
  balloon.transform().setPosition({36, 37, 0});
  Floor(FireFloor::FourthFloor);
  Frames(3);
  EXPECT_TRUE(burst.enabled());
  Floor(FireFloor::FifthFloor);
  Frames(1);
  EXPECT_FALSE(burst.enabled());
  EXPECT_TRUE(Get<eng::Animator>("Balloon").IsTriggerSet("baopo"));
  EXPECT_FALSE(Get<eng::CircleCollider2D>("Balloon").enabled());
}

TEST_F(BuildingPropsTest, PaneShattersOnceAndItsShardsFallHalfASecondLater) {
  Steps(1);
  auto& a = Obj("Pane/Shard A");
  Splash("Pane", 0);
  EXPECT_TRUE(Get<eng::BoxCollider2D>("Pane").enabled()) << "a dry bump breaks no glass";
  Splash("Pane");
  // The collider goes off with the first droplet, so later ones find no pane to hit.
  EXPECT_FALSE(Get<eng::BoxCollider2D>("Pane").enabled());
  EXPECT_NEAR(a.transform().position().x, 39.5f, 0.031f);
  // The shards get their bodies after the delay. Until then shard A has none and cannot fall; once
  // it has one, it must drop below 2.5 in the next half second.
  EXPECT_EQ(a.GetComponent<eng::Rigidbody2D>(), nullptr);
  RunSeconds(0.5f);
  ASSERT_NE(a.GetComponent<eng::Rigidbody2D>(), nullptr);
  ASSERT_NE(Obj("Pane/Shard B").GetComponent<eng::Rigidbody2D>(), nullptr);
  RunSeconds(0.5f);
  EXPECT_LT(a.transform().position().y, 2.5f);
}

TEST_F(BuildingPropsTest, PipeCarriesWaterOffTheWaterLayerAndShowsItsOutside) {
  Steps(1);
  // This droplet is kept alive, unlike one from Splash, because both entering and leaving the pipe
  // are tested. Inside, at (44, 0), it moves from the water layer to layer 0; moved out to (44, 5)
  // it gets the water layer back.
  auto* drop = Droplet({44, 0, 0});
  Steps(1);
  EXPECT_EQ(drop->layer(), 0);
  EXPECT_TRUE(Obj("Pipe Outside").activeSelf());
  EXPECT_TRUE(world().Find("Pipe Outside 2") != nullptr);
  drop->GetComponent<eng::Rigidbody2D>()->setPosition({44, 5});
  Steps(2);
  EXPECT_EQ(drop->layer(), recognition::kWaterLayer);
  auto* dry = Droplet({44, 0, 0}, 2);
  Steps(1);
  EXPECT_EQ(dry->layer(), 2) << "only water is rerouted";
  // It has the same layer as rerouted water, so the pipe has to tell the two apart by what they
  // were on entering and not by their layer on leaving.
  auto* part = Droplet({44, 0, 0}, 0);  // say a truck part on the default layer
  Steps(1);
  part->GetComponent<eng::Rigidbody2D>()->setPosition({44, 5});
  Steps(2);
  EXPECT_EQ(part->layer(), 0) << "what was not water does not become water on leaving";
}

// The animator is disabled until water arrives, so its being enabled stands for the door opening.
// The collider goes off with the same droplet.
TEST_F(BuildingPropsTest, CupboardDoorOpensAtTheFirstDroplet) {
  Steps(1);
  Splash("Cupboard", 0);
  EXPECT_FALSE(Get<eng::Animator>("Cupboard").enabled());
  Splash("Cupboard");
  EXPECT_TRUE(Get<eng::Animator>("Cupboard").enabled());
  EXPECT_FALSE(Get<eng::BoxCollider2D>("Cupboard").enabled());
}

TEST_F(BuildingPropsTest, BalloonStringGoesWhenTheBalloonHasSunkToItsHeight) {
  Steps(1);
  auto& string = Obj("Balloon String");
  // Just above the limit: 3.01 keeps the string, while exactly 3 already removes it. The script
  // then disables itself along with its object.
  string.transform().setPosition({52, 3.01f, 0});
  Frames(1);
  EXPECT_TRUE(string.activeSelf());
  string.transform().setPosition({52, 3, 0});
  Frames(1);
  EXPECT_FALSE(string.activeSelf());
  EXPECT_FALSE(string.GetComponent<balloonLineDestory>()->enabled());
}

}  // namespace
}  // namespace test
}  // namespace ft
