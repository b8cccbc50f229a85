/*
 * Plays a component tween by moving factor_ between 0 and 1, with sign_ giving the direction, and
 * passing the eased result to the subclass through OnUpdate. Update waits out the delay, advances
 * the factor, wraps or reflects it by style, then samples it. Play enables the component and a
 * finished Once tween disables it.
 */
#include "engine/tween/UITweener.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"

namespace eng {

void UITweener::Describe(TypeBuilder<UITweener>& t) {
  t.field("style", &UITweener::style);
  t.field("ease", &UITweener::ease);
  t.field("animationCurve", &UITweener::animationCurve);
  t.field("duration", &UITweener::duration);
  t.field("delay", &UITweener::delay);
  t.field("ignoreTimeScale", &UITweener::ignoreTimeScale);
  t.field("eventReceiver", &UITweener::eventReceiver);
  t.field("callWhenFinished", &UITweener::callWhenFinished);
  t.method("PlayForward", &UITweener::PlayForward);
  t.method("PlayReverse", &UITweener::PlayReverse);
  t.method("Toggle", &UITweener::Toggle);
  t.method("ResetToBeginning", &UITweener::ResetToBeginning);
}
FT_REGISTER_COMPONENT(UITweener)

float UITweener::amountPerDelta() const { return (duration > 0 ? 1.f / duration : 1000.f) * sign_; }

// Keeps factor_ and started_, so a tween turns round where it stands and does not wait for its
// delay again unless it is reset.
void UITweener::Play(bool forward) {
  sign_ = forward ? 1.f : -1.f;
  setEnabled(true);
}

void UITweener::Toggle() { Play(sign_ < 0); }

void UITweener::ResetToBeginning() {
  started_ = false;
  factor_ = sign_ < 0 ? 1.f : 0.f;
  Sample(factor_, false);
}

void UITweener::Sample(float factor, bool isFinished) {
  float v = Evaluate(ease, mathf::Clamp01(factor));
  // The factor is clamped before easing, the eased value is not. A curve without keys is skipped.
  if (!animationCurve.keys.empty()) v = animationCurve.Evaluate(v);
  OnUpdate(v, isFinished);
}

void UITweener::BeginDone() {
  if (duration <= 0) {
    Sample(1, true);
    setEnabled(false);
  }
}

void UITweener::Update() {
  float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (!started_) {
    started_ = true;
    delayLeft_ = delay;
    delta = 0;  // the frame it starts in has not been played
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= delta;
    if (delayLeft_ > 0) return;
    // Time beyond the delay is played: with 0.04 left and a delta of 0.06, 0.02 goes to the
    // factor.
    delta = -delayLeft_;
    delayLeft_ = 0;
  }
  factor_ += amountPerDelta() * delta;
  if (style == TweenStyle::Loop) {
    // 1.25 wraps to 0.25, and in reverse -0.25 wraps to 0.75.
    if (factor_ >= 1 || factor_ < 0) factor_ -= std::floor(factor_);
  } else if (style == TweenStyle::PingPong) {
    if (factor_ > 1) {
      // Reflects the overshoot: 1.25 becomes 0.75, now heading down.
      factor_ = 1 - (factor_ - std::floor(factor_));
      sign_ = -sign_;
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      sign_ = -sign_;
    }
  }
  if (style == TweenStyle::Once && (duration <= 0 || (sign_ > 0 && factor_ >= 1) || (sign_ < 0 && factor_ <= 0))) {
    factor_ = mathf::Clamp01(factor_);
    Sample(factor_, true);
    setEnabled(false);  // before the callbacks: they may play it again
    // A finished callback may destroy this component, so self is tested before any member is read
    // again.
    Ref<UITweener> self(this);
    onFinished();
    if (self && eventReceiver && !callWhenFinished.empty()) eventReceiver->SendMessage(callWhenFinished);
    return;
  }
  Sample(factor_, false);
}

}  // namespace eng
