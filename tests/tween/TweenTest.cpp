/*
 * Checks easing, keyed curves, tweens and callback lists against values worked out by hand. The
 * tween tests create a tween, run the engine in steps of 1/8 s and read the target at a known
 * time. Endings are watched through callbacks, a message sent by name to a component, or a routine
 * that awaits the tween. The easing, curve and callback list tests need no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/EventList.h"
#include "engine/tween/Tween.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

using eng::Ease;
using eng::Object;
using eng::Tween;
using eng::Vec3;

// Receives completion messages by name.
class Arrival : public eng::Component {
  FT_COMPONENT(Arrival, eng::Component)
  std::vector<int> arrivals;
  void Arrived(int where) { arrivals.push_back(where); }
  // Stores the frame in which the wait ended, by completion or by a kill. The int behind frameOut
  // must outlive the routine.
  eng::Routine WaitFor(eng::TweenPtr t, int* frameOut) {
    co_await t;
    *frameOut = int(eng::Time::frameCount());
  }
  // Messages find the method by this string, so it must match the name passed to MoveToAtSpeed
  // below.
  static void Describe(eng::TypeBuilder<Arrival>& t) { t.method("Arrived", &Arrival::Arrived); }
};
FT_REGISTER_COMPONENT(Arrival)

struct EaseCase {
  Ease ease;
  float t, expected;
};

TEST(Easing, FamiliesAtChosenTimes) {
  const float s2 = std::sqrt(2.f) / 2;
  // Each Out form mirrors its In form: Out(t) = 1 - In(1 - t), so InBounce at 0.5 is 1 - 0.765625
  // = 0.234375. InOut squeezes both into half the time: InOutQuad at 0.25 is half of InQuad at
  // 0.5, 0.125. Back and elastic forms leave the range 0 to 1 on purpose.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuint, 0.5f, 1.f / 32},
      {Ease::OutQuint, 0.5f, 31.f / 32},   {Ease::InOutQuint, 0.25f, 1.f / 64}, {Ease::InSine, 0.5f, 1 - s2},
      {Ease::OutSine, 0.5f, s2},           {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},       {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutBounce, 1.f / 2.75f, 1.f}, {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (auto& c : cases)
    EXPECT_NEAR(eng::Evaluate(c.ease, c.t), c.expected, 1e-4f) << "ease " << int(c.ease) << " at " << c.t;
  // Every curve starts at 0 and ends at 1, whatever happens between.
  for (int e = 0; e <= int(Ease::InOutElastic); ++e) {
    // The loop walks the enum by number, so it relies on InOutElastic being the last ease; one
    // added after it would not be checked.
    EXPECT_NEAR(eng::Evaluate(Ease(e), 0), 0, 1e-5f) << e;
    EXPECT_NEAR(eng::Evaluate(Ease(e), 1), 1, 1e-5f) << e;
  }
}

TEST(AnimationCurves, HermiteKeysAndHeldEnds) {
  auto easeInOut = eng::AnimationCurve::EaseInOut();
  EXPECT_NEAR(easeInOut.Evaluate(0.25f), 0.15625f, 1e-5f);  // 3t^2 - 2t^3
  EXPECT_NEAR(easeInOut.Evaluate(0.5f), 0.5f, 1e-5f);
  // A line from value 2 at time 0 to value 6 at time 2, so time 1 gives 4. Times outside the keys
  // hold the nearest end value instead of running on along the slope.
  auto linear = eng::AnimationCurve::Linear(0, 2, 2, 6);
  EXPECT_NEAR(linear.Evaluate(1), 4, 1e-5f);
  EXPECT_NEAR(linear.Evaluate(-1), 2, 1e-5f);
  EXPECT_NEAR(linear.Evaluate(3), 6, 1e-5f);
  // A bump: up to 1 at the middle and back down.
  eng::AnimationCurve bump{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
  EXPECT_NEAR(bump.Evaluate(0.5f), 1, 1e-5f);
  // Halfway between the keys at 0.5 and 1, with flat tangents on both sides, the curve is halfway
  // between their values 1 and 0.
  EXPECT_NEAR(bump.Evaluate(0.75f), 0.5f, 1e-5f);
}

class ValueTweens : public EngineTest {
 protected:
  Object* Make(const char* name = "Thing") { return Object::Create(name); }
  // Frames of 1/8 s: sums are exact in binary, so times land on frames.
  void Seconds(float s) { Frames(int(std::lround(s * 8)), 0.125f); }
};

TEST_F(ValueTweens, MoveEasesAndHonoursDelay) {
  Object* a = Make("A");
  Object* b = Make("B");
  Object* c = Make("C");
  // With no ease set the move is linear: x is 4 at half time. OutQuad gives 0.75 * 8 = 6 at the
  // same moment, and the delayed one has run for only 0.25 s at 0.75 s, so it stands at 2.
  Tween::LocalMove(a, {8, 0, 0}, 1);
  Tween::LocalMove(b, {8, 0, 0}, 1)->SetEase(Ease::OutQuad);
  Tween::LocalMove(c, {8, 0, 0}, 1)->SetDelay(0.5f);
  Seconds(0.5f);
  EXPECT_NEAR(a->transform().localPosition().x, 4, 1e-4f);
  EXPECT_NEAR(b->transform().localPosition().x, 6, 1e-4f);
  EXPECT_NEAR(c->transform().localPosition().x, 0, 1e-4f);
  Seconds(0.25f);
  EXPECT_NEAR(c->transform().localPosition().x, 2, 1e-4f);
  Seconds(1);
  EXPECT_EQ(a->transform().localPosition(), (Vec3{8, 0, 0}));
  EXPECT_EQ(c->transform().localPosition(), (Vec3{8, 0, 0}));
  // Finished tweens must leave the active list, not just stop moving.
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(ValueTweens, StartValueIsTakenWhenTheTweenBegins) {
  Object* a = Make();
  Tween::LocalMove(a, {10, 0, 0}, 1)->SetDelay(0.5f);
  a->transform().setLocalPosition({6, 0, 0});  // moved during the delay
  Seconds(1);
  // The delay takes half of the second, so the tween is halfway from 6 to 10. A start value taken
  // at creation would give 5 here.
  EXPECT_NEAR(a->transform().localPosition().x, 8, 1e-4f);
}

TEST_F(ValueTweens, RotateTakesTheShortWayOrGoesBeyond360) {
  Object* shortWay = Make("Short");
  Object* spin = Make("Spin");
  shortWay->transform().setLocalEulerAngles({0, 0, 350});
  // From 350 to 10 the short way is 20 degrees forward, which passes 360 at half time and wraps to
  // 0. The long way would be at 180 by then.
  Tween::Rotate(shortWay, 10, 1);
  // This mode keeps whole turns: 720 degrees are travelled and half time reads 360, where the
  // short way would not move at all.
  Tween::LocalRotate(spin, 720, 1, eng::RotateMode::FastBeyond360);
  Seconds(0.5f);
  EXPECT_NEAR(eng::mathf::WrapAngle(shortWay->transform().rotation()), 0, 1e-3f);
  EXPECT_NEAR(spin->transform().localEulerAngles().z, 360, 1e-3f);
  Seconds(0.5f);
  EXPECT_NEAR(eng::mathf::WrapAngle(shortWay->transform().rotation()), 10, 1e-3f);
}

TEST_F(ValueTweens, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
  Object* a = Make("A");
  Object* b = Make("B");
  int doneA = 0, doneB = 0;
  auto ta = Tween::Scale(a, 3.f, 1)->OnComplete([&] { ++doneA; });
  Tween::Scale(b, 3.f, 1)->OnComplete([&] { ++doneB; });
  Seconds(0.5f);
  // Returns how many tweens it stopped. The scale stays at 2, halfway from 1 to 3, and OnComplete
  // is not called, though the tween counts as done.
  EXPECT_EQ(Tween::Kill(a), 1);
  EXPECT_TRUE(ta->isDone());
  Seconds(1);
  EXPECT_NEAR(a->transform().localScale().x, 2, 1e-4f) << "a killed tween stays where it was";
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);

  Tween::Scale(a, 5.f, 1)->OnComplete([&] { ++doneA; });
  Tween::Scale(b, 5.f, 1)->OnComplete([&] { ++doneB; });
  Seconds(0.25f);
  // Passing true puts both targets on their end values and calls their OnComplete before
  // returning, with no frame in between. The second KillAll then finds nothing left to stop.
  EXPECT_EQ(Tween::KillAll(true), 2);
  EXPECT_EQ(a->transform().localScale(), (Vec3{5, 5, 5}));
  EXPECT_EQ(doneA, 1);
  EXPECT_EQ(doneB, 2);
  EXPECT_EQ(Tween::KillAll(), 0);
}

TEST_F(ValueTweens, RealTimeTweensRunWhileTheTimeScaleIsZero) {
  Object* real = Make("Real");
  Object* game = Make("Game");
  Tween::LocalMove(real, {4, 0, 0}, 1)->SetRealTime();
  Tween::LocalMove(game, {4, 0, 0}, 1);
  // Only game time stops. After the scale is set back to 1, the game tween starts from its
  // beginning and reaches 2 after half a second, so the halted time is not caught up.
  eng::Time::setTimeScale(0);
  Seconds(0.5f);
  EXPECT_NEAR(real->transform().localPosition().x, 2, 1e-4f);
  EXPECT_NEAR(game->transform().localPosition().x, 0, 1e-4f);
  eng::Time::setTimeScale(1);
  Seconds(0.5f);
  EXPECT_NEAR(game->transform().localPosition().x, 2, 1e-4f);
}

TEST_F(ValueTweens, DestroyedTargetEndsTheTweenSilently) {
  Object* a = Make();
  int done = 0;
  auto t = Tween::Move(a, {5, 5, 0}, 1)->OnComplete([&] { ++done; });
  Seconds(0.25f);
  // The tween outlives its target by handle only: it must report done and leave the active list,
  // but it must not call OnComplete for an object that is gone.
  Object::Destroy(a);
  Seconds(1);
  EXPECT_TRUE(t->isDone());
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(ValueTweens, YoyoLoopsComeBackAndInfiniteLoopsNeverComplete) {
  Object* a = Make("A");
  Object* b = Make("B");
  int done = 0;
  // Two yoyo loops are one trip out and one back, so x is 2 on the way back at 1.5 s and 0 from 2
  // s on. OnComplete comes once for the whole run, not once per loop.
  Tween::LocalMove(a, {4, 0, 0}, 1)->SetLoops(2, eng::LoopType::Yoyo)->OnComplete([&] { ++done; });
  Tween::LocalMove(b, {4, 0, 0}, 1)->SetLoops(-1, eng::LoopType::Restart);
  Seconds(1.5f);
  EXPECT_NEAR(a->transform().localPosition().x, 2, 1e-4f);
  EXPECT_NEAR(b->transform().localPosition().x, 2, 1e-4f);
  Seconds(0.75f);
  EXPECT_NEAR(a->transform().localPosition().x, 0, 1e-4f);
  EXPECT_EQ(done, 1);
  Seconds(10);
  EXPECT_TRUE(Tween::IsTweening(b));
}

TEST_F(ValueTweens, MoveToAtSpeedTakesDistanceOverSpeedAndSendsItsMessage) {
  Object* truck = Make("Truck");
  Object* listener = Make("Listener");
  auto* arrival = listener->AddComponent<Arrival>();
  truck->transform().setPosition({1, 1, 0});
  // The distance is 6 and the speed 3, so the move takes 2 s and x is 4 after one. The message and
  // its value 42 go to the listener, not to the object that moves.
  Tween::MoveToAtSpeed(truck, {7, 1, 0}, 3, Ease::Linear, "Arrived", 42, listener);
  Seconds(1);
  EXPECT_NEAR(truck->transform().position().x, 4, 1e-4f);
  EXPECT_TRUE(arrival->arrivals.empty());
  Seconds(1);
  EXPECT_EQ(truck->transform().position(), (Vec3{7, 1, 0}));
  EXPECT_EQ(arrival->arrivals, (std::vector<int>{42}));
}

TEST_F(ValueTweens, RoutinesAwaitTweensAndResumeWhenKilled) {
  Object* a = Make("A");
  auto* owner = a->AddComponent<Arrival>();
  int finished = -1, killed = -1;
  owner->StartRoutine(owner->WaitFor(Tween::Scale(a, 2.f, 0.5f), &finished));
  auto doomed = Tween::LocalMove(a, {1, 0, 0}, 10);
  owner->StartRoutine(owner->WaitFor(doomed, &killed));
  int start = int(eng::Time::frameCount());
  Seconds(0.25f);
  // This kill falls between frames, after two of them, so the waiting routine resumes in the next
  // one, start + 3.
  doomed->Kill();
  Seconds(0.5f);
  EXPECT_EQ(finished, start + 4) << "the tween ends in the input phase of frame 4; the routine goes on in its Update";
  EXPECT_EQ(killed, start + 3);
}

TEST_F(ValueTweens, AFadeOfSomethingNothingDrawsIsWarnedAbout) {
  Tween::Fade(Make("Ghost"), 0, 0.25f);
  Seconds(0.5f);
  EXPECT_TRUE(log_->Contains("Tween.Fade: \"Ghost\" has no sprite renderer or widget"));
}

TEST_F(ValueTweens, ValueAndGetterSetterTweens) {
  float v = 0;
  eng::Color c{0, 0, 0, 1};
  // Halfway from 10 to 20 is 15. The colour tween reads its start through the getter and fades
  // alpha from 1 to 0 along with the other channels.
  Tween::Value(10, 20, 1, [&](float x) { v = x; });
  Tween::To([&] { return c; }, [&](eng::Color x) { c = x; }, eng::Color{1, 0.5f, 0, 0}, 1);
  Seconds(0.5f);
  EXPECT_NEAR(v, 15, 1e-4f);
  EXPECT_NEAR(c.r, 0.5f, 1e-4f);
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace ft::test

namespace ft::test {
namespace {

TEST(EventLists, ACallbackMayDestroyItsOwnListAndRemoveOrAddOthers) {
  auto list = std::make_unique<eng::EventList<int>>();
  std::vector<std::string> got;
  int second = 0;
  // The id is captured by reference because it is only known after the second Add, which comes
  // later.
  list->Add([&](int v) {
    got.push_back("first " + std::to_string(v));
    list->Remove(second);
    list->Add([&](int) { got.push_back("added"); });
  });
  second = list->Add([&](int) { got.push_back("removed"); });
  (*list)(1);
  EXPECT_EQ(got, (std::vector<std::string>{"first 1"})) << "a removed one is skipped, an added one waits";
  got.clear();
  // A button whose click closes its own view: the list goes while it runs.
  list = std::make_unique<eng::EventList<int>>();
  // Resetting the pointer destroys the list while its own call is running, so the call must not
  // touch the list again once this callback returns.
  list->Add([&](int) { list.reset(); });
  list->Add([&](int) { got.push_back("after the list went"); });
  (*list)(2);
  EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(got.empty()) << "nothing runs on a list that is gone";
}

}  // namespace
}  // namespace ft::test
