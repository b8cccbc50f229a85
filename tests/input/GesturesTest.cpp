/*
 * Feeds scripted touches and keys to the input system and checks the gesture events and input
 * state that result. The gesture fixture subscribes to the finger events and writes each one as a
 * line of text, so a test can compare a whole sequence, order included. Scripted input is taken up
 * as frames run, which is why steps are followed by Frames. The key tests use the plain input
 * fixture and ask Input directly.
 */
#include <gtest/gtest.h>

#include "engine/input/FingerGestures.h"
#include "engine/input/Input.h"
#include "tests/input/InputFixture.h"

namespace ft::test {
namespace {

using eng::FingerGestures;
using eng::Vec2;

class Gestures : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    Load("touch");
    // The subscriptions are tied to this component, so they last as long as its object.
    // SubscriptionsEndWithTheirOwner destroys that object to prove it.
    auto* owner = world().Find("Nothing")->GetComponent<TouchProbe>();
    FingerGestures::OnFingerDown.Add(owner, [this](int f, Vec2 p) { Log("down", f, p); });
    FingerGestures::OnFingerUp.Add(owner, [this](int f, Vec2 p, float held) {
      Log("up", f, p);
      held_ = held;
    });
    FingerGestures::OnFingerDragBegin.Add(owner, [this](int f, Vec2 p, Vec2) { Log("begin", f, p); });
    // Logs the movement since the last report, where the other events log the position.
    FingerGestures::OnFingerDragMove.Add(owner, [this](int f, Vec2, Vec2 d) { Log("move", f, d); });
    FingerGestures::OnFingerDragEnd.Add(owner, [this](int f, Vec2 p) { Log("end", f, p); });
  }
  void Log(const char* what, int f, Vec2 p) {
    // Gives lines such as "down 0 100,200": event, finger, then the coordinates cut to whole
    // numbers.
    events_.push_back(std::string(what) + " " + std::to_string(f) + " " + std::to_string(int(p.x)) + "," +
                      std::to_string(int(p.y)));
  }
  Got events_;
  // Negative until a finger has been lifted, which no real held time can be.
  float held_ = -1;
};

TEST_F(Gestures, FingersDownUpWithPositionsHeldTimeAndTheTouchList) {
  Down(100, 200, 0);
  Frames(1);
  Down(700, 300, 1);
  Frames(1);
  ASSERT_EQ(FingerGestures::touchCount(), 2);
  EXPECT_EQ(FingerGestures::Touches()[1].index, 1);
  EXPECT_EQ(FingerGestures::Touches()[1].position, (Vec2{700, 300}));
  Frames(28);
  Up(100, 200, 0);
  Frames(1);
  // The press is seen in the first frame and the release in the 31st, 30 frames apart at 60 per
  // second: 0.5 s.
  EXPECT_NEAR(held_, 30 / 60.f, 1e-4f);
  EXPECT_EQ(FingerGestures::touchCount(), 1);
  Up(700, 300, 1);
  Frames(1);
  EXPECT_EQ(events_, (Got{"down 0 100,200", "down 1 700,300", "up 0 100,200", "up 1 700,300"}));
  EXPECT_EQ(FingerGestures::touchCount(), 0);
}

TEST_F(Gestures, DragsBeginPastTheThresholdAndMovesAreGatheredPerFrame) {
  Down(100, 100);
  Move(103, 100);  // 3 px: no drag
  Frames(1);
  // The first move past the threshold begins the drag at its own position, (110, 100). Both moves
  // of this frame are then reported as one, counted from the press at (100, 100) to (120, 110):
  // 20,10. The 3 px moved before the drag began are thus not lost.
  Move(110, 100);
  Move(120, 110);
  Frames(1);
  Move(125, 110);
  Frames(1);
  Up(125, 110);
  Frames(1);
  EXPECT_EQ(events_,
            (Got{"down 0 100,100", "begin 0 110,100", "move 0 20,10", "move 0 5,0", "end 0 125,110", "up 0 125,110"}));
}

TEST_F(Gestures, ADisabledGestureRootSendsNothing) {
  auto* root = world().Find("Gestures")->GetComponent<FingerGestures>();
  root->setEnabled(false);
  EXPECT_EQ(FingerGestures::Instance(), nullptr);
  Down(100, 100);
  Move(200, 100);
  Frames(1);
  Up(200, 100);
  Frames(1);
  // The whole press and release happened while the root was off. The check after the later tap
  // shows that they are not delivered afterwards either.
  EXPECT_EQ(events_, Got{});
  root->setEnabled(true);
  Tap(300, 300);
  EXPECT_EQ(events_, (Got{"down 0 300,300", "up 0 300,300"}));
}

TEST_F(Gestures, GestureHandlersSeeTheObjectUnderTheSameTouch) {
  std::vector<eng::Object*> under;
  FingerGestures::OnFingerDown.Add([&](int, Vec2) { under.push_back(eng::UICamera::hoveredObject()); });
  // All three inputs fall into one frame. Each handler must still see the object under its own
  // touch, not the one under the last position of the frame.
  Down(580, 384);  // Front
  Up(580, 384);
  Down(10, 10);  // nothing
  Frames(1);
  ASSERT_EQ(under.size(), 2u);
  EXPECT_EQ(under[0], world().Find("UI Root/Front"));
  EXPECT_EQ(under[1], nullptr);
}

// The fixture's handlers belong to a component of "Nothing". Once that object is destroyed, a tap
// must log nothing.
TEST_F(Gestures, SubscriptionsEndWithTheirOwner) {
  eng::Object::DestroyImmediate(world().Find("Nothing"));
  Tap(300, 300);
  EXPECT_EQ(events_, Got{});
}

using Keys = InputTest;

TEST_F(Keys, KeyDownLastsOneFrameAndKeyHeldUntilReleased) {
  Load("touch");
  Key("escape");
  Frames(1);
  EXPECT_TRUE(eng::Input::GetKeyDown("escape"));
  EXPECT_TRUE(eng::Input::GetKey("escape"));
  // The next frame clears the "down" state, while the held state lasts until the release is read.
  Frames(1);
  EXPECT_FALSE(eng::Input::GetKeyDown("escape"));
  EXPECT_TRUE(eng::Input::GetKey("escape"));
  Key("escape", false);
  Frames(1);
  EXPECT_TRUE(eng::Input::GetKeyUp("escape"));
  EXPECT_FALSE(eng::Input::GetKey("escape"));
}

TEST_F(Keys, TouchPhasesAndTheMouseButton) {
  Load("touch");
  Down(10, 20);
  Frames(1);
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::touches()[0].phase, eng::TouchPhase::Began);
  // The first touch also acts as mouse button 0, with "down" true for one frame only.
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
  Frames(1);
  EXPECT_EQ(eng::Input::touches()[0].phase, eng::TouchPhase::Stationary);
  EXPECT_FALSE(eng::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(eng::Input::GetMouseButton(0));
  Move(15, 20);
  Frames(1);
  EXPECT_EQ(eng::Input::touches()[0].phase, eng::TouchPhase::Moved);
  EXPECT_EQ(eng::Input::touches()[0].deltaPosition, (Vec2{5, 0}));
  Up(0, 0);  // a scripted "up" has no position: the last one stays
  Frames(1);
  // A lifted finger stays in the list for one more frame, so that its Ended phase can be read, and
  // is gone in the next.
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::touches()[0].phase, eng::TouchPhase::Ended);
  EXPECT_EQ(eng::Input::touches()[0].position, (Vec2{15, 20}));
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
  Frames(1);
  EXPECT_EQ(eng::Input::touchCount(), 0);
}

}  // namespace
}  // namespace ft::test
