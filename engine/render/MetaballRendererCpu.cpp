/*
 * Sums the blobs' weights on a coarse grid, colours pixels from it and blits them as one texture.
 * Draw clips the blobs' box to the screen, fills field_, shades each pixel through FieldAt and
 * MetaballCut, then hands pixels_ to Upload. Both buffers are members refilled on each Draw that
 * passes the clipping, so FieldAt is meaningful only once gw_, gh_ and field_ belong to the same
 * call.
 */
#include "engine/render/MetaballRendererCpu.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Draw.h"
#include "engine/render/Texture2D.h"

namespace eng {

void MetaballCpuPass::Release() {
  // A texture from an earlier renderer generation died with that renderer, so its pointer is only
  // dropped.
  if (tex_ && texGen_ == gpu::Generation() && gpu::Current()) SDL_DestroyTexture(tex_);
  tex_ = nullptr;
}

float MetaballCpuPass::FieldAt(float fx, float fy) const {
  // Floor, not a plain cast, keeps negatives right: -0.25 gives cell -1 and fraction 0.75, where a
  // cast would give cell 0.
  int cx = int(std::floor(fx)), cy = int(std::floor(fy));
  float tx = fx - cx, ty = fy - cy;
  auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= gw_ || y >= gh_ ? 0.f : field_[size_t(y) * gw_ + x]; };
  return (at(cx, cy) * (1 - tx) + at(cx + 1, cy) * tx) * (1 - ty) +
         (at(cx, cy + 1) * (1 - tx) + at(cx + 1, cy + 1) * tx) * ty;
}

void MetaballCpuPass::Draw(const View& view, const std::vector<MetaballBlob>& blobs, const MetaballLook& look,
                           float cellPixels) {
  // The box starts inside out, so an empty blob list fails the size test below and returns.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const MetaballBlob& b : blobs) {
    Vec2 e = b.Extent();
    x0 = std::min(x0, b.centre.x - e.x), x1 = std::max(x1, b.centre.x + e.x);
    y0 = std::min(y0, b.centre.y - e.y), y1 = std::max(y1, b.centre.y + e.y);
  }
  x0 = std::max(x0, 0.f), y0 = std::max(y0, 0.f);
  x1 = std::min(x1, float(view.screenW)), y1 = std::min(y1, float(view.screenH));
  if (x1 <= x0 || y1 <= y0) return;
  float cell = std::max(1.f, cellPixels);
  // Keep the grid small whatever the screen: coarser cells on huge areas.
  while ((x1 - x0) / cell * (y1 - y0) / cell > 200000) cell *= 1.25f;
  // Grid point (i, j) sits at screen (gx0 + i * cell, gy0 + j * cell).
  float gx0 = x0 - cell, gy0 = y0 - cell;
  // The grid starts a cell before the box and ends at least one after it: 100 pixels at cell 8
  // give 13 + 3 = 16 points, from x0 - 8 to x0 + 112. The half-cell slope samples need that
  // margin.
  gw_ = int(std::ceil((x1 - x0) / cell)) + 3;
  gh_ = int(std::ceil((y1 - y0) / cell)) + 3;
  field_.assign(size_t(gw_) * size_t(gh_), 0.f);
  for (const MetaballBlob& b : blobs) {
    Vec2 e = b.Extent();
    int i0 = std::max(0, int(std::floor((b.centre.x - e.x - gx0) / cell)));
    int i1 = std::min(gw_ - 1, int(std::ceil((b.centre.x + e.x - gx0) / cell)));
    int j0 = std::max(0, int(std::floor((b.centre.y - e.y - gy0) / cell)));
    int j1 = std::min(gh_ - 1, int(std::ceil((b.centre.y + e.y - gy0) / cell)));
    for (int j = j0; j <= j1; ++j) {
      float* row = &field_[size_t(j) * gw_];
      for (int i = i0; i <= i1; ++i) row[i] += b.Weight({gx0 + i * cell, gy0 + j * cell});
    }
  }

  int px0 = int(std::floor(x0)), py0 = int(std::floor(y0));
  int pw = int(std::ceil(x1)) - px0, ph = int(std::ceil(y1)) - py0;
  pixels_.assign(size_t(pw) * size_t(ph), 0u);
  const float inv = 1.f / cell;
  for (int py = 0; py < ph; ++py) {
    float fy = (py0 + py + 0.5f - gy0) * inv;
    std::uint32_t* out = &pixels_[size_t(py) * pw];
    for (int px = 0; px < pw; ++px) {
      float fx = (px0 + px + 0.5f - gx0) * inv;
      float f = FieldAt(fx, fy);
      float cover = MetaballCut(f, look.outline);
      if (cover <= 0) continue;
      // Pixels from the outline, from the field's rise per pixel there.
      Vec2 rise =
          Vec2{FieldAt(fx + 0.5f, fy) - FieldAt(fx - 0.5f, fy), FieldAt(fx, fy + 0.5f) - FieldAt(fx, fy - 0.5f)} * inv;
      float steep = rise.Length();
      // Excess field over slope estimates the distance in pixels: 0.1 above the outline at 0.05
      // per pixel is 2, less a rim of 1.5 leaves 0.5. A flat field counts as deep inside and
      // avoids a division by zero.
      float inside = steep > 1e-6f ? (f - look.outline) / steep - look.rimPixels : 1e6f;
      Color c = Color::Lerp(look.rim, look.fill, mathf::Clamp01(inside + 0.5f));
      // Lit where a step of gap towards the light stays in the body and gap + width leaves it.
      float facing = steep > 1e-6f ? -Vec2::Dot(rise, look.toLight) / steep : 0.f;
      if (facing > 0) {
        // With gap 2, width 3 and facing 1, inside = 3 is fully lit, while inside = 6 gives zero
        // in the second factor.
        float shine = mathf::Clamp01(inside - look.highlightGap * facing + 0.5f) *
                      mathf::Clamp01((look.highlightGap + look.highlightPixels) * facing - inside + 0.5f);
        c = Color::Lerp(c, look.highlight, shine * look.highlightAlpha);
      }
      // Colour is not multiplied by alpha here, because SDL_BLENDMODE_BLEND does that when
      // drawing.
      out[px] = (std::uint32_t(draw::Byte(cover * look.alpha)) << 24) | (std::uint32_t(draw::Byte(c.r)) << 16) |
                (std::uint32_t(draw::Byte(c.g)) << 8) | draw::Byte(c.b);
    }
  }
  Upload(view, px0, py0, pw, ph);
}

void MetaballCpuPass::Upload(const View& view, int x, int y, int w, int h) {
  if (texGen_ != gpu::Generation()) {
    tex_ = nullptr;
    texGen_ = gpu::Generation();
  }
  // The texture only grows: 300 x 100 followed by a 100 x 200 request becomes 300 x 200.
  if (!tex_ || texW_ < w || texH_ < h) {
    if (tex_) SDL_DestroyTexture(tex_);
    texW_ = std::max(w, texW_);
    texH_ = std::max(h, texH_);
    tex_ = SDL_CreateTexture(view.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, texW_, texH_);
    if (!tex_) return;
    SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
  }
  SDL_Rect src{0, 0, w, h};
  // The pixels fill just the top left w x h, so the copy below needs src to keep out stale texels.
  SDL_UpdateTexture(tex_, &src, pixels_.data(), w * 4);
  SDL_SetTextureColorMod(tex_, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex_, 255);
  SDL_Rect dst{x, y, w, h};
  SDL_RenderCopy(view.sdl, tex_, &src, &dst);
}

}  // namespace eng
