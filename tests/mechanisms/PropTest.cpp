// The springboard and the props along the road.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "src/mechanisms/Clouds.h"
#include "src/mechanisms/RoadsideProps.h"
#include "src/mechanisms/Rope.h"
#include "src/mechanisms/SpringBoard.h"
#include "src/mechanisms/TuningAids.h"
#include "tests/mechanisms/MechanismFixture.h"

namespace ft::test {
namespace {

class PropTest : public MechanismTest {
 protected:
  // A springboard in a pit at 6..9 and the truck coming at vx; true once it was launched.
  eng::SpringJoint2D& Springboard() {
    RoadUntil(6);
    eng::Object* board = Place("SpringBoard", {6, 0});
    Ground({16, 0}, {14, 1});
    Steps(1);
    return *board->FindChild("Board")->GetComponent<eng::SpringJoint2D>();
  }
  // Drives with the truck's own drive off (so its state stays as the board sets it) until
  // the launch; notes what the board and the truck went through.
  void DriveAt(float vx, float seconds, eng::SpringJoint2D& spring) {
    car().setEnabled(false);
    for (int i = 0; i < int(seconds / 0.02f); ++i) {
      if (TraceCount("audio.play spring_boing") > 0) return;
      for (auto* rb : {&cab(), &rear()}) rb->setVelocity({vx, rb->velocity().y});
      Steps(1);
      softSeen |= spring.frequency() == SpringBoardEnter::kSoft;
      skySeen |= car().carmovestate == DriveState::SkyRightMove;
    }
  }
  bool softSeen = false, skySeen = false;
};

TEST_F(PropTest, ASlowTruckMeetsAStiffBoardAndIsNotLaunched) {
  Load();
  auto& spring = Springboard();
  PutCabAt(3);
  DriveAt(3, 2.5f, spring);
  EXPECT_FLOAT_EQ(spring.frequency(), SpringBoardEnter::kStiff);
  EXPECT_EQ(TraceCount("audio.play spring_boing"), 0);
  EXPECT_FALSE(softSeen);
  EXPECT_FALSE(skySeen);
  EXPECT_GT(cabX(), 9) << "it drove over the board";
}

TEST_F(PropTest, AFastTruckMeetsASoftBoardIsLaunchedAndHasItsRotationLockedForHalfASecond) {
  Load();
  auto& spring = Springboard();
  PutCabAt(2);
  DriveAt(5, 2, spring);
  ASSERT_EQ(TraceCount("audio.play spring_boing"), 1);
  EXPECT_TRUE(softSeen);
  EXPECT_TRUE(skySeen);
  EXPECT_FLOAT_EQ(spring.frequency(), SpringBoardEnter::kLaunch);
  EXPECT_GT(cab().velocity().y, 2) << "the launch impulse";
  // Locked now; 24 more steps make 0.48 s, the 25th 0.5 s.
  EXPECT_TRUE(cab().freezeRotation());
  EXPECT_TRUE(rear().freezeRotation());
  Steps(24);
  EXPECT_TRUE(cab().freezeRotation());
  Steps(2);
  EXPECT_FALSE(cab().freezeRotation());
  EXPECT_FALSE(rear().freezeRotation());
  RunSeconds(1);
  EXPECT_FLOAT_EQ(spring.frequency(), SpringBoardEnter::kSettled) << "1 s after the soft board";
}

TEST_F(PropTest, WoodSplintersUnderTheFrontWheelAndOnlyAgainTenSecondsLater) {
  Load();
  eng::Object* pile = Place("WoodPile", {6, 0});
  auto* wood = pile->GetComponent<woodPar>();
  eng::Object* chips = pile->FindChild("Chips0");
  Down(900);
  ASSERT_TRUE(StepUntil([&] { return !wood->armed(); }, 4));
  EXPECT_TRUE(chips->activeSelf());
  EXPECT_EQ(TraceCount("audio.play switch_plastic"), 1);
  RunSeconds(0.7f);
  EXPECT_EQ(TraceCount("audio.play switch_plastic"), 2) << "a second crack 0.6 s later";
  Up();
  // Back over it within the 10 s: nothing.
  PutCabAt(3);
  Down(900);
  RunSeconds(3);
  EXPECT_EQ(TraceCount("audio.play switch_plastic"), 2);
  Up();
  ASSERT_TRUE(StepUntil([&] { return wood->armed(); }, 10));
  EXPECT_FALSE(chips->activeSelf());
  PutCabAt(3);
  Down(900);
  ASSERT_TRUE(StepUntil([&] { return !wood->armed(); }, 4));
  EXPECT_EQ(TraceCount("audio.play switch_plastic"), 3);
}

TEST_F(PropTest, ACloudThatHidesAtTheBandsEdgeShowsAgainThereThreeSecondsLater) {
  Load();
  auto* o = eng::Object::Create("Cloud");
  auto* sprite = o->AddComponent<eng::SpriteRenderer>();
  auto* move = o->AddComponent<CloudSmartMove>();
  move->_MoveWidth = 40;
  Steps(1);
  eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  const float band = 40 / 1.3333334f * cam->aspect();
  for (int wraps = 0; wraps < 100 && !move->isHidden(); ++wraps) {
    o->transform().setPosition({cam->transform().position().x - band / 2 - 1, 0, 0});  // fell behind
    Steps(1);
  }
  ASSERT_TRUE(move->isHidden());
  EXPECT_FALSE(sprite->enabled());
  float edge = cam->transform().position().x + band / 2;
  EXPECT_NEAR(o->transform().position().x, edge, 1e-3) << "placed at the right edge";
  RunSeconds(2.9f);
  EXPECT_TRUE(move->isHidden());
  EXPECT_NEAR(o->transform().position().x, edge, 1e-3) << "a hidden cloud does not drift";
  ASSERT_TRUE(StepUntil([&] { return !move->isHidden(); }, 0.2f));
  EXPECT_TRUE(sprite->enabled());
  EXPECT_NEAR(o->transform().position().x, cam->transform().position().x + band / 2, 0.05f);
  float s = o->transform().localScale().x;
  EXPECT_GE(s, 0.8f);
  EXPECT_LE(s, 1.2f);
}

TEST_F(PropTest, ARopeDrawsThroughItsSegmentsAndRemovesItselfWithoutThem) {
  Load();
  eng::Object* rope = Place("Rope", {6, 6});
  Steps(5);
  auto* line = rope->GetComponent<eng::LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->positionCount(), 8);
  for (int i = 0; i < 8; ++i) {
    eng::Vec3 at = rope->FindChild("Link" + std::to_string(i))->transform().position();
    EXPECT_NEAR(line->positions[std::size_t(i)].x, at.x, 1e-4) << i;
    EXPECT_NEAR(line->positions[std::size_t(i)].y, at.y, 1e-4) << i;
  }
  EXPECT_FALSE(rope->FindChild("Link3")->GetComponent<eng::SpriteRenderer>()->enabled());
  eng::Ref<eng::Object> alive(rope);
  while (!rope->children().empty()) eng::Object::DestroyImmediate(rope->children().back().get());
  Frames(2);
  EXPECT_FALSE(alive);
}

TEST_F(PropTest, SnowSwitchSetsTheSnowfallAndTintsTheSky) {
  Load();
  auto* sky = eng::Object::Create("Sky");
  auto* skySprite = sky->AddComponent<eng::SpriteRenderer>();
  auto* snow = eng::Object::Create("Snow");
  auto* particles = snow->AddComponent<eng::ParticleSystem>();
  particles->rateOverTime = 0;
  auto* sw = eng::Object::Create("Switch");
  sw->transform().setPosition({6, 0, 0});
  auto* box = sw->AddComponent<eng::BoxCollider2D>();
  box->setIsTrigger(true);
  box->setSize({0.6f, 4});
  box->setOffset({0, 2});
  auto* change = sw->AddComponent<StopSnowOrStart>();
  change->minMax = {30, 60};
  change->snowObject = snow;
  change->mainSky = sky;
  change->isActSelf = 0;
  Down(900);
  ASSERT_TRUE(StepUntil([&] { return particles->rateOverTime > 0; }, 4));
  EXPECT_GE(particles->rateOverTime, 30);
  EXPECT_LE(particles->rateOverTime, 60);
  RunSeconds(2.2f);
  EXPECT_NEAR(skySprite->color.g, 1, 1e-3);
  EXPECT_NEAR(skySprite->color.b, 0.973f, 1e-3);
}

TEST_F(PropTest, LayerAidWritesTheFirstSevenBits) {
  Load();
  eng::Log::SetEnabled(true);  // the release model switched it off after start-up
  auto* o = eng::Object::Create("Aid");
  o->AddComponent<MyWdsCompoment>()->layer = 0b1000101;
  Steps(1);
  for (const char* line : {"Layer1True", "Layer2False", "Layer3True", "Layer4False", "Layer7True"})
    EXPECT_TRUE(log_->Contains(line)) << line;
}

}  // namespace
}  // namespace ft::test
