/*
 * Converts between real screen pixels, the root's virtual pixels and object positions. The screen
 * conversions go through pixelScale(), which reads the engine's screen size on each call, so a
 * resize needs no notice.
 */
#include "engine/ui/UIRoot.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"

namespace eng {

void UIRoot::Describe(TypeBuilder<UIRoot>& t) {
  t.field("referenceWidth", &UIRoot::referenceWidth);
  t.field("referenceHeight", &UIRoot::referenceHeight);
}
FT_REGISTER_COMPONENT(UIRoot)

float UIRoot::pixelScale() const {
  const Engine& e = Engine::Get();
  float sw = float(const_cast<Engine&>(e).screenWidth()), sh = float(const_cast<Engine&>(e).screenHeight());
  float byHeight = sh / referenceHeight;
  float byWidth = sw / referenceWidth;
  // Narrower than the reference aspect: fit the width so nothing is cut off.
  return (sw / sh < referenceWidth / referenceHeight) ? byWidth : byHeight;
}

Vec2 UIRoot::virtualSize() const {
  Engine& e = Engine::Get();
  float s = pixelScale();
  return {float(e.screenWidth()) / s, float(e.screenHeight()) / s};
}

Vec2 UIRoot::ScreenToUI(Vec2 screen) const {
  Engine& e = Engine::Get();
  float s = pixelScale();
  // On a 2048 x 1536 screen with the default reference, s is 2: screen (2048, 0) is half a screen
  // right of and above the centre, which gives (512, 384).
  return {(screen.x - e.screenWidth() * 0.5f) / s, (e.screenHeight() * 0.5f - screen.y) / s};
}

Vec2 UIRoot::UIToScreen(Vec2 ui) const {
  Engine& e = Engine::Get();
  float s = pixelScale();
  return {ui.x * s + e.screenWidth() * 0.5f, e.screenHeight() * 0.5f - ui.y * s};
}

Vec2 UIRoot::UIPosition(const Object& o) const {
  // Going through the root's own transform cancels wherever the root itself is placed, turned or
  // scaled.
  return transform().InverseTransformPoint(const_cast<Object&>(o).transform().position()).xy();
}

UIRoot* UIRoot::Find() { return Engine::Get().world().FindObjectOfType<UIRoot>(); }

}  // namespace eng
