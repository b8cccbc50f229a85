// The scene triggers that steer the truck without a finger.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "src/driving/DriveTriggers.h"
#include "src/driving/FinishLine.h"
#include "src/screens/UIAnchor.h"
#include "tests/driving/DrivingFixture.h"

namespace ft::test {
namespace {

// A box trigger of the given size, with the behaviour under test put on last, when its collider is
// in place.
template <class T>
eng::Object* Zone(const char* name, eng::Vec2 at, eng::Vec2 size) {
  auto* o = eng::Object::Create(name);
  o->transform().setPosition({at.x, at.y, 0});
  auto* box = o->AddComponent<eng::BoxCollider2D>();
  box->setIsTrigger(true);
  box->setSize(size);
  o->AddComponent<T>();
  return o;
}

// Lets the wheels turn freely, with no brake.
void Roll(CarMove& car) {
  for (auto& w : car.Wheels) {
    w->setFreezeRotation(false);
    w->setAngularDrag(0);
  }
  car.carmovestate = DriveState::Idel;
}

TEST_F(DrivingTest, BoostWhileRollingBackwardsPushesFurtherBack) {
  LoadRoad();
  Roll(car());
  SetTruckVelocity({-2, 0});
  // Wheels rolling without slip turn at v / r: 2 / 0.3 = 6.67 rad/s, about 382 degrees a second.
  // Positive is counterclockwise, which is rolling left.
  for (auto& w : car().Wheels) w->setAngularVelocity(2 / 0.3f * 57.2958f);
  float rearWheelX = car().BhWheel->transform().position().x;
  // Half a unit behind the rear wheel, so the truck rolls into it within the 50 steps, one second,
  // that the loop allows.
  Zone<AddSpeedCollider>("Boost", {rearWheelX - 0.5f, 0.3f}, {0.1f, 0.6f});
  bool boosted = false;
  for (int i = 0; i < 50 && !boosted; ++i) {
    Steps(1);
    boosted = cab().velocity().x < -4;
  }
  ASSERT_TRUE(boosted);
  EXPECT_NEAR(cab().velocity().x, -5, 0.2f);
  EXPECT_NEAR(rear().velocity().x, -5, 0.2f);
}

TEST_F(DrivingTest, BoostAtAStandstillPushesForward) {
  LoadRoad();
  float frontWheelX = car().BeWheel->transform().position().x;
  // The zone already covers the front wheel, so the first step makes contact. From rest the boost
  // of 3 goes forward; rolling at -2 it went back, to -5.
  Zone<AddSpeedCollider>("Boost", {frontWheelX, 0.3f}, {0.2f, 0.6f});
  Steps(1);
  EXPECT_NEAR(cab().velocity().x, 3, 0.2f);
  EXPECT_NEAR(rear().velocity().x, 3, 0.2f);
}

TEST_F(DrivingTest, TriggersIgnoreWhatIsNotTheTruck) {
  LoadRoad();
  // A ball dropped on the guide trigger and another thrown at the left border.
  auto ball = [](eng::Vec2 at, eng::Vec2 v) {
    auto* o = eng::Object::Create("Ball");
    o->transform().setPosition({at.x, at.y, 0});
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    o->AddComponent<eng::CircleCollider2D>()->setRadius(0.2f);
    rb->setVelocity(v);
    return o;
  };
  eng::Object* guideZone = engine().world().Find("Guide Trigger");
  eng::Object* leftWall = engine().world().Find("LeftBorder");
  eng::Object* finish = engine().world().Find("Finish");
  // Two balls fall from one unit above their triggers; the other flies at the left border from a
  // unit to its right.
  ball(guideZone->transform().position().xy() + eng::Vec2{0, 1}, {0, 0});
  ball(leftWall->transform().position().xy() + eng::Vec2{1, 0.5f}, {-6, 0});
  ball(finish->transform().position().xy() + eng::Vec2{0, 1}, {0, 0});
  RunSeconds(1);
  EXPECT_FALSE(guideZone->GetComponent<GuideButtonTrigger>()->fired);
  EXPECT_FALSE(finish->GetComponent<FinishLine>()->reached) << "only the cab finishes";
  EXPECT_EQ(car().carmovestate, DriveState::Idel) << "the left border brakes only the truck";
}

TEST_F(DrivingTest, RightBorderOpensExactlyOneSecondAfterContact) {
  LoadRoad();
  auto* wall = eng::Object::Create("Wall");
  wall->transform().setPosition({-30, 5, 0});
  auto* box = wall->AddComponent<eng::BoxCollider2D>();
  box->setSize({0.4f, 2});
  wall->AddComponent<RightBorder>();
  auto* crate = eng::Object::Create("Crate");
  // Half widths of 0.2 and 0.1 add up to the 0.3 between the centres, so the crate starts right at
  // the wall's face and soon loses its speed. With no gravity it stays at that height.
  crate->transform().setPosition({-29.7f, 5, 0});
  auto* rb = crate->AddComponent<eng::Rigidbody2D>();
  rb->setGravityScale(0);
  crate->AddComponent<eng::BoxCollider2D>()->setSize({0.2f, 0.2f});
  rb->setVelocity({-2, 0});
  int touchedAt = -1;
  for (int step = 0; step < 100 && !box->isTrigger(); ++step) {
    Steps(1);
    // Contact is noticed by the crate losing its speed of 2, and the first such step is kept, as
    // the second runs from the first touch. The 0.03 s of slack is one and a half steps.
    if (touchedAt < 0 && rb->velocity().x > -1.9f) touchedAt = step;
    if (box->isTrigger()) {
      ASSERT_GE(touchedAt, 0);
      EXPECT_NEAR((step - touchedAt) * 0.02f, 1, 0.03f);
    }
  }
  EXPECT_TRUE(box->isTrigger());
}

TEST_F(DrivingTest, AutoDriveTakesOnlyTheCab) {
  LoadRoad();
  // Over the rear body only.
  eng::Vec2 rearAt = car().CarBehind->transform().position().xy();
  eng::Object* zone = Zone<RightAutoMove>("AutoDrive", {rearAt.x - 0.5f, rearAt.y + 0.25f}, {0.2f, 0.2f});
  Steps(3);
  EXPECT_EQ(car().carmovestate, DriveState::Idel);
  // Now over the cab.
  eng::Vec2 cabAt = car().Carbody->transform().position().xy();
  // The first zone goes before the second comes, so a takeover can come from the cab's contact
  // alone.
  eng::Object::DestroyImmediate(zone);
  Roll(car());  // as if it had been driving: the wheels turn
  Zone<RightAutoMove>("AutoDrive", {cabAt.x, cabAt.y + 0.25f}, {0.2f, 0.2f});
  bool taken = false;
  for (int i = 0; i < 5 && !taken; ++i) {
    Steps(1);
    taken = car().carmovestate == DriveState::AutoRightMove;
  }
  ASSERT_TRUE(taken);
  EXPECT_GT(cab().velocity().x, 6) << "set to MaxSpeed on entry";
  // 200 is on the side that would steer left; auto-drive has to hold its state and speed against
  // it.
  Down(200);
  RunSeconds(1);
  EXPECT_EQ(car().carmovestate, DriveState::AutoRightMove) << "fingers are ignored";
  EXPECT_NEAR(cab().velocity().x, car().MaxSpeed, 1);
}

TEST_F(DrivingTest, LeftBorderBrakesTheTruck) {
  LoadRoad();
  Down(100);
  RunSeconds(3);
  EXPECT_EQ(car().carmovestate, DriveState::DrafCar) << "the truck ran into the left border";
  EXPECT_NEAR(cab().velocity().x, 0, 0.5f);
}

TEST_F(DrivingTest, RightBorderOpensASecondAfterTheFirstBump) {
  LoadRoad();
  eng::Object* wall = engine().world().Find("RightBorder");
  ASSERT_NE(wall, nullptr);
  auto* box = wall->GetComponent<eng::BoxCollider2D>();
  Down(824);
  float wallX = wall->transform().position().x;
  bool stopped = false;
  for (int i = 0; i < 60 * 15 && !stopped; ++i) {
    Frames(1);
    // The cab is within 2.5 of the wall while the box is still solid: this catches the truck held
    // by it, before the wall opens.
    stopped = car().Carbody->transform().position().x > wallX - 2.5f && !box->isTrigger();
  }
  ASSERT_TRUE(stopped) << "the truck reached the wall";
  // The finger stays down throughout. 1.3 s covers the one-second delay from the bump, and the 1.5
  // s after it lets the truck drive through the opened wall.
  RunSeconds(1.3f);
  EXPECT_TRUE(box->isTrigger());
  RunSeconds(1.5f);
  EXPECT_GT(car().Carbody->transform().position().x, wallX + 1) << "the truck drove through";
}

TEST_F(DrivingTest, GuideButtonFadesWhenTheTruckArrives) {
  LoadRoad();
  eng::Object* trigger = engine().world().Find("Guide Trigger");
  ASSERT_NE(trigger, nullptr);
  auto* guide = trigger->GetComponent<GuideButtonTrigger>();
  ASSERT_FALSE(guide->fired);
  auto* widget = guide->_GuideButton->GetComponent<eng::UIWidget>();
  ASSERT_NE(widget, nullptr);
  Down(824);
  for (int i = 0; i < 60 * 3 && !guide->fired; ++i) Frames(1);
  ASSERT_TRUE(guide->fired);
  // The fade lasts half a second: at 0.25 s alpha is about 0.5, and at 0.25 + 0.35 = 0.6 s it is
  // over and has to rest at 0.
  RunSeconds(0.25f);
  EXPECT_NEAR(widget->alpha(), 0.5f, 0.15f) << "half way through its half second";
  RunSeconds(0.35f);
  EXPECT_NEAR(widget->alpha(), 0, 1e-3f);
}

class WideScreenTest : public DrivingTest {
 protected:
  // Where the hint stands beside the truck, in UI pixels, on a screen of w x h.
  eng::Vec2 HintBesideTheTruck(int w, int h) {
    // The size is set before the road loads, so the layout is built for that screen. The gap is
    // returned in UI pixels, which makes screens of different resolution comparable.
    engine().setScreenSize(w, h);
    LoadRoad(TruckColor::BlueCar, 0.2f);
    auto* hint = engine().world().Find("Guide Trigger")->GetComponent<GuideButtonTrigger>()->_GuideButton.get();
    auto* root = eng::UIRoot::Find();
    eng::Vec3 truck = eng::Camera::main()->WorldToScreenPoint(car().transform().position());
    return root->UIPosition(*hint) - root->ScreenToUI(truck.xy());
  }
};

TEST_F(WideScreenTest, WideScreenKeepsTheHintWhereFourThreeShowsIt) {
  eng::Vec2 narrow = HintBesideTheTruck(1024, 768);
  ASSERT_GT(narrow.Length(), 200) << "at 4:3 the hint stands clear of the truck";
  for (auto [w, h] : {std::pair{2340, 1080}, std::pair{2400, 1080}}) {
    eng::Vec2 wide = HintBesideTheTruck(w, h);
    // Only the small nudge of the wide-screen rule, in UI pixels.
    EXPECT_NEAR(wide.x - narrow.x, -3, 0.5f) << w << " x " << h;
    EXPECT_NEAR(wide.y - narrow.y, 2.5f, 0.5f) << w << " x " << h;
  }
}

TEST_F(WideScreenTest, TheHintsNudgeFollowsALiveResize) {
  engine().setScreenSize(1024, 768);
  LoadRoad(TruckColor::BlueCar, 0.2f);
  eng::Transform& hint =
      engine().world().Find("Guide Trigger")->GetComponent<GuideButtonTrigger>()->_GuideButton->transform();
  eng::Vec3 narrow = hint.localPosition();
  engine().setScreenSize(2340, 1080);
  // The inner parentheses keep the commas in the braces from splitting the macro's arguments. The
  // shift is counted from the 4:3 spot, and going back must restore that spot without a remainder.
  EXPECT_EQ(hint.localPosition(), (narrow + eng::Vec3{-3, 2.5f, 0}));
  engine().setScreenSize(1024, 768);
  EXPECT_EQ(hint.localPosition(), narrow);
}

TEST_F(WideScreenTest, HomeButtonSitsInTheCornerAndGoesToTheTitle) {
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{2340, 1080}}) {
    engine().setScreenSize(w, h);
    LoadRoad(TruckColor::BlueCar, 1.1f);  // the corner button takes touches after a second
    auto* root = eng::UIRoot::Find();
    eng::Object* button = engine().world().Find("UI Root/Home/Button");
    ASSERT_NE(button, nullptr) << "the front end's corner button";
    // Its picture sits 57 virtual pixels in from its anchor (50 more on screens wider than
    // 2:1), and the anchor keeps the template's small margin from the screen's edge.
    eng::Vec2 margin = engine().world().Find("UI Root/Home")->GetComponent<UIAnchor>()->offset;
    eng::Vec2 picture = root->UIToScreen(root->UIPosition(*button) + eng::Vec2{57, -57});
    // 1024 / 768 is 1.33 and takes 57; 2340 / 1080 is 2.17, over 2, and takes 107. UI units become
    // screen pixels through pixelScale().
    float inset = ((float(w) / h > 2 ? 107 : 57) + margin.x) * root->pixelScale();
    EXPECT_NEAR(picture.x, inset, 2) << w << " x " << h;
    // y runs opposite ways in UI units and on the screen, so the margin's sign flips here.
    EXPECT_NEAR(picture.y, (57 - margin.y) * root->pixelScale(), 2) << w << " x " << h;
  }
  // The loop ended on 2340 x 1080, so the touch is aimed for the wide layout, whose button sits
  // further in.
  Down(60 * eng::UIRoot::Find()->pixelScale() + 50, 60 * eng::UIRoot::Find()->pixelScale());
  InputOnly();
  EXPECT_EQ(car().carmovestate, DriveState::Idel) << "the button does not steer";
  Up();
  InputOnly();
  RunSeconds(5);
  EXPECT_EQ(TraceCount("scene.loaded title"), 1);
}

}  // namespace
}  // namespace ft::test
