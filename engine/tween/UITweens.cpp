/*
 * Binds the shared tweener to concrete properties: each class reads its property with value(),
 * writes it with setValue() and offers a Begin that animates from the current value. Begin first
 * resets the component through BeginOn, then FromCurrentTo records both ends. Alpha and colour go
 * through the Appearance hooks and fall back to a callback.
 */
#include "engine/tween/UITweens.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/tween/Appearance.h"

namespace eng {

namespace {
void WarnOnce(bool& warned, Object& o, const char* what) {
  // setValue runs on every step, so the flag kept in the component limits the log to one line.
  if (warned) return;
  warned = true;
  Log::Warning(std::string(what) + " on \"" + o.name() + "\": no sprite renderer or widget to change");
}
}  // namespace

void TweenPosition::Describe(TypeBuilder<TweenPosition>& t) {
  t.field("from", &TweenPosition::from);
  t.field("to", &TweenPosition::to);
  t.field("worldSpace", &TweenPosition::worldSpace);
}
FT_REGISTER_COMPONENT(TweenPosition)

void TweenScale::Describe(TypeBuilder<TweenScale>& t) {
  t.field("from", &TweenScale::from);
  t.field("to", &TweenScale::to);
}
FT_REGISTER_COMPONENT(TweenScale)

void TweenRotation::Describe(TypeBuilder<TweenRotation>& t) {
  t.field("from", &TweenRotation::from);
  t.field("to", &TweenRotation::to);
}
FT_REGISTER_COMPONENT(TweenRotation)

void TweenAlpha::Describe(TypeBuilder<TweenAlpha>& t) {
  t.field("from", &TweenAlpha::from);
  t.field("to", &TweenAlpha::to);
}
FT_REGISTER_COMPONENT(TweenAlpha)

void TweenColor::Describe(TypeBuilder<TweenColor>& t) {
  t.field("from", &TweenColor::from);
  t.field("to", &TweenColor::to);
}
FT_REGISTER_COMPONENT(TweenColor)

Vec3 TweenPosition::value() const { return worldSpace ? transform().position() : transform().localPosition(); }

void TweenPosition::setValue(Vec3 v) {
  if (worldSpace)
    transform().setPosition(v);
  else
    transform().setLocalPosition(v);
}

// Reuses a TweenPosition already on the object, so a second Begin takes over from a running one.
// The reused component keeps its delay, ignoreTimeScale and finished callbacks.
TweenPosition* TweenPosition::Begin(Object* obj, float duration, Vec3 pos, bool worldSpace) {
  auto* t = BeginOn<TweenPosition>(obj, duration);
  t->worldSpace = worldSpace;  // before the start value is read
  return FromCurrentTo(t, pos);
}

TweenScale* TweenScale::Begin(Object* obj, float duration, Vec3 scale) {
  return FromCurrentTo(BeginOn<TweenScale>(obj, duration), scale);
}

// The target is used as given: from 350 to 10 degrees turns back through 340.
TweenRotation* TweenRotation::Begin(Object* obj, float duration, Vec3 euler) {
  return FromCurrentTo(BeginOn<TweenRotation>(obj, duration), euler);
}

float TweenAlpha::value() const {
  // When the object has no alpha to read, the last value set stands in, so a tween driving onAlpha
  // can still continue from where it was.
  float a = last_;
  Appearance::GetAlpha(object(), a);
  return a;
}

void TweenAlpha::setValue(float a) {
  last_ = a;
  // onAlpha is a fallback: it is not called when the object itself took the alpha.
  if (Appearance::SetAlpha(object(), a)) return;
  if (onAlpha)
    onAlpha(a);
  else
    WarnOnce(warned_, object(), "TweenAlpha");
}

TweenAlpha* TweenAlpha::Begin(Object* obj, float duration, float alpha) {
  return FromCurrentTo(BeginOn<TweenAlpha>(obj, duration), alpha);
}

Color TweenColor::value() const {
  Color c = last_;
  Appearance::GetColor(object(), c);
  return c;
}

void TweenColor::setValue(Color c) {
  // Stored before the attempt, so value() can return it even when nothing on the object accepts a
  // colour.
  last_ = c;
  if (Appearance::SetColor(object(), c)) return;
  if (onColor)
    onColor(c);
  else
    WarnOnce(warned_, object(), "TweenColor");
}

TweenColor* TweenColor::Begin(Object* obj, float duration, Color color) {
  return FromCurrentTo(BeginOn<TweenColor>(obj, duration), color);
}

}  // namespace eng
