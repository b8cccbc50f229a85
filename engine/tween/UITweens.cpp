#include "engine/tween/UITweens.h"

#include "engine/core/Log.h"
#include "engine/tween/Appearance.h"

namespace eng {

namespace {
void WarnOnce(bool& warned, Object& o, const char* what) {
  if (warned) return;
  warned = true;
  Log::Warning(std::string(what) + " on \"" + o.name() + "\": no sprite renderer or widget to change");
}
}  // namespace

FT_REGISTER_COMPONENT(TweenPosition)
FT_REGISTER_COMPONENT(TweenScale)
FT_REGISTER_COMPONENT(TweenRotation)
FT_REGISTER_COMPONENT(TweenAlpha)
FT_REGISTER_COMPONENT(TweenColor)

Vec3 TweenPosition::value() const { return worldSpace ? transform().position() : transform().localPosition(); }

void TweenPosition::setValue(Vec3 v) {
  if (worldSpace)
    transform().setPosition(v);
  else
    transform().setLocalPosition(v);
}

TweenPosition* TweenPosition::Begin(Object* obj, float duration, Vec3 pos, bool worldSpace) {
  auto* t = BeginOn<TweenPosition>(obj, duration);
  t->worldSpace = worldSpace;  // before the start value is read
  return FromCurrentTo(t, pos);
}

TweenScale* TweenScale::Begin(Object* obj, float duration, Vec3 scale) {
  return FromCurrentTo(BeginOn<TweenScale>(obj, duration), scale);
}

TweenRotation* TweenRotation::Begin(Object* obj, float duration, Vec3 euler) {
  return FromCurrentTo(BeginOn<TweenRotation>(obj, duration), euler);
}

float TweenAlpha::value() const {
  float a = last_;
  Appearance::GetAlpha(object(), a);
  return a;
}

void TweenAlpha::setValue(float a) {
  last_ = a;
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
