#pragma once
// The UI tweens: position, scale, rotation, alpha and colour of the object they sit on.
//   eng::TweenScale::Begin(button, 0.1f, {1.2f, 1.2f, 1.2f});   // from the current scale
#include <functional>

#include "engine/tween/UITweener.h"

namespace eng {

class TweenPosition : public UITweener {
  FT_COMPONENT(TweenPosition, UITweener)
  Vec3 from, to;
  bool worldSpace = false;

  Vec3 value() const;
  void setValue(Vec3 v);
  static TweenPosition* Begin(Object* obj, float duration, Vec3 pos, bool worldSpace = false);

  static void Describe(TypeBuilder<TweenPosition>& t);

 protected:
  void OnUpdate(float v, bool) override { setValue(Vec3::Lerp(from, to, v)); }
};

class TweenScale : public UITweener {
  FT_COMPONENT(TweenScale, UITweener)
  Vec3 from{1, 1, 1}, to{1, 1, 1};

  Vec3 value() const { return transform().localScale(); }
  void setValue(Vec3 v) { transform().setLocalScale(v); }
  static TweenScale* Begin(Object* obj, float duration, Vec3 scale);

  static void Describe(TypeBuilder<TweenScale>& t);

 protected:
  void OnUpdate(float v, bool) override { setValue(Vec3::Lerp(from, to, v)); }
};

/// Local Euler angles in degrees, each lerped on its own (so 0 to 360 is a full turn).
class TweenRotation : public UITweener {
  FT_COMPONENT(TweenRotation, UITweener)
  Vec3 from, to;

  Vec3 value() const { return transform().localEulerAngles(); }
  void setValue(Vec3 v) { transform().setLocalEulerAngles(v); }
  static TweenRotation* Begin(Object* obj, float duration, Vec3 euler);

  static void Describe(TypeBuilder<TweenRotation>& t);

 protected:
  void OnUpdate(float v, bool) override { setValue(Vec3::Lerp(from, to, v)); }
};

/// The alpha of the object's widget or sprite renderer; without one, `onAlpha` receives it.
class TweenAlpha : public UITweener {
  FT_COMPONENT(TweenAlpha, UITweener)
  float from = 1, to = 1;
  std::function<void(float)> onAlpha;

  float value() const;
  void setValue(float a);
  static TweenAlpha* Begin(Object* obj, float duration, float alpha);

  static void Describe(TypeBuilder<TweenAlpha>& t);

 protected:
  void OnUpdate(float v, bool) override { setValue(mathf::LerpUnclamped(from, to, v)); }

 private:
  float last_ = 1;
  bool warned_ = false;
};

/// The colour of the object's widget or sprite renderer; without one, `onColor` receives it.
class TweenColor : public UITweener {
  FT_COMPONENT(TweenColor, UITweener)
  Color from, to;
  std::function<void(Color)> onColor;

  Color value() const;
  void setValue(Color c);
  static TweenColor* Begin(Object* obj, float duration, Color color);

  static void Describe(TypeBuilder<TweenColor>& t);

 protected:
  void OnUpdate(float v, bool) override { setValue(Color::Lerp(from, to, v)); }

 private:
  Color last_;
  bool warned_ = false;
};

}  // namespace eng
