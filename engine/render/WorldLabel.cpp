/*
 * Draws a string as one textured quad and reports the box it covers in the world. Two caches carry
 * the work: a size in world units, measured at a fixed resolution, and a texture made at the pixel
 * size Draw needs. Fit refreshes the first and turns it into a shrink factor, which textSize,
 * bounds and Draw all apply, so the box and the picture agree. Each cache is rebuilt when its key
 * string changes, so plain field writes need no notification.
 */
#include "engine/render/WorldLabel.h"

#include <SDL.h>

#include <cmath>
#include <sstream>

#include "engine/core/Describe.h"
#include "engine/core/Object.h"
#include "engine/render/Draw.h"

namespace eng {

void WorldLabel::Describe(TypeBuilder<WorldLabel>& t) {
  t.field("text", &WorldLabel::text);
  t.field("fontSize", &WorldLabel::fontSize);
  t.field("color", &WorldLabel::color);
  t.field("alignment", &WorldLabel::alignment);
  t.field("bold", &WorldLabel::bold);
  t.field("effect", &WorldLabel::effect);
  t.field("effectColor", &WorldLabel::effectColor);
  t.field("effectDistance", &WorldLabel::effectDistance);
  t.field("maxWidth", &WorldLabel::maxWidth);
}
FT_REGISTER_COMPONENT(WorldLabel)

namespace {
// Text is measured for its bounds at this many pixels per world unit.
constexpr float kMeasurePixelsPerUnit = 100;
}  // namespace

TextStyle WorldLabel::StyleFor(float k) const {
  TextStyle st;
  st.size = fontSize * k;
  st.color = {color.r, color.g, color.b, 1};
  st.align = alignment;
  st.bold = bold;
  st.effect = effect;
  st.effectColor = effectColor;
  st.effectSize = effectDistance * k;
  return st;
}

Vec2 WorldLabel::Pivot() const {
  float x = alignment == TextAlign::Left ? 0.f : alignment == TextAlign::Right ? 1.f : 0.5f;
  return {x, 0.5f};
}

// The key must list every field that changes the measured size. With maxWidth 2 and a measured
// width of 4 this returns 0.5, so a fontSize of 0.5 is drawn at 0.25.
float WorldLabel::Fit() const {
  std::ostringstream key;
  key << fontSize << '|' << bold << int(effect) << '|' << effectDistance << '|' << text;
  if (key.str() != measuredKey_) {
    measuredKey_ = key.str();
    measured_ =
        text.empty() ? Vec2{} : TextRenderer::Measure(text, StyleFor(kMeasurePixelsPerUnit)) / kMeasurePixelsPerUnit;
  }
  return maxWidth > 0 && measured_.x > maxWidth ? maxWidth / measured_.x : 1.f;
}

Vec2 WorldLabel::textSize() const {
  float fit = Fit();
  return measured_ * fit;
}

Bounds2D WorldLabel::bounds() const {
  Bounds2D b;
  Vec2 sz = textSize();
  if (sz.x <= 0 || sz.y <= 0) return b;
  Vec2 piv = Pivot();
  Vec2 lo{-piv.x * sz.x, -piv.y * sz.y}, hi{(1 - piv.x) * sz.x, (1 - piv.y) * sz.y};
  const Transform& t = transform();
  // All four corners are needed because under rotation two opposite ones no longer span the box.
  for (Vec2 c : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) b.Add(t.TransformPoint(Vec3(c)).xy());
  return b;
}

void WorldLabel::Draw(const View& view) {
  if (text.empty()) return;
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  float k = view.pixelsPerUnit * std::fabs(scale.y) * Fit();
  // This also keeps a zero scale.y from reaching the division below.
  if (k <= 0) return;
  TextStyle st = StyleFor(k);
  std::ostringstream key;
  key << st.size << '|' << int(st.align) << '|' << st.bold << int(st.effect) << '|' << st.color.r << ',' << st.color.g
      << ',' << st.color.b << '|' << effectColor.r << ',' << effectColor.g << ',' << effectColor.b << ','
      << effectColor.a << '|' << st.effectSize << '|' << text;
  // st.size contains the zoom, so zooming renders the text anew.
  if (key.str() != key_ || !tex_) {
    key_ = key.str();
    SDL_Surface* s = TextRenderer::Render(text, st);
    tex_ = s ? Texture2D::FromSurface(s) : nullptr;
  }
  if (!tex_) return;
  // The picture is made at the height it shows; a wider or mirrored x scale stretches it.
  float w = float(tex_->width()) * scale.x / std::fabs(scale.y), h = float(tex_->height());
  Vec2 pos = view.ToScreen(t.position().xy());
  draw::Quad(view.sdl, tex_->Get(), pos.x, pos.y, w, h, Pivot(), t.rotation() - view.rotation, {1, 1, 1, color.a});
}

}  // namespace eng
