/*
 * Runs a controller's states: Advance moves the state's clock, fires the events it passed, writes
 * the curves onto their targets and then tests transitions. State changes go through Enter,
 * whether they come from binding, Play or a transition. The parameter setters and Play call Ready
 * first, because values_ has no slots until a controller is bound. Event handlers can call back
 * into the same Animator or destroy its object, so code that continues after an event first checks
 * that the object and state are unchanged.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Appearance.h"

namespace eng {

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller);
  t.field("speed", &Animator::speed);
  t.field("updateMode", &Animator::updateMode);
  t.method("SetTrigger", &Animator::SetTrigger);
  t.method("ResetTrigger", &Animator::ResetTrigger);
  // Registered through PlayByName, which takes the state name alone, so a call by name starts the
  // state at time 0.
  t.method("Play", &Animator::PlayByName);
}
FT_REGISTER_COMPONENT(Animator)

namespace {
// Gives currentStateName something lasting to return by reference while no state is entered.
const std::string kNoState;
}  // namespace

// Binds lazily and again whenever controller is swapped, which zeroes the parameters and enters
// the entry state. bound_ and values_ are set before Enter because entry events may call a setter,
// and that nested Ready must find the binding done.
bool Animator::Ready() {
  if (!controller) return false;
  if (bound_ != controller) {
    bound_ = controller;
    values_.assign(controller->parameters.size(), 0.f);
    Enter(controller->entry, 0);
  }
  return true;
}

int Animator::Param(const std::string& name, AnimParamType type) const {
  if (!controller) return -1;
  int i = controller->FindParameter(name);
  if (i < 0 || controller->parameters[i].second != type) {
    // insert reports true only for a new key, so each bad name is logged once and not every frame.
    if (warned_.insert("param:" + name).second)
      Log::Warning("Animator on " + object().name() + ": parameter \"" + name + "\" does not exist" +
                   (i >= 0 ? " with that type" : "") + " in " + controller->file);
    return -1;
  }
  return i;
}

void Animator::SetTrigger(const std::string& name) {
  if (!Ready()) return;
  if (int i = Param(name, AnimParamType::Trigger); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (!Ready()) return;
  if (int i = Param(name, AnimParamType::Trigger); i >= 0) values_[i] = 0;
}
// Looks the name up without Param, so an unknown name gives false with no warning. The size check
// covers a controller that is assigned but not yet bound.
bool Animator::IsTriggerSet(const std::string& name) const {
  int i = controller ? controller->FindParameter(name) : -1;
  return i >= 0 && size_t(i) < values_.size() && values_[i] != 0;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (!Ready()) return;
  if (int i = Param(name, AnimParamType::Bool); i >= 0) values_[i] = value ? 1.f : 0.f;
}
bool Animator::GetBool(const std::string& name) const {
  int i = Param(name, AnimParamType::Bool);
  return i >= 0 && size_t(i) < values_.size() && values_[i] != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (!Ready()) return;
  if (int i = Param(name, AnimParamType::Float); i >= 0) values_[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
  int i = Param(name, AnimParamType::Float);
  return i >= 0 && size_t(i) < values_.size() ? values_[i] : 0.f;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (!Ready()) return;
  // Integers share the float array, so they are exact only up to 16777216 in magnitude.
  if (int i = Param(name, AnimParamType::Int); i >= 0) values_[i] = float(value);
}
int Animator::GetInteger(const std::string& name) const {
  int i = Param(name, AnimParamType::Int);
  return i >= 0 && size_t(i) < values_.size() ? int(std::lround(values_[i])) : 0;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!Ready()) return;
  int s = controller->FindState(state);
  if (s < 0) {
    Log::Warning("Animator on " + object().name() + ": no state \"" + state + "\" in " + controller->file);
    return;
  }
  // Turns the fraction into seconds: 0.5 of a 2 second state enters at 1 second, and events up to
  // that point fire on entry.
  Enter(s, normalizedTime * controller->states[s].length);
}

const std::string& Animator::currentStateName() const {
  return (bound_ && state_ >= 0) ? bound_->states[state_].name : kNoState;
}

float Animator::normalizedTime() const { return (bound_ && state_ >= 0) ? time_ / bound_->states[state_].length : 0.f; }

Object* Animator::Target(const std::string& path) {
  if (path.empty()) return gameObject();
  Object* o = object().Find(path);
  if (!o && warned_.insert("path:" + path).second)
    Log::Warning("Animator on " + object().name() + ": no child \"" + path + "\" for a curve of " + bound_->file);
  return o;
}

// targets_ runs parallel to the state's curves, so it is rebuilt before Apply indexes it. Events
// come last, so a handler that calls Play starts from a finished entry and its state stands.
void Animator::Enter(int state, float time) {
  state_ = state;
  time_ = time;
  targets_.clear();
  for (auto& c : bound_->states[state].curves) targets_.emplace_back(Target(c.path));
  Apply();
  FireEvents(-1, time);  // events at the very start fire on entry
}

void Animator::Apply() {
  const AnimState& s = bound_->states[state_];
  // time_ itself is never wrapped. At 2.5 seconds in a 1 second state, a loop samples 0.5 and a
  // non-looping state holds its end at 1.
  float t = s.loop ? std::fmod(time_, s.length) : std::min(time_, s.length);
  for (size_t i = 0; i < s.curves.size(); ++i) {
    Object* o = targets_[i].get();
    // The target was not found on entry or is gone since; the other curves still play.
    if (!o) continue;
    const AnimCurve& c = s.curves[i];
    Transform& tr = o->transform();
    switch (c.property) {
      case AnimCurve::PosX:
      case AnimCurve::PosY:
      case AnimCurve::PosZ: {
        // Reads the whole vector and replaces one axis, so axes without a curve keep their values.
        Vec3 p = tr.localPosition();
        float v = c.Sample(t);
        (c.property == AnimCurve::PosX ? p.x : c.property == AnimCurve::PosY ? p.y : p.z) = v;
        tr.setLocalPosition(p);
        break;
      }
      case AnimCurve::Rotation: {
        Vec3 r = tr.localEulerAngles();
        r.z = c.Sample(t);
        tr.setLocalEulerAngles(r);
        break;
      }
      case AnimCurve::Scale:
      case AnimCurve::ScaleX:
      case AnimCurve::ScaleY: {
        Vec3 sc = tr.localScale();
        float v = c.Sample(t);
        if (c.property != AnimCurve::ScaleY) sc.x = v;
        if (c.property != AnimCurve::ScaleX) sc.y = v;
        tr.setLocalScale(sc);
        break;
      }
      case AnimCurve::ColorR:
      case AnimCurve::ColorG:
      case AnimCurve::ColorB:
      case AnimCurve::ColorA: {
        Color col;
        Appearance::GetColor(*o, col);
        float v = c.Sample(t);
        (c.property == AnimCurve::ColorR   ? col.r
         : c.property == AnimCurve::ColorG ? col.g
         : c.property == AnimCurve::ColorB ? col.b
                                           : col.a) = v;
        Appearance::SetColor(*o, col);
        break;
      }
      case AnimCurve::Alpha: Appearance::SetAlpha(*o, c.Sample(t)); break;
      case AnimCurve::Sprite: Appearance::SetSprite(*o, c.names[c.KeyAt(t)]); break;
      case AnimCurve::Active: {
        bool on = c.values[c.KeyAt(t)] != 0;
        // A curve aimed at the Animator's own object is ignored.
        if (o->activeSelf() != on && o != gameObject()) o->SetActive(on);
        break;
      }
    }
  }
}

// Covers times after from up to and including to, so adjoining frames do not fire an event twice.
// A paused or backward step fires nothing.
void Animator::FireEvents(float from, float to) {
  const AnimState& s = bound_->states[state_];
  if (s.events.empty() || to <= from) return;
  int st = state_;
  Ref<Object> self(gameObject());
  auto fire = [&](float a, float b) {  // events with a < time <= b, in state-local time
    for (auto& e : s.events) {
      if (e.time > a && e.time <= b) {
        object().SendMessage(e.function, e.arg);
        // self is tested first, since state_ belongs to the object a handler may have destroyed.
        if (!self || state_ != st) return false;  // a handler moved on; stop here
      }
    }
    return true;
  };
  if (!s.loop) {
    fire(from, std::min(to, s.length));
    return;
  }
  // Looping: walk each pass of the loop the frame went through.
  float L = s.length;
  // Shifts both ends into the current pass. With length 1, going from 2.75 to 3.25 gives a = 0.75
  // and b = 1.25, so the loop fires up to 1 and then from the start up to 0.25.
  float base = std::floor(std::max(from, 0.f) / L) * L;
  float a = from - base, b = to - base;
  while (true) {
    if (!fire(a, std::min(b, L))) return;
    if (b <= L) return;
    a = 0 - 1e-6f;  // the next pass starts at 0 (an event at 0 fires again)
    b -= L;
    if (b > 100 * L) b = std::fmod(b, L) + L;  // a huge step: do not loop forever
  }
}

// All conditions must hold. Since normalizedTime keeps growing in a loop, an exit time of 2 waits
// for two full passes; the small tolerance absorbs float rounding.
bool Animator::Holds(const AnimTransition& t) const {
  if (t.hasExitTime && normalizedTime() + 1e-5f < t.exitTime) return false;
  for (auto& c : t.conditions) {
    float v = values_[c.param];
    switch (c.mode) {
      case AnimCondition::If:
        if (v == 0) return false;
        break;
      case AnimCondition::IfNot:
        if (v != 0) return false;
        break;
      case AnimCondition::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case AnimCondition::Less:
        if (!(v < c.threshold)) return false;
        break;
      case AnimCondition::Equals:
        // Both sides are rounded, so whole numbers stored as floats compare as integers.
        if (std::lround(v) != std::lround(c.threshold)) return false;
        break;
      case AnimCondition::NotEqual:
        if (std::lround(v) == std::lround(c.threshold)) return false;
        break;
    }
  }
  return true;
}

// Takes at most one transition per call: any-state ones first, then the state's own, in listed
// order.
bool Animator::TryTransitions() {
  auto take = [&](const AnimTransition& t) {
    if (!Holds(t)) return false;
    // Only the taken transition's triggers are consumed, and before Enter, so a trigger set again
    // by an entry event survives.
    for (auto& c : t.conditions)
      if (bound_->parameters[c.param].second == AnimParamType::Trigger) values_[c.param] = 0;
    Enter(t.to, 0);
    return true;
  };
  for (auto& t : bound_->anyState) {
    // A lasting condition would restart its own state every frame; only a trigger may.
    bool trigger = false;
    for (auto& c : t.conditions) trigger = trigger || bound_->parameters[c.param].second == AnimParamType::Trigger;
    if (t.to == state_ && !trigger) continue;
    if (take(t)) return true;
  }
  for (auto& t : bound_->states[state_].transitions)
    if (take(t)) return true;
  return false;
}

void Animator::Advance(float dt) {
  if (!Ready() || state_ < 0) return;
  const AnimState& s = bound_->states[state_];
  float before = time_;
  // A speed of 0 stops the clock, yet transitions are still tested below.
  time_ += dt * speed * s.speed;
  int st = state_;
  Ref<Object> self(gameObject());
  FireEvents(before, time_);
  // If a handler changed state, Enter has already posed the new one, and its transitions wait for
  // the next call.
  if (!self || state_ != st) return;
  Apply();
  TryTransitions();
}

void Animator::Start() { Ready(); }

void Animator::LateUpdate() {
  Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace eng
