// The loading screen's truck drives the road once and waits at its end.
#include <gtest/gtest.h>

#include "src/core/LoadingRoad.h"
#include "tests/game/GameFixture.h"

namespace ft::test {
namespace {

class LoadingRoadTest : public GameTest {};

TEST_F(LoadingRoadTest, TheTruckDrivesToTheEndOnceAndNeverJumpsBack) {
  eng::Object* road = eng::Object::Create("Road");
  eng::Object* truck = eng::Object::Create("Truck", road);
  auto* r = road->AddComponent<LoadingRoad>();
  r->truck = eng::Ref<eng::Object>(truck);
  r->fromX = -260, r->toX = 260, r->secondsPerTrip = 1.3f;
  float last = -1e9f;
  for (int f = 0; f < 60 * 4; ++f) {  // far longer than a trip
    Frames(1);
    float x = truck->transform().localPosition().x;
    ASSERT_GE(x, last) << "frame " << f << ": the truck went back";
    last = x;
  }
  EXPECT_FLOAT_EQ(last, 260) << "it waits at the end of the road";
}

}  // namespace
}  // namespace ft::test
