/*
 * Forwards colour, alpha and sprite access to replaceable functions kept in one shared instance.
 * An unset function counts as "not handled" and gives false instead of throwing.
 */
#include "engine/tween/Appearance.h"

namespace eng {

Appearance& Appearance::hooks() {
  static Appearance a;
  return a;
}

bool Appearance::GetColor(Object& o, Color& out) { return hooks().getColor && hooks().getColor(o, out); }
bool Appearance::SetColor(Object& o, Color c) { return hooks().setColor && hooks().setColor(o, c); }

bool Appearance::GetAlpha(Object& o, float& out) {
  if (hooks().getAlpha && hooks().getAlpha(o, out)) return true;
  Color c;
  if (!GetColor(o, c)) return false;
  out = c.a;
  return true;
}

bool Appearance::SetAlpha(Object& o, float a) {
  if (hooks().setAlpha && hooks().setAlpha(o, a)) return true;
  // Reads the colour first so that only its alpha changes.
  Color c;
  if (!GetColor(o, c)) return false;
  c.a = a;
  return SetColor(o, c);
}

bool Appearance::SetSprite(Object& o, const std::string& name) {
  return hooks().setSprite && hooks().setSprite(o, name);
}

}  // namespace eng
