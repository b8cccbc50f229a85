/*
 * Checks the tween components that sit on objects and are driven by the frame loop. Most tests add
 * one with known end values, run one frame to start it, step time in eighths of a second and
 * compare the value with one worked out by hand. The last two load scenes instead, to check what
 * content can set and how its mistakes are reported.
 */
#include <gtest/gtest.h>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/UITweens.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

using eng::Object;
using eng::TweenStyle;
using eng::Vec3;

// Counts messages sent by name. A tween reaches it through eventReceiver and callWhenFinished,
// whose text must match the name registered in Describe.
class Finished : public eng::Component {
  FT_COMPONENT(Finished, eng::Component)
  int calls = 0;
  void Done() { ++calls; }
  static void Describe(eng::TypeBuilder<Finished>& t) { t.method("Done", &Finished::Done); }
};
FT_REGISTER_COMPONENT(Finished)

class UITweens : public EngineTest {
 protected:
  // Keeps the base settings but reads resources and scenes from the input test data, where the
  // scenes loaded at the end are kept.
  eng::EngineConfig Config() override {
    auto c = EngineTest::Config();
    c.resourceRoots = {std::string(FT_TEST_DATA_DIR) + "/input/resources"};
    c.scenesDir = std::string(FT_TEST_DATA_DIR) + "/input/scenes";
    return c;
  }
  // Frames of 1/8 s. A tweener's first frame only starts it, so a tween added now
  // reaches time t after Step(t) plus that first frame.
  void Step(float s) { Frames(int(std::lround(s * 8)), 0.125f); }
  // Runs x from 0 to 8, so an expected x is 8 times the curve's value: half way on a straight
  // curve is 4.
  eng::TweenPosition* Slide(Object* o, float duration = 1) {
    auto* t = o->AddComponent<eng::TweenPosition>();
    t->from = {0, 0, 0};
    t->to = {8, 0, 0};
    t->duration = duration;
    return t;
  }
  float X(Object* o) { return o->transform().localPosition().x; }
};

TEST_F(UITweens, PlaysForwardThenReverseOnTheSameCurveAndReportsEachEnd) {
  Object* o = Object::Create("Button");
  auto* receiver = Object::Create("Receiver")->AddComponent<Finished>();
  auto* t = Slide(o);
  t->animationCurve = eng::AnimationCurve::EaseInOut();
  t->eventReceiver = receiver->gameObject();
  t->callWhenFinished = "Done";
  int finished = 0;
  t->AddOnFinished([&] { ++finished; });
  Frames(1, 0.125f);
  Step(0.25f);
  // A quarter of the way, the ease-in-out curve is at 0.15625, so x is 1.25 and not the 2 of a
  // straight line.
  EXPECT_NEAR(X(o), 8 * 0.15625f, 1e-4f);
  Step(0.75f);
  EXPECT_FLOAT_EQ(X(o), 8);
  EXPECT_FALSE(t->enabled()) << "a Once tween switches itself off at its end";
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(receiver->calls, 1);

  // The call also switches the tween on again after its own end turned it off. After 0.75 s
  // backwards the factor is 0.25, which gives the same 1.25 as on the way up.
  t->PlayReverse();  // already started: no starting frame this time
  Step(0.75f);
  EXPECT_NEAR(X(o), 8 * 0.15625f, 1e-4f) << "reverse runs the same curve backwards";
  Step(0.25f);
  EXPECT_FLOAT_EQ(X(o), 0);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(receiver->calls, 2);
}

TEST_F(UITweens, ResetToBeginningAppliesTheStartAtOnce) {
  Object* o = Object::Create("Panel");
  auto* t = Slide(o);
  Frames(1, 0.125f);
  Step(0.5f);
  ASSERT_NEAR(X(o), 4, 1e-4f);
  // The value is written in the call itself, with no frame run. The tween also counts as not
  // started again, so the next run needs its starting frame once more.
  t->ResetToBeginning();
  EXPECT_FLOAT_EQ(X(o), 0);
  EXPECT_FLOAT_EQ(t->tweenFactor(), 0);
  Frames(1, 0.125f);
  Step(0.25f);
  EXPECT_NEAR(X(o), 2, 1e-4f) << "it plays again from the start, delay included";
  t->PlayReverse();
  t->ResetToBeginning();
  EXPECT_FLOAT_EQ(X(o), 8) << "in reverse the beginning is the end value";
}

TEST_F(UITweens, PingPongGoesBackAndForthForever) {
  Object* o = Object::Create("Wobble");
  auto* t = Slide(o);
  t->style = TweenStyle::PingPong;
  int finished = 0;
  t->AddOnFinished([&] { ++finished; });
  Frames(1, 0.125f);
  // Each pair is a further step and the x expected after it. The times add up to 0.5, 1, 1.25, 2
  // and 2.5 s, and one trip there and back takes 2 s.
  const std::pair<float, float> samples[] = {{0.5f, 4}, {0.5f, 8}, {0.25f, 6}, {0.75f, 0}, {0.5f, 4}};
  for (auto [dt, x] : samples) {
    Step(dt);
    EXPECT_NEAR(X(o), x, 1e-4f) << "at frame " << eng::Time::frameCount();
  }
  Step(20);
  EXPECT_TRUE(t->enabled());
  EXPECT_EQ(finished, 0);
}

TEST_F(UITweens, DelayAndTimeBase) {
  // Stops game time before either tween exists, so only the one in real time can move. Its delay
  // of 0.5 s leaves 0.25 s of the 0.75 s for moving, and 8 * 0.25 = 2.
  eng::Time::setTimeScale(0);
  Object* ui = Object::Create("UI");
  Object* world = Object::Create("World");
  auto* a = Slide(ui);
  a->delay = 0.5f;
  auto* b = Slide(world);
  b->ignoreTimeScale = false;
  Frames(1, 0.125f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(X(ui), 0) << "still in its delay";
  Step(0.25f);
  EXPECT_NEAR(X(ui), 2, 1e-4f) << "UI tweens run in real time by default";
  EXPECT_FLOAT_EQ(X(world), 0) << "a game-time tween waits while the time scale is 0";
}

TEST_F(UITweens, BeginHelpersStartFromTheCurrentValue) {
  Object* o = Object::Create("Pop");
  o->transform().setLocalScale({2, 2, 2});
  // Begin takes the present scale of 2 as its start, so half of the 0.5 s gives 2.5.
  auto* s = eng::TweenScale::Begin(o, 0.5f, {3, 3, 3});
  Frames(1, 0.125f);
  Step(0.25f);
  EXPECT_NEAR(o->transform().localScale().x, 2.5f, 1e-4f);
  Step(0.25f);
  EXPECT_FALSE(s->enabled());
  // Zero duration jumps at once.
  eng::TweenRotation::Begin(o, 0, {0, 0, 90});
  EXPECT_FLOAT_EQ(o->transform().localEulerAngles().z, 90);
  // Without a renderer, alpha reaches the hook.
  float alpha = -1;
  auto* a = o->AddComponent<eng::TweenAlpha>();
  // The start value of -1 lies outside the tween's range, so reading 0.5 proves that the hook was
  // called.
  a->onAlpha = [&](float v) { alpha = v; };
  a->from = 1;
  a->to = 0;
  a->duration = 1;
  Frames(1, 0.125f);
  Step(0.5f);
  EXPECT_NEAR(alpha, 0.5f, 1e-4f);
}

TEST_F(UITweens, ContentSetsCurveStyleAndDisabledStart) {
  // Makes the type known before the scene loads, since content refers to components by name.
  Finished::StaticType();
  ASSERT_TRUE(engine().scenes().LoadSceneNow("tweens")) << engine().scenes().lastError();
  Object* star = world().Find("Star");
  ASSERT_NE(star, nullptr);
  auto* t = star->GetComponent<eng::TweenScale>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->style, TweenStyle::Loop);
  EXPECT_FALSE(t->enabled());
  ASSERT_EQ(t->animationCurve.keys.size(), 3u);
  EXPECT_EQ(t->eventReceiver.get(), world().Find("Receiver"));
  // Played by a call by name, as a scene event would.
  EXPECT_TRUE(star->SendMessage("PlayForward"));
  Frames(1, 0.125f);
  Step(0.5f);
  EXPECT_NEAR(star->transform().localScale().x, 2, 1e-4f) << "the bump curve peaks at the middle";
}

TEST_F(UITweens, ContentMistakesNameTheField) {
  EXPECT_FALSE(engine().scenes().LoadSceneNow("broken_tween_style"));
  // The message must name the wrong field and also list the allowed values, of which PingPong is
  // one.
  const std::string& err = engine().scenes().lastError();
  EXPECT_NE(err.find("style"), std::string::npos) << err;
  EXPECT_NE(err.find("PingPong"), std::string::npos) << "it lists what is allowed: " << err;
}

}  // namespace
}  // namespace ft::test
