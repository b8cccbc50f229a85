// Colours, alphas and sprites of sprite renderers and UI widgets for tweens and animators.
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Appearance.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

#include "engine/tween/TweenModule.h"

namespace eng {

// The widget is looked up before the sprite renderer, so an object carrying both has its widget
// tinted. The hooks return false when no matching component is found, leaving the caller's output
// variable as it was. The alpha hooks answer for widgets alone.
void ConnectTweensToRender() {
  auto& h = Appearance::hooks();
  h.getColor = [](Object& o, Color& c) {
    if (auto* w = o.GetComponent<UIWidget>()) return c = w->color, true;
    if (auto* s = o.GetComponent<SpriteRenderer>()) return c = s->color, true;
    return false;
  };
  h.setColor = [](Object& o, Color c) {
    if (auto* w = o.GetComponent<UIWidget>()) return w->color = c, true;
    if (auto* s = o.GetComponent<SpriteRenderer>()) return s->color = c, true;
    return false;
  };
  h.getAlpha = [](Object& o, float& a) {
    if (auto* w = o.GetComponent<UIWidget>()) return a = w->alpha(), true;
    return false;
  };
  h.setAlpha = [](Object& o, float a) {
    if (auto* w = o.GetComponent<UIWidget>()) return w->setAlpha(a), true;
    return false;
  };
  // The result is the component's own answer: a UISprite that returns false ends the search, and
  // the SpriteRenderer is not tried.
  h.setSprite = [](Object& o, const std::string& name) {
    if (auto* s = o.GetComponent<UISprite>()) return s->SetSpriteName(name);
    if (auto* s = o.GetComponent<SpriteRenderer>()) return s->SetSprite(name);
    return false;
  };
}

}  // namespace eng
