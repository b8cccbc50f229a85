// The bot: it drives right, backs up when the truck is stuck, drives on once it can and
// takes the water after the tour.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "src/autoplay/AutoPlayer.h"
#include "src/driving/CarMove.h"
#include "tests/firefighting/FireFixture.h"

namespace ft::test {
namespace {

TEST_F(FireTest, TheBotBacksUpWhenStuckAndDrivesOnToTheFire) {
  LoadFireTest(TruckColor::OrangeCar);
  eng::Object* wall = world().CreateObject("test wall");
  wall->transform().setPosition({4.5f, 0, 0});
  wall->AddComponent<eng::BoxCollider2D>()->setSize({0.4f, 6});
  auto& bot = engine().StartService<AutoPlayer>();
  eng::Transform& truck = CarMove::_instacne->transform();
  float stuckAt = -1e9f, backedTo = 1e9f;
  for (int i = 0; i < 60 * (bot.stuckSeconds + 5); ++i) {
    Frames(1);
    if (bot.doing() == "no progress; backing up to try again") stuckAt = std::max(stuckAt, truck.position().x);
    if (stuckAt > -1e9f) backedTo = std::min(backedTo, truck.position().x);
  }
  ASSERT_GT(stuckAt, 0) << "the bot never noticed the truck was stuck";
  EXPECT_LT(backedTo, stuckAt - 0.3f) << "it backs up";
  eng::Object::Destroy(wall);
  RunSeconds(12);
  EXPECT_EQ(TraceCount("audio.play car_brake"), 1) << "the truck reached the fire";
  EXPECT_EQ(bot.doing().rfind("spraying at the fire \"Fire", 0), 0u) << "after the tour the bot takes the water";
}

}  // namespace
}  // namespace ft::test
