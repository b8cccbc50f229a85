#pragma once
// A tween as a component: from, to, duration, delay, curve and style, played forward or in
// reverse by enabling it. An enabled tweener plays; once a Once-style tween reaches its end it
// disables itself and calls its finished callbacks, then `callWhenFinished` on `eventReceiver`.
// Playing in reverse runs the same curve backwards to the start.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/EventList.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"

namespace eng {

enum class TweenStyle { Once, Loop, PingPong };
enum class TweenDirection { Reverse = -1, Toggle = 0, Forward = 1 };

}  // namespace eng

FT_ENUM(eng::TweenStyle, {"Once", 0}, {"Loop", 1}, {"PingPong", 2})

namespace eng {

class UITweener : public Component {
  FT_COMPONENT(UITweener, Component)
  TweenStyle style = TweenStyle::Once;
  Ease ease = Ease::Linear;                                  // applied first
  AnimationCurve animationCurve = AnimationCurve::Linear();  // then this (0..1 to 0..1)
  float duration = 1;                                        // seconds of one play
  float delay = 0;                                           // seconds before it starts
  bool ignoreTimeScale = true;                               // real time: UI plays on while the game is paused
  Ref<Object> eventReceiver;
  std::string callWhenFinished;

  /// Called when a Once tween ends (in either direction). One-shot callbacks are dropped after.
  EventList<> onFinished;
  int AddOnFinished(std::function<void()> fn, bool oneShot = false) {
    return onFinished.Add(std::move(fn), nullptr, oneShot);
  }
  void RemoveOnFinished(int id) { onFinished.Remove(id); }
  /// Replaces every finished callback with this one.
  void SetOnFinished(std::function<void()> fn) {
    onFinished.Clear();
    onFinished.Add(std::move(fn));
  }

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  void Toggle();
  /// Back to where the current direction starts (0 forward, 1 in reverse), applied at once.
  void ResetToBeginning();
  /// Applies the tween at a factor 0..1 without playing it.
  void Sample(float factor, bool isFinished);

  float tweenFactor() const { return factor_; }
  void setTweenFactor(float f) { factor_ = mathf::Clamp01(f); }
  TweenDirection direction() const { return amountPerDelta() < 0 ? TweenDirection::Reverse : TweenDirection::Forward; }
  float amountPerDelta() const;

  void Update() override;

  static void Describe(TypeBuilder<UITweener>& t);

 protected:
  /// Applies the curve's value (0 = from, 1 = to).
  virtual void OnUpdate(float value, bool isFinished) = 0;
  /// Prepares a tweener for the Begin helpers of the subclasses.
  template <class T>
  static T* BeginOn(Object* obj, float duration) {
    T* t = obj->GetComponent<T>();
    if (!t) t = obj->AddComponent<T>();
    t->started_ = false;
    t->duration = duration;
    t->factor_ = 0;
    t->sign_ = 1;
    t->style = TweenStyle::Once;
    t->ease = Ease::Linear;
    t->animationCurve = AnimationCurve::Linear();
    t->eventReceiver.reset();
    t->callWhenFinished.clear();
    t->setEnabled(true);
    return t;
  }
  /// After Begin has set from and to: a zero duration jumps to the end.
  void BeginDone();
  /// The end of every Begin helper: from the value the object has now to `target`.
  template <class T, class V>
  static T* FromCurrentTo(T* t, V target) {
    t->from = t->value();
    t->to = target;
    t->BeginDone();
    return t;
  }

 private:
  float factor_ = 0;
  float sign_ = 1;
  bool started_ = false;
  float delayLeft_ = 0;
};

}  // namespace eng
