/*
 * Builds tweens from two closures, one capturing the start value and one applying eased progress,
 * and steps them once a frame. Each factory ends in Start, which queues the TweenOp in the
 * service's pending_ list; the next Input moves it to tweens_ and advances it, so setters chained
 * on the returned pointer count from the first step. Advance turns elapsed time into progress and
 * ends the tween through Complete, while Kill can end it sooner. Ended tweens stay listed until
 * the sweep that closes Input, which is why the queries and kill helpers test active().
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Appearance.h"

namespace eng {

namespace {

TweenPtr Start(Object* target, float duration, std::function<void()> begin, std::function<void(float)> apply) {
  auto t = std::make_shared<TweenOp>(target, duration, std::move(begin), std::move(apply));
  Engine::Get().Service<TweenService>().Add(t);
  return t;
}

// A colour tween on an object nothing draws would silently do nothing: say so.
void NoRenderer(Object& o, const char* what) {
  Log::Warning(std::string("Tween.") + what + ": \"" + o.name() + "\" has no sprite renderer or widget to tint");
}

// Unclamped, so an easing that overshoots shows: from 0 to 10, an eased value of 1.1 gives 11.
float Lerp(float a, float b, float e) { return mathf::LerpUnclamped(a, b, e); }
Vec3 Lerp(Vec3 a, Vec3 b, float e) { return Vec3::Lerp(a, b, e); }
Color Lerp(Color a, Color b, float e) { return Color::Lerp(a, b, e); }

/// Every value tween but rotation: the start is read through `get` when the tween begins
/// (after its delay), and each frame `set` gets the eased mix of start and `to`.
template <class V, class Get, class Set>
TweenPtr Between(Object* target, float duration, Get get, Set set, V to) {
  // Shared because the two closures are stored separately: the first writes the start value, the
  // second reads it on each step. The begin closure must therefore run before the apply closure.
  auto from = std::make_shared<V>();
  return Start(
      target, duration, [get = std::move(get), from] { *from = get(); },
      [set = std::move(set), from, to](float e) { set(Lerp(*from, to, e)); });
}

/// One world axis of an object's position, the others left where they are.
TweenPtr MoveAxis(Object* obj, float Vec3::*axis, float to, float duration) {
  Ref<Object> o(obj);
  return Between(
      obj, duration, [o, axis] { return o->transform().position().*axis; },
      [o, axis](float v) {
        // The position is read again on each step and one axis replaced, so a MoveX and a MoveY
        // can run on the same object together.
        Vec3 p = o->transform().position();
        p.*axis = v;
        o->transform().setPosition(p);
      },
      to);
}

float LerpAngleTarget(float from, float to, RotateMode mode) {
  // Fast goes from 350 to 10 by way of 370, a turn of +20; the other mode keeps the raw 10 and
  // turns back through 340 degrees.
  return mode == RotateMode::Fast ? from + mathf::DeltaAngle(from, to) : to;
}

}  // namespace

// hasTarget_ records that a target was given, because target_ alone cannot tell a tween without a
// target from one whose target was destroyed. A negative duration becomes 0.
TweenOp::TweenOp(Object* target, float duration, std::function<void()> begin, std::function<void(float)> apply)
    : target_(target),
      hasTarget_(target != nullptr),
      duration_(std::max(0.f, duration)),
      begin_(std::move(begin)),
      apply_(std::move(apply)) {}

TweenPtr TweenOp::SetEase(Ease e) {
  // Both overloads fill the same ease_ slot, so the last call wins. While it is empty, progress is
  // applied as it is, which is linear.
  ease_ = [e](float t) { return Evaluate(e, t); };
  return shared_from_this();
}
TweenPtr TweenOp::SetEase(std::function<float(float)> curve) {
  ease_ = std::move(curve);
  return shared_from_this();
}
TweenPtr TweenOp::SetDelay(float seconds) {
  delay_ = std::max(0.f, seconds);
  return shared_from_this();
}
TweenPtr TweenOp::SetRealTime(bool on) {
  realTime_ = on;
  return shared_from_this();
}
TweenPtr TweenOp::SetLoops(int loops, LoopType type) {
  // Zero loops would mean finished before playing, so it counts as one.
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  return shared_from_this();
}
TweenPtr TweenOp::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return shared_from_this();
}
TweenPtr TweenOp::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return shared_from_this();
}

// Does nothing on a tween that has ended. Completing one whose target is gone falls through to a
// plain Finish: nothing is applied and the completion callback is not called.
void TweenOp::Kill(bool complete) {
  if (isDone()) return;
  if (complete && (!hasTarget_ || target_)) {
    // Killed during its delay, the tween has no start value yet; begin_ must capture it before
    // apply_ mixes from it.
    if (!started_) {
      started_ = true;
      if (begin_) begin_();
    }
    // Where the last loop ends: the start for an odd Yoyo count.
    bool backwards = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    // With 2 Yoyo loops the last play runs backwards and ends at 0; with 3 it ends at 1. An
    // endless tween also jumps to 1.
    float p = backwards ? 0.f : 1.f;
    if (apply_) apply_(ease_ ? ease_(p) : p);
    Complete();
    return;
  }
  Finish();
}

void TweenOp::Complete() {
  // Finishing first means the callback already sees this tween as inactive. The callback is moved
  // out of the member, so it can run at most once and its captures are released after the call.
  Finish();
  auto fn = std::move(onComplete_);
  if (fn) fn();
}

bool TweenOp::Advance(float dtGame, float dtReal) {
  if (isDone()) return false;
  if (hasTarget_ && !target_) {  // target destroyed: end without a word
    Finish();
    return false;
  }
  // elapsed_ includes the delay. Time beyond it is not lost: a delay of 0.10 reached at 0.12
  // starts with 0.02 seconds played.
  elapsed_ += realTime_ ? dtReal : dtGame;
  if (elapsed_ < delay_) return true;
  if (!started_) {
    started_ = true;
    if (begin_) begin_();
  }
  float played = elapsed_ - delay_;
  bool finished = false;
  float p;
  if (duration_ <= 0) {
    p = 1;
    // With no duration, an endless tween keeps applying its end value each frame until it is
    // killed or its target goes.
    finished = loops_ >= 0;
  } else {
    float loopsDone = played / duration_;
    // With duration 0.5 and 3 loops, 1.6 seconds played is 3.2 loops: finished. The last index is
    // 2, an even one, so even Yoyo ends at 1. Setting p exactly avoids landing past the end.
    if (loops_ >= 0 && loopsDone >= float(loops_)) {
      finished = true;
      int last = loops_ - 1;
      p = (loopType_ == LoopType::Yoyo && last % 2 == 1) ? 0.f : 1.f;
    } else {
      // With duration 0.5, 0.7 seconds played is 1.4 loops: index 1, p 0.4. Yoyo turns that into
      // 0.6 before easing, so the way back retraces the same curve.
      int index = int(loopsDone);
      p = loopsDone - float(index);
      if (loopType_ == LoopType::Yoyo && index % 2 == 1) p = 1 - p;
    }
  }
  if (apply_) apply_(ease_ ? ease_(p) : p);
  // Runs after the value is applied, so the callback sees the new one, and on the last step it
  // comes before the completion callback.
  if (onUpdate_) onUpdate_();
  if (finished) {
    Complete();
    return false;
  }
  return true;
}

void TweenService::Input() {
  // Tweens queued since the last Input join now and receive this frame's whole delta. Those queued
  // by callbacks below wait for the next frame.
  for (auto& p : pending_) tweens_.push_back(std::move(p));
  pending_.clear();
  float dt = Time::deltaTime(), real = Time::unscaledDeltaTime();
  // Index loop: callbacks may add tweens (to pending_) or kill others.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    // This copy holds a share of the tween while its callbacks run.
    TweenPtr t = tweens_[i];
    t->Advance(dt, real);
  }
  std::erase_if(tweens_, [](const TweenPtr& t) { return t->isDone(); });
}

// ---- the Tween functions ----

TweenPtr Tween::Move(Object* obj, Vec3 to, float duration) {
  Ref<Object> o(obj);
  return Between(
      obj, duration, [o] { return o->transform().position(); }, [o](Vec3 v) { o->transform().setPosition(v); }, to);
}

TweenPtr Tween::LocalMove(Object* obj, Vec3 to, float duration) {
  Ref<Object> o(obj);
  return Between(
      obj, duration, [o] { return o->transform().localPosition(); },
      [o](Vec3 v) { o->transform().setLocalPosition(v); }, to);
}

TweenPtr Tween::MoveX(Object* obj, float to, float duration) { return MoveAxis(obj, &Vec3::x, to, duration); }

TweenPtr Tween::MoveY(Object* obj, float to, float duration) { return MoveAxis(obj, &Vec3::y, to, duration); }

TweenPtr Tween::Rotate(Object* obj, float toDegrees, float duration, RotateMode mode) {
  Ref<Object> o(obj);
  auto ends = std::make_shared<std::pair<float, float>>();
  return Start(
      obj, duration,
      [o, ends, toDegrees, mode] {
        // Both ends are fixed when the tween begins, since the shortest way depends on the angle
        // at that moment.
        float from = o->transform().rotation();
        *ends = {from, LerpAngleTarget(from, toDegrees, mode)};
      },
      [o, ends](float e) { o->transform().setRotation(mathf::LerpUnclamped(ends->first, ends->second, e)); });
}

TweenPtr Tween::LocalRotate(Object* obj, float toDegrees, float duration, RotateMode mode) {
  Ref<Object> o(obj);
  auto ends = std::make_shared<std::pair<float, float>>();
  return Start(
      obj, duration,
      [o, ends, toDegrees, mode] {
        float from = o->transform().localEulerAngles().z;
        *ends = {from, LerpAngleTarget(from, toDegrees, mode)};
      },
      [o, ends](float e) {
        // Reading the angles afresh leaves x and y to whatever else changes them.
        Vec3 r = o->transform().localEulerAngles();
        r.z = mathf::LerpUnclamped(ends->first, ends->second, e);
        o->transform().setLocalEulerAngles(r);
      });
}

TweenPtr Tween::Scale(Object* obj, Vec3 to, float duration) {
  Ref<Object> o(obj);
  return Between(
      obj, duration, [o] { return o->transform().localScale(); }, [o](Vec3 v) { o->transform().setLocalScale(v); }, to);
}

TweenPtr Tween::Scale(Object* obj, float to, float duration) { return Scale(obj, Vec3{to, to, to}, duration); }

TweenPtr Tween::Color(Object* obj, eng::Color to, float duration) {
  Ref<Object> o(obj);
  return Between(
      obj, duration,
      [o] {
        // The type needs its namespace here, because inside Tween the name Color means this
        // function. Without a colour to read, the tween logs a warning, starts from a default
        // Color and still runs to completion.
        eng::Color c;
        if (!Appearance::GetColor(*o, c)) NoRenderer(*o, "Color");
        return c;
      },
      [o](eng::Color c) { Appearance::SetColor(*o, c); }, to);
}

TweenPtr Tween::Fade(Object* obj, float toAlpha, float duration) {
  Ref<Object> o(obj);
  return Between(
      obj, duration,
      [o] {
        float a = 1.f;
        if (!Appearance::GetAlpha(*o, a)) NoRenderer(*o, "Fade");
        return a;
      },
      [o](float a) { Appearance::SetAlpha(*o, a); }, toAlpha);
}

TweenPtr Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                   Object* target) {
  return Between(target, duration, std::move(get), std::move(set), to);
}

TweenPtr Tween::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration, Object* target) {
  return Between(target, duration, std::move(get), std::move(set), to);
}

TweenPtr Tween::To(std::function<eng::Color()> get, std::function<void(eng::Color)> set, eng::Color to, float duration,
                   Object* target) {
  return Between(target, duration, std::move(get), std::move(set), to);
}

TweenPtr Tween::Value(float from, float to, float duration, std::function<void(float)> set, Object* target) {
  // The start is already known, so there is no begin closure; Advance and Kill both check for
  // that.
  return Start(target, duration, nullptr, [set, from, to](float e) { set(mathf::LerpUnclamped(from, to, e)); });
}

TweenPtr Tween::MoveToAtSpeed(Object* obj, Vec3 point, float speed, Ease ease, const std::string& onCompleteMethod,
                              std::any arg, Object* messageTarget) {
  // The distance is measured at the call, not when the tween begins: 8 units at speed 4 give 2
  // seconds. If the object moves during a delay added later, the duration stays and the real speed
  // differs. A speed of zero or less gives duration 0.
  float distance = obj ? Vec3::Distance(obj->transform().position(), point) : 0.f;
  float duration = speed > 0 ? distance / speed : 0.f;
  TweenPtr t = Move(obj, point, duration)->SetEase(ease);
  if (!onCompleteMethod.empty()) {
    Ref<Object> receiver(messageTarget ? messageTarget : obj);
    // This takes the tween's one completion slot, so a later OnComplete on the returned tween
    // replaces the message. The receiver is checked again on arrival, as it may have been
    // destroyed by then.
    t->OnComplete([receiver, onCompleteMethod, arg] {
      if (receiver) receiver->SendMessage(onCompleteMethod, arg);
    });
  }
  return t;
}

namespace {
template <class Pred>
int KillWhere(bool complete, Pred pred) {
  auto* s = Engine::Get().FindService<TweenService>();
  if (!s) return 0;
  // Victims are collected before any is killed: completion callbacks can start tweens, and growing
  // pending_ during its own loop would invalidate the iterators.
  std::vector<TweenPtr> victims;
  for (auto* list : {&s->tweens(), &s->pending()})
    for (auto& t : *list)
      if (t->active() && pred(*t)) victims.push_back(t);
  for (auto& t : victims) t->Kill(complete);
  return int(victims.size());
}
}  // namespace

int Tween::KillAll(bool complete) {
  return KillWhere(complete, [](TweenOp&) { return true; });
}

int Tween::Kill(Object* target, bool complete) {
  // A null target matches nothing; otherwise it would match the tweens that have no target.
  return KillWhere(complete, [target](TweenOp& t) { return target && t.target() == target; });
}

bool Tween::IsTweening(Object* target) {
  auto* s = Engine::Get().FindService<TweenService>();
  if (!s || !target) return false;
  for (auto* list : {&s->tweens(), &s->pending()})
    for (auto& t : *list)
      if (t->active() && t->target() == target) return true;
  return false;
}

int Tween::ActiveCount() {
  auto* s = Engine::Get().FindService<TweenService>();
  if (!s) return 0;
  int n = 0;
  for (auto* list : {&s->tweens(), &s->pending()})
    for (auto& t : *list) n += t->active() ? 1 : 0;
  return n;
}

}  // namespace eng
