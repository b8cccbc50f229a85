#pragma once
// How tweens and animators reach the colour, alpha and sprite of an object's renderer
// (a sprite renderer or a UI widget) without depending on the renderer: the bridge module
// fills these when the renderer is built in. Each returns false when the object has no
// renderer it knows.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class Object;

struct Appearance {
  std::function<bool(Object&, Color&)> getColor;
  std::function<bool(Object&, Color)> setColor;
  std::function<bool(Object&, float&)> getAlpha;
  std::function<bool(Object&, float)> setAlpha;
  /// Sprite by name ("atlas/name" or a name of the renderer's own atlas).
  std::function<bool(Object&, const std::string&)> setSprite;

  static Appearance& hooks();

  static bool GetColor(Object& o, Color& out);
  static bool SetColor(Object& o, Color c);
  /// Widget alpha when there is one, else the colour's alpha.
  static bool GetAlpha(Object& o, float& out);
  static bool SetAlpha(Object& o, float a);
  static bool SetSprite(Object& o, const std::string& name);
};

}  // namespace eng
