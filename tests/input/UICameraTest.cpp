/*
 * Checks which object the UI camera picks for a touch and which messages that object then gets, in
 * which order. The tests post fingers at screen pixels, run frames, and compare the probes' lists
 * on Front, Back and Nothing, or the camera's hovered object. Front and Back overlap, so the x of
 * a touch decides whether one or both are under it. Later tests add listeners and button helpers
 * to the same objects.
 */
#include <gtest/gtest.h>

#include "engine/input/UIBoxCollider.h"
#include "engine/input/UIButtonHelpers.h"
#include "engine/input/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "tests/input/InputFixture.h"

namespace ft::test {
namespace {

using eng::UICamera;

// Screen 1024 x 768 at scale 1: UI (0, 0) is screen (512, 384).
// Back covers screen x 412..612, Front x 542..642 (on top), both y 334..434.
class UICameraMessages : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    Load("touch");
  }
};

TEST_F(UICameraMessages, PressAndClickGoToTheTopmostObjectOnly) {
  // x 580 lies in both boxes, as Front starts at 542 and Back ends at 612; x 450 lies in Back
  // alone.
  Tap(580, 384);
  EXPECT_EQ(Probe("UI Root/Front")->got, (Got{"press", "release", "click"}));
  EXPECT_EQ(Probe("UI Root/Back")->got, Got{});
  EXPECT_EQ(UICamera::hoveredObject(), world().Find("UI Root/Front"));
  Tap(450, 384);
  EXPECT_EQ(Probe("UI Root/Back")->got, (Got{"press", "release", "click"}));
}

// A drag message carries the travel since the last one, with y turned to point up. From (560, 384)
// the 5 px move is held back, so the move to (570, 380) reports 10,4 and the next one 2,0.
TEST_F(UICameraMessages, DragMessagesStartPastTheThresholdAndALongDragIsNoClick) {
  Down(560, 384);
  Frames(1);
  Move(565, 384);  // 5 px: not yet a drag
  Frames(1);
  Move(570, 380);  // past 8 px: the first drag carries the whole way, y up
  Frames(1);
  Move(572, 380);
  Frames(1);
  Up(572, 380);
  Frames(1);
  EXPECT_EQ(Probe("UI Root/Front")->got, (Got{"press", "drag 10,4", "drag 2,0", "release", "click"}))
      << "12 px is a drag but still within the click threshold";

  Probe("UI Root/Front")->got.clear();
  // All three events are posted before one frame runs and still arrive as separate messages in
  // order. The 40 px drag is too long for a click.
  Down(560, 384);
  Move(600, 384);  // 40 px
  Up(600, 384);
  Frames(1);
  EXPECT_EQ(Probe("UI Root/Front")->got, (Got{"press", "drag 40,0", "release"}));
}

// The finger ends 6 px from where it started but travels 40 px out and back, which without the
// flag is no click. Screen y grows downwards, so going from 384 to 390 reads as -6.
TEST_F(UICameraMessages, AComponentMayAskForAClickWhateverTheDrag) {
  Probe("UI Root/Front")->clickAlways = true;
  Down(560, 384);
  Move(600, 384);
  Move(560, 390);
  Up(560, 390);
  Frames(1);
  EXPECT_EQ(Probe("UI Root/Front")->got, (Got{"press", "drag 40,0", "drag -40,-6", "release", "click"}));
}

TEST_F(UICameraMessages, ReleasingOverAnotherObjectReleasesThePressedOneWithoutAClick) {
  // With clickAlways set, the length of the drag cannot be why the click is missing; the release
  // over Back is.
  Probe("UI Root/Front")->clickAlways = true;
  Down(630, 384);
  Frames(1);
  Move(450, 384);
  Up(450, 384);
  Frames(1);
  auto& front = Probe("UI Root/Front")->got;
  // The drags in between are not pinned down. The size check stops the test before front() and
  // back() are used on an empty list.
  ASSERT_GE(front.size(), 2u);
  EXPECT_EQ(front.front(), "press");
  EXPECT_EQ(front.back(), "release");
  EXPECT_EQ(Probe("UI Root/Back")->got, Got{}) << "drags and releases go to the pressed object";
  EXPECT_EQ(UICamera::hoveredObject(), world().Find("UI Root/Back"));
}

// The first tap comes before a fall-through is set, so nothing is hovered. The second gives
// Nothing its three messages, and the count must still be 3 after a tap that hits Front.
TEST_F(UICameraMessages, TouchesThatHitNothingGoToTheFallThrough) {
  Tap(50, 50);
  EXPECT_EQ(UICamera::hoveredObject(), nullptr);
  UICamera::setFallThrough(world().Find("Nothing"));
  Tap(50, 50);
  EXPECT_EQ(Probe("Nothing")->got, (Got{"press", "release", "click"}));
  EXPECT_EQ(UICamera::hoveredObject(), world().Find("Nothing"));
  Tap(580, 384);
  EXPECT_EQ(Probe("Nothing")->got.size(), 3u) << "a hit object takes the touch instead";
}

TEST_F(UICameraMessages, InactiveObjectsAndDisabledCollidersAreNotHit) {
  eng::Object* front = world().Find("UI Root/Front");
  front->SetActive(false);
  Tap(580, 384);
  EXPECT_EQ(Probe("UI Root/Back")->got, (Got{"press", "release", "click"}));
  // Front is active again for the second half, but x 450 is left of its edge at 542, so Back's
  // disabled collider is tested by itself.
  front->SetActive(true);
  world().Find("UI Root/Back")->GetComponent<eng::UIBoxCollider>()->setEnabled(false);
  Probe("UI Root/Back")->got.clear();
  Tap(450, 384);
  EXPECT_EQ(Probe("UI Root/Back")->got, Got{});
}

// The panel's (-300, 200) is screen (212, 184), which puts the bar's centre at (212, 164) and its
// edges at x 202..222 and y 64..264. So y 74 hits, while y 54 and x 230 miss. On the doubled
// screen the x range is 404..444, so 424 hits and 460 misses.
TEST_F(UICameraMessages, CollidersFollowScaleRotationAndTheScreenSize) {
  // Bar: a 100 x 10 box, 10 px right of a panel at (-300, 200) turned by 90 degrees and
  // scaled by 2: on screen a 20 x 200 upright bar centred 20 px above the panel.
  struct Case {
    int w, h;
    float x, y;
    bool hit;
  };
  const Case cases[] = {
      {1024, 768, 212, 164, true},   // the bar's centre
      {1024, 768, 212, 74, true},    // near its top end
      {1024, 768, 212, 54, false},   // beyond it
      {1024, 768, 230, 164, false},  // beside it
      {2048, 1536, 424, 328, true},  // twice the screen: twice the pixels
      {2048, 1536, 460, 328, false},
  };
  for (auto& c : cases) {
    // No frame runs between the resize and the raycast, so the hit test has to follow the new size
    // at once.
    engine().setScreenSize(c.w, c.h);
    EXPECT_EQ(UICamera::Raycast({c.x, c.y}) == world().Find("UI Root/Panel/Bar"), c.hit)
        << c.w << "x" << c.h << " at " << c.x << "," << c.y;
  }
}

TEST_F(UICameraMessages, EventListenersCanBeAddedAndRemoved) {
  eng::Object* front = world().Find("UI Root/Front");
  auto* l = eng::UIEventListener::Get(front);
  // A second Get returns the same listener, so handlers added from different places share it.
  EXPECT_EQ(eng::UIEventListener::Get(front), l);
  int clicks = 0, presses = 0;
  int id = l->onClick.Add([&](eng::Object* o) { clicks += o == front; });
  l->onPress.Add([&](eng::Object*, bool down) { presses += down; });
  Tap(580, 384);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presses, 1);
  // Removing by the id that Add returned drops the click handler and leaves the press handler, so
  // the second tap raises presses alone. The probe gets three messages from both taps, 6 in all.
  l->onClick.Remove(id);
  Tap(580, 384);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(Probe("UI Root/Front")->got.size(), 6u) << "components still get their messages";
}

TEST_F(UICameraMessages, DestroyingThePressedObjectInItsOwnMessageIsSafe) {
  Probe("UI Root/Front")->destroyOnPress = true;
  // The Ref tests false once its object is gone, where a plain pointer could not tell.
  eng::Ref<eng::Object> front(world().Find("UI Root/Front"));
  Down(580, 384);
  Frames(1);
  EXPECT_FALSE(front);
  // The rest of the touch has no pressed object left. x 600 lies over Back, yet Back's list must
  // hold the later tap and nothing from this one.
  Move(600, 384);
  Up(600, 384);
  Frames(1);
  Tap(580, 384);
  EXPECT_EQ(Probe("UI Root/Back")->got, (Got{"press", "release", "click"})) << "the one behind is reachable now";
}

TEST_F(UICameraMessages, WithoutAUICameraNothingIsTouched) {
  // This tap leaves Front hovered, so the null at the end shows that the hover is cleared once the
  // camera is disabled.
  Tap(580, 384);
  world().Find("UI Root/Camera")->GetComponent<UICamera>()->setEnabled(false);
  Tap(450, 384);
  EXPECT_EQ(Probe("UI Root/Back")->got, Got{});
  EXPECT_EQ(UICamera::hoveredObject(), nullptr);
}

// Both function names match no method on their targets. The log line about the failed lookup then
// shows when each message was sent: the one for Nothing after the press, the one for setEnabled
// not until the release made a click.
TEST_F(UICameraMessages, ButtonMessagesGoByNameWhenTheirTriggerComes) {
  eng::Object* front = world().Find("UI Root/Front");
  auto* onClick = front->AddComponent<eng::UIButtonMessage>();
  onClick->target = world().Find("Gestures");
  onClick->functionName = "setEnabled";  // no such method by name
  auto* onPress = front->AddComponent<eng::UIButtonMessage>();
  onPress->target = world().Find("UI Root/Back");
  onPress->functionName = "Nothing";
  onPress->trigger = eng::UIButtonTrigger::OnPress;
  Down(580, 384);
  Frames(1);
  EXPECT_TRUE(log_->Contains("no component of Back has \"Nothing\"")) << "sent on press";
  EXPECT_FALSE(log_->Contains("setEnabled"));
  Up(580, 384);
  Frames(1);
  EXPECT_TRUE(log_->Contains("no component of Gestures has \"setEnabled\"")) << "sent on click";
}

// The scale eases over several frames; it has to reach 1.5 within 20 frames of the press and be
// back at 1 within 30 of the release.
TEST_F(UICameraMessages, ButtonScaleGrowsWhileHeldAndComesBack) {
  eng::Object* back = world().Find("UI Root/Back");
  auto* scale = back->AddComponent<eng::UIButtonScale>();
  scale->pressed = {1.5f, 1.5f, 1};
  Frames(1);
  Down(450, 384);
  Frames(20);
  EXPECT_NEAR(back->transform().localScale().x, 1.5f, 1e-3f);
  Up(450, 384);
  Frames(30);
  EXPECT_NEAR(back->transform().localScale().x, 1, 1e-3f);
}

TEST_F(UICameraMessages, CurrentTouchIdAndLastTouchPosition) {
  // Finger 3 goes down with no lower finger held, so the id must come from the event and not from
  // a count of touches. The position is kept although no object lies there.
  Down(100, 100, 3);
  Frames(1);
  EXPECT_EQ(UICamera::currentTouchID(), 3);
  EXPECT_EQ(UICamera::lastTouchPosition(), (eng::Vec2{100, 100}));
  Up(100, 100, 3);
  Frames(1);
}

}  // namespace
}  // namespace ft::test
