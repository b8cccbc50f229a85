// The springboard and the props along the road.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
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

// These tests put one prop at a time on or above the test road, drive the truck over it or step
// the time, and read the effect from sounds, components and positions. The springboard tests share
// helpers: Springboard() builds the pit, DriveAt() pushes the truck and notes short-lived states
// in softSeen and skySeen, and Coils() checks how the pieces hang. Time limits are mostly checked
// from both sides, shortly before and shortly after. Several tests wait for a sound or a flag
// first, because the moment of contact depends on the physics.
class PropTest : public MechanismTest {
 protected:
  // A springboard in a pit at 6..9 and the truck coming at vx; true once it was launched.
  eng::SpringJoint2D& Springboard() {
    RoadUntil(6);
    eng::Object* board = Place("SpringBoard", {6, 0});
    // Centred on 16 and 14 wide, this ground begins at 9, which leaves the pit from 6 to 9 for the
    // board.
    Ground({16, 0}, {14, 1});
    Steps(1);
    return *board->FindChild("Board")->GetComponent<eng::SpringJoint2D>();
  }
  // Drives with the truck's own drive off (so its state stays as the board sets it) until
  // the launch; notes what the board and the truck went through.
  void DriveAt(float vx, float seconds, eng::SpringJoint2D& spring) {
    car().setEnabled(false);
    for (int i = 0; i < int(seconds / 0.02f); ++i) {
      // The launch sound is looked for before the velocity is written, so the push ends with the
      // launch and does not disturb the flight.
      if (TraceCount("audio.play spring_boing") > 0) return;
      // Only the cab and the rear are pushed; the wheels are left to roll. Keeping the vertical
      // speed lets the bodies follow the board.
      for (auto* rb : {&cab(), &rear()}) rb->setVelocity({vx, rb->velocity().y});
      Steps(1);
      // The soft setting and the sky state may be gone again by the end of the drive, so they are
      // collected after each step.
      softSeen |= spring.frequency() == SpringBoardEnter::kSoft;
      skySeen |= car().carmovestate == DriveState::SkyRightMove;
    }
  }
  bool softSeen = false, skySeen = false;
  // The coil pieces stand in pairs evenly between the board and the base.
  void Coils() {
    eng::Object* root = world().Find("SpringBoard");
    ASSERT_NE(root, nullptr);
    float board = root->FindChild("Board")->transform().position().y;
    float base = root->FindChild("Base")->transform().position().y;
    // The height is split into three levels, d apart. With the board at 0 and the base at -3, d is
    // 1 and h is 0.5, so the levels lie at -0.25, -1.25 and -2.25. The integer division piece / 2
    // puts pieces 0 and 1 on the first level, 2 and 3 on the second, 4 and 5 on the third.
    const float d = (board - base) / 3, h = d / 2;
    for (int piece = 0; piece < 6; ++piece) {
      for (const char* side : {"LeftCoil", "RightCoil"}) {
        eng::Vec3 at = root->FindChild(side + std::to_string(piece))->transform().position();
        EXPECT_NEAR(at.y, board + 0.25f - h - d * float(piece / 2), 2e-3) << side << piece;
        EXPECT_NEAR(at.x, std::string(side) == "LeftCoil" ? 6.6f : 8.4f, 1e-4) << side << piece;
      }
    }
  }
};

TEST_F(PropTest, ASlowTruckMeetsAStiffBoardAndIsNotLaunched) {
  Load();
  auto& spring = Springboard();
  PutCabAt(3);
  // 2.5 s at 3 units a second reach from 3 to about 10.5, beyond the board's far edge at 9.
  DriveAt(3, 2.5f, spring);
  EXPECT_FLOAT_EQ(spring.frequency(), SpringBoardEnter::kStiff);
  EXPECT_EQ(TraceCount("audio.play spring_boing"), 0);
  EXPECT_FALSE(softSeen);
  EXPECT_FALSE(skySeen);
  EXPECT_GT(cabX(), 9) << "it drove over the board";
  RunSeconds(3);  // the board at rest again
  Coils();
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
  // 26 steps make 0.52 s, one step more than the lock needs, so the check does not hang on the
  // exact border.
  Steps(2);
  EXPECT_FALSE(cab().freezeRotation());
  EXPECT_FALSE(rear().freezeRotation());
  RunSeconds(1);
  EXPECT_FLOAT_EQ(spring.frequency(), SpringBoardEnter::kSettled) << "1 s after the soft board";
  EXPECT_EQ(TraceCount("audio.play spring_boing"), 1) << "one launch per arming";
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
  // The second crack is bracketed: still one sound after 0.5 s, two after 0.7 s.
  RunSeconds(0.5f);
  EXPECT_EQ(TraceCount("audio.play switch_plastic"), 1);
  RunSeconds(0.2f);
  EXPECT_EQ(TraceCount("audio.play switch_plastic"), 2) << "a second crack 0.6 s later";
  Up();
  // Back over it within the 10 s: nothing.
  PutCabAt(3);
  Down(900);
  RunSeconds(3);
  EXPECT_EQ(TraceCount("audio.play switch_plastic"), 2);
  Up();
  ASSERT_TRUE(StepUntil([&] { return wood->armed(); }, 10));
  // The chips are hidden again once the pile is armed, so the next crossing can show them anew.
  EXPECT_FALSE(chips->activeSelf());
  PutCabAt(3);
  Down(900);
  ASSERT_TRUE(StepUntil([&] { return !wood->armed(); }, 4));
  // The count is read right after the pile has fired, before its second crack is due, so it is 3
  // and not 4.
  EXPECT_EQ(TraceCount("audio.play switch_plastic"), 3);
}

TEST_F(PropTest, TheCloudsBandFollowsTheScreensShapeThroughALiveResize) {
  engine().setScreenSize(1024, 768);
  Load();
  auto* move = eng::Object::Create("Cloud")->AddComponent<CloudSmartMove>();
  move->_MoveWidth = 40;
  Steps(1);
  EXPECT_NEAR(move->_MoveWidth, 40, 1e-4f) << "the content's width is for 4:3";
  engine().setScreenSize(2340, 1080);
  // The width given for 4:3 is scaled to the new aspect: 40 / 1.3333 is 30, times 2340 / 1080
  // gives 65. No step runs between the resize and the check, so the change has to happen within
  // setScreenSize itself.
  EXPECT_NEAR(move->_MoveWidth, 40 / (4.f / 3) * (2340.f / 1080), 1e-3f);
  engine().setScreenSize(1024, 768);
  // Coming back to 40 shows that the scaling does not pile up over several resizes.
  EXPECT_NEAR(move->_MoveWidth, 40, 1e-3f);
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
  // A wrap may leave the cloud visible, so it is put one unit behind the left edge again and again
  // until it hides, at most 100 times.
  for (int wraps = 0; wraps < 100 && !move->isHidden(); ++wraps) {
    o->transform().setPosition({cam->transform().position().x - band / 2 - 1, 0, 0});  // fell behind
    Steps(1);
  }
  ASSERT_TRUE(move->isHidden());
  EXPECT_FALSE(sprite->enabled());
  float edge = cam->transform().position().x + band / 2;
  EXPECT_NEAR(o->transform().position().x, edge, 0.02f) << "placed at the right edge (the camera may settle a little)";
  float hiddenAt = o->transform().position().x;
  RunSeconds(2.9f);
  EXPECT_TRUE(move->isHidden());
  EXPECT_EQ(o->transform().position().x, hiddenAt) << "a hidden cloud does not drift";
  // 2.9 s have passed while hidden, and at most about 0.2 s more are allowed, so the cloud must
  // return around the third second.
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
  // The line stands in for the segments' own pictures, so their sprites have to be off or the rope
  // would be drawn twice.
  EXPECT_FALSE(rope->FindChild("Link3")->GetComponent<eng::SpriteRenderer>()->enabled());
  EXPECT_FLOAT_EQ(line->startWidth, 0.09f);
  // A segment gone: the line runs through the others.
  eng::Object::DestroyImmediate(rope->FindChild("Link7"));
  Frames(1);
  EXPECT_EQ(line->positionCount(), 7);
  // The reference turns false once its object is destroyed, which makes it usable after the rope
  // has removed itself; the plain pointer would dangle.
  eng::Ref<eng::Object> alive(rope);
  while (!rope->children().empty()) eng::Object::DestroyImmediate(rope->children().back().get());
  Frames(2);
  EXPECT_FALSE(alive);
}

TEST_F(PropTest, ARopeWithoutWidthIsDrawnHalfAUnitWide) {
  Load();
  auto tpl = std::dynamic_pointer_cast<eng::Template>(engine().resources().Load("Prefabs/Mechanisms/Rope"));
  ASSERT_NE(tpl, nullptr);
  eng::Object* rope = eng::Instantiate(*tpl, {-4, 6, 0});
  // The width is cleared before the first frame, so the rope already finds zero when it sets up
  // its line and falls back to 0.5.
  rope->GetComponent<Rope>()->Width = 0;
  Frames(1);
  EXPECT_FLOAT_EQ(rope->GetComponent<eng::LineRenderer>()->startWidth, 0.5f);
}

TEST_F(PropTest, ARopesFirstSegmentFollowsThePointer) {
  Load();
  eng::Object* rope = Place("Rope", {-4, 6});
  // This component is switched off before the pointer takes over, so that the drag is what moves
  // the first segment here.
  rope->GetComponent<RopeSlefMovementControl>()->setEnabled(false);
  rope->AddComponent<DragRopeWithMouse>();
  Steps(1);
  auto* first = rope->FindChild("Link0")->GetComponent<eng::Rigidbody2D>();
  ASSERT_EQ(first->bodyType(), eng::RigidbodyType2D::Kinematic);
  // The target is chosen in the world and turned into a screen point for the finger, so the test
  // holds for whatever screen size and camera the scene has.
  eng::Vec3 aim = eng::Camera::main()->WorldToScreenPoint({-2, 5, 0});
  engine().PostInput({eng::InputEvent::FingerMove, 0, aim.x, aim.y, {}});
  Steps(5);
  EXPECT_NEAR(first->position().x, -2, 0.05f);
  EXPECT_NEAR(first->position().y, 5, 0.05f);
}

TEST_F(PropTest, SnowPuffsUnderTheWheelsLastASecond) {
  Load();
  eng::Object* drift = Place("SnowDrift", {6, 0});
  Down(900);
  ASSERT_TRUE(StepUntil([&] { return TraceCount("audio.play water_2") > 0; }, 4));
  Up();
  eng::Object* puff = world().Find("SnowPuff");
  ASSERT_NE(puff, nullptr);
  // The puff appears at the drift's own x, not at the wheel that set it off.
  EXPECT_NEAR(puff->transform().position().x, drift->transform().position().x, 1e-4);
  eng::Ref<eng::Object> alive(puff);
  RunSeconds(1.1f);
  EXPECT_FALSE(alive);
}

TEST_F(PropTest, SnowSwitchSetsTheSnowfallAndTintsTheSky) {
  struct Case {
    int isActSelf;
    eng::Color sky;
  };
  const eng::Color untouched{0.5f, 0.5f, 0.5f, 1};
  // The cases cover both values that tint the sky and a third one that must leave it as it was.
  // Each case loads the scene afresh, so it starts with its own truck, sky and switch.
  for (Case c : {Case{1, {0.843f, 0.855f, 0.992f, 1}}, Case{0, {0.843f, 1, 0.973f, 1}}, Case{2, untouched}}) {
    SCOPED_TRACE(c.isActSelf);
    Load();
    auto* sky = eng::Object::Create("Sky");
    auto* skySprite = sky->AddComponent<eng::SpriteRenderer>();
    skySprite->color = untouched;
    auto* snow = eng::Object::Create("Snow");
    auto* particles = snow->AddComponent<eng::ParticleSystem>();
    // Starting from zero makes any positive rate proof that the truck has reached the switch.
    particles->rateOverTime = 0;
    auto* sw = eng::Object::Create("Switch");
    sw->transform().setPosition({6, 0, 0});
    auto* box = sw->AddComponent<eng::BoxCollider2D>();
    box->setIsTrigger(true);
    box->setSize({0.6f, 4});
    // The offset lifts the 4 high box by half its height, so the trigger stands on the road from 0
    // to 4 and the truck cannot pass over or under it.
    box->setOffset({0, 2});
    auto* change = sw->AddComponent<StopSnowOrStart>();
    change->minMax = {30, 60};
    change->snowObject = snow;
    change->mainSky = sky;
    change->isActSelf = c.isActSelf;
    Down(900);
    ASSERT_TRUE(StepUntil([&] { return particles->rateOverTime > 0; }, 4));
    EXPECT_GE(particles->rateOverTime, 30);
    EXPECT_LE(particles->rateOverTime, 60);
    // The colour is compared after 2.2 s and not at once, which leaves the tint time to finish.
    RunSeconds(2.2f);
    EXPECT_NEAR(skySprite->color.r, c.sky.r, 1e-3);
    EXPECT_NEAR(skySprite->color.g, c.sky.g, 1e-3);
    EXPECT_NEAR(skySprite->color.b, c.sky.b, 1e-3);
  }
}

TEST_F(PropTest, ARowOfCloudsDriftsRightAndWrapsBetweenItsBorders) {
  Load();
  auto* row = eng::Object::Create("Clouds");
  row->transform().setPosition({0, 5, 0});
  auto* a = eng::Object::Create("A", row);
  auto* b = eng::Object::Create("B", row);
  a->transform().setLocalPosition({2, 1, 0});
  // 10.01 is just past the right border, so the very first step has to wrap this cloud.
  b->transform().setLocalPosition({10.01f, 2, 0});
  auto* move = row->AddComponent<CloudMove>();
  move->Clouds = {a, b};
  move->LeftBorder = -10;
  move->RightBorder = 10;
  Steps(1);
  EXPECT_NEAR(a->transform().localPosition().x, 2 + 0.5f * 0.02f, 1e-5);
  // The wrap and the drift happen in the same step: from 10.01 to the border at -10, then 0.5 *
  // 0.02 further, which gives -9.99.
  EXPECT_NEAR(b->transform().localPosition().x, -10 + 0.5f * 0.02f, 1e-5) << "wrapped to the left border";
  EXPECT_FLOAT_EQ(b->transform().localPosition().y, 2);
}

TEST_F(PropTest, LayerAidWritesTheFirstSevenBits) {
  Load();
  eng::Log::SetEnabled(true);  // the release model switched it off after start-up
  auto* o = eng::Object::Create("Aid");
  // Bits 0, 2 and 6 are set. The printed layers count from one, so layers 1, 3 and 7 have to read
  // True.
  o->AddComponent<MyWdsCompoment>()->layer = 0b1000101;
  Steps(1);
  for (const char* line : {"Layer1True", "Layer2False", "Layer3True", "Layer4False", "Layer7True"})
    EXPECT_TRUE(log_->Contains(line)) << line;
}

}  // namespace
}  // namespace ft::test
