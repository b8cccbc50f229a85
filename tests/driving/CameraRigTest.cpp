// The camera rig on the test road and the general smooth follow.
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "src/driving/CameraFollow.h"
#include "src/driving/FollowTarget.h"
#include "tests/driving/DrivingFixture.h"

namespace ft::test {
namespace {

TEST_F(DrivingTest, RigKeepsItsOffsetToTheTruck) {
  LoadRoad();
  FollowTarget* rig = FollowTarget::Find();
  ASSERT_NE(rig, nullptr);
  EXPECT_TRUE(rig->isFollowing);
  EXPECT_EQ(rig->Targets.get(), car().gameObject());
  EXPECT_FLOAT_EQ(rig->savedMaxSpeed, 8) << "the template's MaxSpeed";
  Down(824);
  RunSeconds(2);
  // Measured after two seconds of driving, so a rig that was merely placed right at load but lags
  // behind the moving truck fails.
  eng::Vec3 offset = rig->transform().position() - car().transform().position();
  EXPECT_NEAR(offset.x, rig->followOffset.x, 1e-3f);
  EXPECT_NEAR(offset.y, rig->followOffset.y, 1e-3f);
}

TEST_F(DrivingTest, RigPinnedAtTheLeftBorderSlowsTheTruck) {
  LoadRoad();
  FollowTarget* rig = FollowTarget::Find();
  ASSERT_NE(rig, nullptr);
  ASSERT_FALSE(rig->IsBeLeft);
  // A finger on the left side drives the truck left until the rig meets its border. There the rig
  // stops, and the truck's limit drops from 8 to 5.
  Down(100);
  RunSeconds(3);
  EXPECT_TRUE(rig->IsBeLeft);
  EXPECT_FLOAT_EQ(rig->transform().position().x, rig->LeftBorder);
  EXPECT_FLOAT_EQ(car().MaxSpeed, 5);
  Up();
  // Back to the right (the line now runs through the truck) until the rig leaves the border.
  Down(1000);
  // At 60 frames a second this waits five seconds at most. The extra frame after it gives the rig
  // one more turn before MaxSpeed is read.
  for (int i = 0; i < 300 && rig->transform().position().x <= rig->LeftBorder; ++i) Frames(1);
  Frames(1);
  EXPECT_GT(rig->transform().position().x, rig->LeftBorder);
  EXPECT_FLOAT_EQ(car().MaxSpeed, 8);
  EXPECT_TRUE(rig->IsBeLeft) << "never cleared";
}

TEST_F(DrivingTest, TruckSpawnedAfterTheRigStartedKeepsItsSpeedLimit) {
  LoadRoad();
  FollowTarget* rig = FollowTarget::Find();
  eng::Vec3 at = truckRoot().transform().position();
  eng::Object::DestroyImmediate(&truckRoot());
  // A value other than the template's 8 is needed here, or the last check could not tell which of
  // the two limits the new truck ended up with.
  rig->savedMaxSpeed = 6;  // as the rig stood before any truck
  auto tpl = std::dynamic_pointer_cast<eng::Template>(engine().resources().Load("Prefabs/Trucks/RedFireCar"));
  ASSERT_NE(tpl, nullptr);
  eng::Instantiate(*tpl, at);
  ASSERT_NE(CarMove::_instacne.get(), nullptr);
  // The test sets no target itself: the rig has to find the new truck on its own.
  ASSERT_EQ(rig->Targets.get(), car().gameObject());
  Down(824);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(car().MaxSpeed, 8) << "the template's limit, not the rig's 6";
}

TEST_F(DrivingTest, CameraFollowEasesEachAxisAtItsOwnRate) {
  auto* target = eng::Object::Create("Target");
  target->transform().setPosition({30, 20, 0});
  auto* camObj = eng::Object::Create("Follow Camera");
  camObj->transform().setPosition({0, 0, -10});
  auto* follow = camObj->AddComponent<CameraFollow>();
  follow->_Target = eng::Ref<eng::Object>(target);
  follow->_XSmooth = 4;     // there after a quarter second
  follow->_YSmooth = 0.5f;  // after two seconds
  while (eng::Time::time() < 0.3) Frames(1);
  EXPECT_FLOAT_EQ(camObj->transform().position().x, 30);
  // At 0.3 s x has had its quarter second, but y is 0.3 s into its two, so it must still be short
  // of 20.
  EXPECT_LT(camObj->transform().position().y, 19.9f);
  while (eng::Time::time() < 2.05) Frames(1);
  EXPECT_FLOAT_EQ(camObj->transform().position().y, 20);
}

TEST_F(DrivingTest, AnOldTruckGoingLeavesTheLiveOne) {
  LoadRoad();
  eng::Object* old = &truckRoot();
  auto tpl = std::dynamic_pointer_cast<eng::Template>(engine().resources().Load("Prefabs/Trucks/PinkFireCar"));
  ASSERT_NE(tpl, nullptr);
  // The new truck appears while the old one still lives, so for a moment there are two and the
  // shared pointer already names the newer. The old one's teardown must not clear a pointer that
  // is no longer its own.
  eng::Instantiate(*tpl, old->transform().position() + eng::Vec3{5, 0, 0});
  CarMove* live = CarMove::_instacne.get();
  ASSERT_EQ(live->carType, TruckColor::PinkCar);
  eng::Object::DestroyImmediate(old);
  EXPECT_EQ(CarMove::_instacne.get(), live);
}

struct FollowCase {
  const char* what;
  int screenW, screenH;
  eng::Vec2 minBox, maxBox;
  eng::Vec2 expected;   // camera x, y one second after the start (target at 30, 20; offsets 1, 2)
  bool easesIn = true;  // false where the box holds the camera from the first frame
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.what; }

class CameraFollowTest : public DrivingTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraFollowTest, FollowsAndClamps) {
  const FollowCase& c = GetParam();
  engine().setScreenSize(c.screenW, c.screenH);
  auto* target = eng::Object::Create("Target");
  target->transform().setPosition({30, 20, 0});
  auto* camObj = eng::Object::Create("Follow Camera");
  camObj->transform().setPosition({0, 0, -10});
  camObj->SetActive(false);  // fields first: the box is widened when it wakes
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = 4;
  auto* follow = camObj->AddComponent<CameraFollow>();
  follow->_Target = eng::Ref<eng::Object>(target);
  follow->_XOffset = 1;
  follow->_YOffset = 2;
  follow->_MinXAndY = c.minBox;
  follow->_MaxXAndY = c.maxBox;
  camObj->SetActive(true);
  Frames(1);
  float earlyX = camObj->transform().position().x;
  // x starts at 0, so after one frame an easing camera lies strictly between 0 and its goal. A box
  // whose lower edge is at 40 puts it on the goal at once, which is why easesIn skips this.
  if (c.easesIn) {
    EXPECT_GT(earlyX, 0);
    EXPECT_LT(earlyX, c.expected.x) << "eases in over the first second";
  }
  RunSeconds(1.05f);
  EXPECT_NEAR(camObj->transform().position().x, c.expected.x, 1e-3f);
  EXPECT_NEAR(camObj->transform().position().y, c.expected.y, 1e-3f);
  EXPECT_FLOAT_EQ(camObj->transform().position().z, -10);
}

TEST_F(DrivingTest, TheFollowBoxRefitsWhenTheWindowIsResizedLive) {
  engine().setScreenSize(1024, 768);
  auto* target = eng::Object::Create("Target");
  // The target lies far right of the box, so the camera comes to rest on the upper x limit and its
  // position shows that limit directly.
  target->transform().setPosition({30, -20, 0});
  auto* camObj = eng::Object::Create("Follow Camera");
  camObj->SetActive(false);
  camObj->AddComponent<eng::Camera>()->orthographicSize = 4;
  auto* follow = camObj->AddComponent<CameraFollow>();
  follow->_Target = eng::Ref<eng::Object>(target);
  follow->_MinXAndY = {-5, -5};
  follow->_MaxXAndY = {12, 9};
  camObj->SetActive(true);
  // 2:1 moves the x limits in by (2 - 4/3) x 4; 4:3 again puts them back.
  const std::pair<int, float> steps[] = {{1536, 12 - 8.f / 3}, {1024, 12}, {1536, 12 - 8.f / 3}};
  // The third step repeats the first: the upper limit must be 9.33 again, so shifts from earlier
  // sizes must not pile up. The lower limit moves in by the same 2.67, from -5 to -2.33.
  for (auto [width, maxX] : steps) {
    SCOPED_TRACE(width);
    engine().setScreenSize(width, 768);
    RunSeconds(1.05f);
    EXPECT_NEAR(follow->_MaxXAndY.x, maxX, 1e-4f);
    EXPECT_NEAR(follow->_MinXAndY.x, -5 + (12 - maxX), 1e-4f);
    EXPECT_NEAR(camObj->transform().position().x, maxX, 1e-3f);
  }
}

// Expected spots come from the target plus offsets, (31, 22), clamped to the box: to (12, 9) when
// it lies beyond the upper corner, to (40, 25) when it lies below the lower one. A wide screen
// shifts x alone, so 40 becomes 42.67 while y stays 25.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CameraFollowTest,
    ::testing::Values(
        FollowCase{"NoBoxNeverClamps", 1024, 768, {0, 0}, {0, 0}, {31, 22}},
        FollowCase{"ReferenceAspectKeepsTheBox", 1024, 768, {-5, -5}, {12, 9}, {12, 9}},
        // 2:1 is 2/3 wider than 4:3: x limits move in by (2 - 4/3) x 4.
        FollowCase{"WideScreenNarrowsTheXLimits", 1536, 768, {-5, -5}, {12, 9}, {12 - 8.f / 3, 9}},
        FollowCase{"TargetBelowTheBoxRestsOnItsLowerEdges", 1024, 768, {40, 25}, {60, 40}, {40, 25}, false},
        FollowCase{"WideScreenWidensTheLowerLimit", 1536, 768, {40, 25}, {60, 40}, {40 + 8.f / 3, 25}, false},
        // Only one corner set still switches clamping on; the other corner is then the origin.
        FollowCase{"OnlyALowerCornerClampsToTheOrigin", 1024, 768, {-5, -5}, {0, 0}, {0, 0}, false}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace ft::test
