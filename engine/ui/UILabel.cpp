/*
 * Draws a text widget from a cached texture. DrawWidget builds a style scaled to the screen,
 * renders the text again when the key describing it changes, then places the texture by the
 * widget's pivot, size and rotation. StyleFor is shared with printedSize, so measuring and drawing
 * use the same settings.
 */
#include "engine/ui/UILabel.h"

#include <SDL.h>

#include <cmath>
#include <sstream>

#include "engine/core/Describe.h"
#include "engine/render/Draw.h"

namespace eng {

void UILabel::Describe(TypeBuilder<UILabel>& t) {
  t.field("text", &UILabel::text);
  t.field("fontSize", &UILabel::fontSize);
  t.field("alignment", &UILabel::alignment);
  t.field("bold", &UILabel::bold);
  t.field("richText", &UILabel::richText);
  t.field("effect", &UILabel::effect);
  t.field("effectColor", &UILabel::effectColor);
  t.field("effectDistance", &UILabel::effectDistance);
  t.field("spacingY", &UILabel::spacingY);
}
FT_REGISTER_COMPONENT(UILabel)

TextStyle UILabel::StyleFor(float k) const {
  TextStyle st;
  st.size = fontSize * k;
  // Alpha is left at 1 here and applied when the texture is drawn, so fading a label does not
  // render its text again.
  st.color = {color.r, color.g, color.b, 1};
  st.align = alignment;
  st.wrapWidth = width > 0 ? width * k : 0;
  st.bold = bold;
  st.richText = richText;
  st.effect = effect;
  st.effectColor = effectColor;
  st.effectSize = effectDistance * k;
  st.lineSpacing = spacingY;
  return st;
}

Vec2 UILabel::printedSize() {
  UIPlacement p = Place();
  // Measured at screen scale and divided back into widget units; the lower bound prevents a
  // division by zero.
  float k = std::max(p.pixelScale, 1e-3f);
  return TextRenderer::Measure(text, StyleFor(k)) / k;
}

void UILabel::DrawWidget(SDL_Renderer* sdl, const UIPlacement& p) {
  if (text.empty()) return;
  TextStyle st = StyleFor(p.pixelScale);
  std::ostringstream key;
  // Whatever changes the rendered pixels has to be part of this key, or the label keeps showing
  // its old texture. A change of scale shows through the size.
  key << st.size << '|' << st.wrapWidth << '|' << int(st.align) << '|' << st.bold << st.richText << int(st.effect)
      << '|' << st.color.r << ',' << st.color.g << ',' << st.color.b << '|' << effectColor.r << ',' << effectColor.g
      << ',' << effectColor.b << ',' << effectColor.a << '|' << st.effectSize << '|' << spacingY << '|' << text;
  if (key.str() != key_ || !tex_) {
    key_ = key.str();
    SDL_Surface* s = TextRenderer::Render(text, st);
    tex_ = s ? Texture2D::FromSurface(s) : nullptr;
  }
  if (!tex_) return;
  float tw = float(tex_->width()), th = float(tex_->height());
  // The box is the widget's size when set, else the text's own; the text sits centred in its height.
  float bw = width > 0 ? std::fabs(p.sizePx.x) : tw, bh = height > 0 ? std::fabs(p.sizePx.y) : th;
  // Screen y grows downwards while the pivot's y grows upwards: pivot.y 1 puts the top edge at the
  // placement point.
  float left = p.screen.x - pivot.x * bw, top = p.screen.y - (1 - pivot.y) * bh;
  float x = left, y = top + (bh - th) / 2;
  if (width <= 0) {
    if (alignment == TextAlign::Center) x = left + (bw - tw) / 2;
    if (alignment == TextAlign::Right) x = left + bw - tw;
  }
  Color c{1, 1, 1, p.alpha};
  if (std::fabs(p.rotation) < 0.01f) {
    // Unrotated text is snapped to whole pixels.
    draw::Rect(sdl, tex_->Get(), nullptr, {std::round(x), std::round(y), tw, th}, c);
  } else {
    // Turn about the widget's pivot.
    Vec2 off = Vec2{x + tw / 2 - p.screen.x, -(y + th / 2 - p.screen.y)}.Rotated(p.rotation);
    // off was turned with y pointing up, so it is subtracted to return to screen coordinates; it
    // leads to the text's centre.
    draw::Quad(sdl, tex_->Get(), p.screen.x + off.x, p.screen.y - off.y, tw, th, {0.5f, 0.5f}, p.rotation, c);
  }
}

}  // namespace eng
