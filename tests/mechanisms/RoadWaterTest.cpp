// Water drops on the road, their droplets, and the small water triggers.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/mechanisms/RoadWater.h"
#include "tests/mechanisms/MechanismFixture.h"

namespace ft::test {
namespace {

using RoadWaterTest = MechanismTest;

std::size_t Droplets(eng::World& w) { return w.FindObjectsOfType<waterRandomRun>().size(); }

// Follows one drop from the truck's first touch to the last droplet's arrival. The chime sound
// marks the moment of the burst, and the times below count from there.
TEST_F(RoadWaterTest, ADropBurstsOnceIntoFiveToSevenDropletsThatFlyIntoTheTruckWithOneChime) {
  Load();
  // A Ref turns false once its object is destroyed, which lets the test ask about the drop after
  // it has gone.
  eng::Ref<eng::Object> drop(Place("WaterDrop", {6, 0}));
  Down(900);
  ASSERT_TRUE(StepUntil([&] { return TraceCount("audio.play water-drop-hitting") > 0; }, 4));
  std::size_t made = Droplets(world());
  EXPECT_GE(made, 5u);
  EXPECT_LE(made, 7u);
  // Disarmed by the first touch, the drop stays in the world for a while but cannot burst a second
  // time.
  EXPECT_FALSE(drop->GetComponent<SmallWater>()->isArmed());
  // The rear body comes through the same drop within its last 0.3 s: nothing more.
  RunSeconds(0.25f);
  EXPECT_TRUE(drop);
  EXPECT_EQ(TraceCount("audio.play water-drop-hitting"), 1);
  EXPECT_EQ(Droplets(world()), made);
  // 0.25 + 0.1 = 0.35 s since the burst, just past the 0.3 s the drop has left.
  RunSeconds(0.1f);
  EXPECT_FALSE(drop) << "gone 0.3 s after the burst";
  Up();

  RunSeconds(2.5f);
  // Arrived droplets hang on the truck's rear body at its origin, so they are checked in local
  // coordinates, which stay the same while the truck rolls on.
  eng::Object* rearBody = car().CarBehind.get();
  for (auto* d : world().FindObjectsOfType<waterRandomRun>()) {
    EXPECT_EQ(d->gameObject()->parent(), rearBody);
    EXPECT_NEAR(d->transform().localPosition().x, 0, 1e-3);
    EXPECT_NEAR(d->transform().localPosition().y, 0, 1e-3);
    EXPECT_NEAR(d->transform().localScale().x, 0.4f, 1e-3) << "shrunk on the way in";
  }
  EXPECT_EQ(TraceCount("audio.play indextouch"), 1) << "droplets arriving together chime once";
  EXPECT_TRUE(car().goldTexiao->activeSelf());
}

// A hop goes 3 to 7 to the right and ends between 2 below and 3 above the start. From (-5, 3) that
// gives x from -2 to 2 and y from 1 to 6.
TEST_F(RoadWaterTest, ADropletWithoutPlayerHopsAndStaysWhereItLanded) {
  Load();
  eng::Object* d = Place("Droplet", {-5, 3});
  RunSeconds(1.5f);
  eng::Vec3 landed = d->transform().position();
  EXPECT_GE(landed.x, -5 + 3 - 1e-3);
  EXPECT_LE(landed.x, -5 + 7 + 1e-3);
  EXPECT_GE(landed.y, 3 - 2 - 1e-3);
  EXPECT_LE(landed.y, 3 + 3 + 1e-3);
  // Two more seconds on the ground: with nobody to fly to, the droplet gets no parent, does not
  // move and makes no chime.
  RunSeconds(2);
  EXPECT_EQ(d->parent(), nullptr);
  EXPECT_FLOAT_EQ(d->transform().position().x, landed.x);
  EXPECT_EQ(TraceCount("audio.play indextouch"), 0);
}

// The three triggers stand along the road at x = 5, 8 and 12, so one drive meets them in that
// order and each wait begins where the last one ended.
TEST_F(RoadWaterTest, WaterTriggersMarkTheTruckShowTheHouseAndCreak) {
  Load();
  auto* wet = eng::Object::Create("Wet");
  wet->transform().setPosition({5, 1, 0});
  auto* box = wet->AddComponent<eng::BoxCollider2D>();
  box->setIsTrigger(true);
  box->setSize({1, 2});
  wet->AddComponent<WaterStateCollider>();
  eng::Object* house = Place("WaterHouse", {8, 0});
  eng::Object* building = house->FindChild("House");
  auto* post = eng::Object::Create("Post");
  post->transform().setPosition({12, 0.5f, 0});
  post->AddComponent<eng::BoxCollider2D>()->setSize({0.3f, 1});
  post->AddComponent<WaterRotateMuTouMusic>();
  // Checks both sides of the 0.5 s limit: still shown at 0.4 s, hidden at 0.6 s.
  RunSeconds(0.4f);
  EXPECT_TRUE(building->activeSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(building->activeSelf()) << "hidden 0.5 s after it was made";
  Down(900);
  ASSERT_TRUE(StepUntil([&] { return car().IsInWater; }, 4));
  ASSERT_TRUE(StepUntil([&] { return building->activeSelf(); }, 4));
  ASSERT_TRUE(StepUntil([&] { return TraceCount("rotate_down") > 0; }, 4)) << "the truck hit the post";
}

}  // namespace
}  // namespace ft::test
