#include "engine/render/MetaballRendererGpu.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Draw.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {

SDL_BlendMode Compose(SDL_BlendFactor src, SDL_BlendFactor dst, SDL_BlendOperation op) {
  return SDL_ComposeCustomBlendMode(src, dst, op, src == SDL_BLENDFACTOR_DST_COLOR ? SDL_BLENDFACTOR_DST_ALPHA : src,
                                    dst, op);
}
// dst + src, every channel (the field's sum).
SDL_BlendMode Add() { return Compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD); }
// dst - src, every channel, floored at 0 (the cut's level, the shine's crescent).
SDL_BlendMode Subtract() { return Compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT); }
// dst + dst * src: with a white source, twice the target (the cut's sharpening).
SDL_BlendMode Double() { return Compose(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD); }
// dst * src, every channel (the intersection of two covers).
SDL_BlendMode Multiply() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
// src + dst * (1 - src alpha): drawing premultiplied colour.
SDL_BlendMode Premultiplied() {
  return Compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A droplet's bump, premultiplied white: (1 - q)^2 in every channel over the unit disc, q its
// squared radius. The disc is 64 texels across in the middle of a clear texture twice as
// wide, so that the triangle around it (kBumpCorners) keeps to the texture.
constexpr int kBumpTexels = 64;
std::shared_ptr<Texture2D> MakeBump() {
  const int n = 2 * kBumpTexels, pad = kBumpTexels / 2;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float u = (x - pad + 0.5f) / kBumpTexels * 2 - 1, v = (y - pad + 0.5f) / kBumpTexels * 2 - 1, q = u * u + v * v;
      Uint32 k = q >= 1 ? 0 : draw::Byte((1 - q) * (1 - q));
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = k << 24 | k << 16 | k << 8 | k;
    }
  auto tex = Texture2D::FromSurface(s);
  tex->linearFilter = true;
  return tex;
}
// The equilateral triangle around the unit disc, in the disc's units: one triangle per
// droplet costs a software GL half of what a quad does, for a third more clear pixels.
constexpr Vec2 kBumpCorners[3] = {{0, -2}, {1.7320508f, 1}, {-1.7320508f, 1}};
// Where a point of the disc's units lies on the bump texture.
constexpr float kBumpUvPerUnit = 0.25f;

/// The renderer's target, clip and drawing state, put back when the pass is done.
class SavedState {
 public:
  explicit SavedState(SDL_Renderer* sdl) : sdl_(sdl), target_(SDL_GetRenderTarget(sdl)) {
    clipped_ = SDL_RenderIsClipEnabled(sdl);
    SDL_RenderGetClipRect(sdl, &clip_);
    SDL_RenderGetViewport(sdl, &viewport_);
    SDL_GetRenderDrawBlendMode(sdl, &blend_);
    SDL_GetRenderDrawColor(sdl, &r_, &g_, &b_, &a_);
  }
  void Restore() {
    SDL_SetRenderTarget(sdl_, target_);
    SDL_RenderSetViewport(sdl_, &viewport_);
    SDL_RenderSetClipRect(sdl_, clipped_ ? &clip_ : nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, blend_);
    SDL_SetRenderDrawColor(sdl_, r_, g_, b_, a_);
  }

 private:
  SDL_Renderer* sdl_;
  SDL_Texture* target_;
  SDL_bool clipped_;
  SDL_Rect clip_{}, viewport_{};
  SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
  Uint8 r_ = 0, g_ = 0, b_ = 0, a_ = 0;
};
}  // namespace

void MetaballGpuPass::Release() {
  if (gen_ == gpu::Generation() && gpu::Current())
    for (SDL_Texture* t : {field_, body_, shine_, water_})
      if (t) SDL_DestroyTexture(t);
  field_ = body_ = shine_ = water_ = nullptr;
  w_ = h_ = 0;
}

bool MetaballGpuPass::BlendsRight(SDL_Renderer* sdl) {
  SDL_Texture* trial = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
  if (!trial) return false;
  SavedState saved(sdl);
  Uint32 got = 0;
  bool ok = SDL_SetRenderTarget(sdl, trial) == 0;
  // 200 - 100, doubled, times a half: 100 in every channel.
  auto fill = [&](SDL_BlendMode mode, Uint8 v) {
    ok = ok && SDL_SetRenderDrawBlendMode(sdl, mode) == 0 && SDL_SetRenderDrawColor(sdl, v, v, v, v) == 0 &&
         SDL_RenderFillRect(sdl, nullptr) == 0;
  };
  fill(SDL_BLENDMODE_NONE, 200);
  fill(Subtract(), 100);
  fill(Double(), 255);
  fill(Multiply(), 128);
  ok = ok && SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, &got, 4) == 0;
  saved.Restore();
  SDL_DestroyTexture(trial);
  auto near = [&](int shift) { return std::abs(int((got >> shift) & 255) - 100) <= 2; };
  return ok && near(0) && near(8) && near(16) && near(24);
}

bool MetaballGpuPass::Supported(SDL_Renderer* sdl) {
  if (gen_ != gpu::Generation()) {
    field_ = body_ = shine_ = water_ = nullptr;  // went with their renderer
    w_ = h_ = 0;
    gen_ = gpu::Generation();
    supported_ = -1;
  }
  if (supported_ < 0) {
    SDL_RendererInfo info{};
    supported_ = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) && BlendsRight(sdl);
  }
  return supported_ == 1;
}

bool MetaballGpuPass::MakeTargets(SDL_Renderer* sdl, int w, int h) {
  if (field_ && w == w_ && h == h_) return true;
  Release();
  for (SDL_Texture** t : {&field_, &body_, &shine_, &water_}) {
    *t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!*t) {
      Release();
      return false;
    }
    SDL_SetTextureScaleMode(*t, SDL_ScaleModeLinear);  // covers are moved by fractions of a pixel
  }
  w_ = w, h_ = h;
  columns_ = (w + kCell - 1) / kCell, rows_ = (h + kCell - 1) / kCell;
  // New targets hold anything: the first frame clears all of them, as if all had been wet.
  wet_.assign(size_t(columns_) * rows_, 1);
  wasWet_.assign(wet_.size(), 0);
  return true;
}

bool MetaballGpuPass::MarkCells(const std::vector<MetaballBlob>& blobs) {
  // A margin for the shine's shift and the filtering on the way up.
  const int pad = 4;
  const float s = kFieldScale;
  std::swap(wet_, wasWet_);
  std::fill(wet_.begin(), wet_.end(), 0);
  bool any = false;
  // Locals: a store through a byte pointer may alias any member, so the compiler would load
  // the members again after every cell marked.
  unsigned char* wet = wet_.data();
  const int columns = columns_, w = w_, h = h_;
  for (const MetaballBlob& b : blobs) {
    Vec2 e = b.Extent();
    int x0 = std::max(0, int(std::floor((b.centre.x - e.x) * s)) - pad);
    int y0 = std::max(0, int(std::floor((b.centre.y - e.y) * s)) - pad);
    int x1 = std::min(w, int(std::ceil((b.centre.x + e.x) * s)) + pad);
    int y1 = std::min(h, int(std::ceil((b.centre.y + e.y) * s)) + pad);
    if (x1 <= x0 || y1 <= y0) continue;
    any = true;
    for (int cy = y0 / kCell; cy <= (y1 - 1) / kCell; ++cy)
      std::fill(wet + size_t(cy) * columns + x0 / kCell, wet + size_t(cy) * columns + (x1 - 1) / kCell + 1, 1);
  }
  auto runs = [&](std::vector<SDL_Rect>& out, auto&& in) {
    out.clear();
    for (int cy = 0; cy < rows_; ++cy)
      for (int cx = 0; cx < columns_;) {
        if (!in(size_t(cy) * columns_ + cx)) {
          ++cx;
          continue;
        }
        int first = cx;
        while (cx < columns_ && in(size_t(cy) * columns_ + cx)) ++cx;
        int x = first * kCell, y = cy * kCell;
        out.push_back({x, y, std::min(w_, cx * kCell) - x, std::min(h_, y + kCell) - y});
      }
  };
  runs(runs_, [&](size_t i) { return wet_[i] != 0; });
  runs(dryRuns_, [&](size_t i) { return wasWet_[i] && !wet_[i]; });
  if (!any) std::swap(wet_, wasWet_);  // nothing is drawn, so nothing changes in the targets
  return any;
}

void MetaballGpuPass::Fill(SDL_Renderer* sdl, SDL_Texture* target, SDL_BlendMode mode, Uint8 r, Uint8 g, Uint8 b,
                           Uint8 a, const std::vector<SDL_Rect>& rects) {
  if (target) SDL_SetRenderTarget(sdl, target);
  if (rects.empty()) return;
  SDL_SetRenderDrawBlendMode(sdl, mode);
  SDL_SetRenderDrawColor(sdl, r, g, b, a);
  SDL_RenderFillRects(sdl, rects.data(), int(rects.size()));
}

void MetaballGpuPass::Clear(SDL_Renderer* sdl, SDL_Texture* target, bool all) {
  Fill(sdl, target, SDL_BLENDMODE_NONE, 0, 0, 0, 0, dryRuns_);
  if (all) Fill(sdl, nullptr, SDL_BLENDMODE_NONE, 0, 0, 0, 0, runs_);
}

void MetaballGpuPass::Accumulate(SDL_Renderer* sdl, const std::vector<MetaballBlob>& blobs) {
  Clear(sdl, field_, true);
  vertices_.clear();
  indices_.clear();
  const SDL_Color weight{255, 255, 255, 255};
  const float s = kFieldScale;
  const SDL_FRect bounds = draw::TargetBounds(sdl);
  for (const MetaballBlob& b : blobs) {
    Vec2 c = b.centre * s, u = b.axis * (b.along * s), n = Vec2{-b.axis.y, b.axis.x} * (b.across * s);
    SDL_Vertex corners[3];
    for (int i = 0; i < 3; ++i) {
      Vec2 d = kBumpCorners[i], p = c + u * d.x + n * d.y;
      corners[i] = {{p.x, p.y}, weight, {0.5f + d.x * kBumpUvPerUnit, 0.5f + d.y * kBumpUvPerUnit}};
    }
    draw::AddPolygonWithin(vertices_, indices_, corners, bounds);
  }
  if (!bump_) bump_ = MakeBump();
  SDL_Texture* bump = bump_->Get();
  if (!bump) return;
  SDL_SetTextureBlendMode(bump, Add());
  SDL_SetTextureColorMod(bump, 255, 255, 255);
  SDL_SetTextureAlphaMod(bump, 255);
  SDL_RenderGeometry(sdl, bump, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void MetaballGpuPass::Cut(SDL_Renderer* sdl, float level) {
  Uint8 l = draw::Byte(level);
  Fill(sdl, field_, Subtract(), l, l, l, l, runs_);
  // 2^n x (weights - level): the ramp MetaballCut draws on the CPU.
  for (int i = 0; i < kMetaballCutDoublings; ++i) Fill(sdl, nullptr, Double(), 255, 255, 255, 255, runs_);
}

void MetaballGpuPass::CopyCells(SDL_Renderer* sdl, SDL_Texture* from, Vec2 shift, float scale, SDL_BlendMode mode,
                                SDL_Color tint) {
  vertices_.clear();
  indices_.clear();
  const float tw = float(w_), th = float(h_);
  for (const SDL_Rect& r : runs_) {
    float u0 = (r.x + shift.x) / tw, v0 = (r.y + shift.y) / th;
    float u1 = (r.x + r.w + shift.x) / tw, v1 = (r.y + r.h + shift.y) / th;
    float x0 = r.x * scale, y0 = r.y * scale, x1 = (r.x + r.w) * scale, y1 = (r.y + r.h) * scale;
    int first = int(vertices_.size());
    vertices_.push_back({{x0, y0}, tint, {u0, v0}});
    vertices_.push_back({{x1, y0}, tint, {u1, v0}});
    vertices_.push_back({{x0, y1}, tint, {u0, v1}});
    vertices_.push_back({{x1, y1}, tint, {u1, v1}});
    for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(first + i);
  }
  SDL_SetTextureBlendMode(from, mode);
  SDL_SetTextureColorMod(from, 255, 255, 255);
  SDL_SetTextureAlphaMod(from, 255);
  SDL_RenderGeometry(sdl, from, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void MetaballGpuPass::Moved(SDL_Renderer* sdl, SDL_Texture* from, Vec2 by, SDL_BlendMode mode) {
  // Whole field pixels: a filtered fraction would blur the bands it cuts.
  CopyCells(sdl, from, {-std::round(by.x), -std::round(by.y)}, 1, mode, {255, 255, 255, 255});
}

void MetaballGpuPass::Paint(SDL_Renderer* sdl, SDL_Texture* cover, Color c, float alpha) {
  CopyCells(sdl, cover, {}, 1, Premultiplied(),
            {draw::Byte(c.r * alpha), draw::Byte(c.g * alpha), draw::Byte(c.b * alpha), draw::Byte(alpha)});
}

bool MetaballGpuPass::Draw(const View& view, const std::vector<MetaballBlob>& blobs, const MetaballLook& look) {
  SDL_Renderer* sdl = view.sdl;
  const float s = kFieldScale;
  int w = int(std::ceil(view.screenW * s)), h = int(std::ceil(view.screenH * s));
  if (!MakeTargets(sdl, w, h)) return false;
  if (!MarkCells(blobs)) return true;

  SavedState saved(sdl);
  SDL_RenderSetClipRect(sdl, nullptr);
  // Each target is finished before the next one is begun: a software GL waits at every switch.
  Accumulate(sdl, blobs);
  Cut(sdl, look.outline);
  // The body: the water where the water also is a rim's width away up, down, left and right.
  Clear(sdl, body_, false);
  Moved(sdl, field_, {}, SDL_BLENDMODE_NONE);
  const float rim = look.rimPixels * s;
  for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) Moved(sdl, field_, d * rim, Multiply());
  // The shine: pixel p is lit when p + gap * toLight is in the body but p + (gap + width) * toLight is not.
  Clear(sdl, shine_, true);
  Moved(sdl, body_, look.toLight * (-look.highlightGap * s), Add());
  Moved(sdl, body_, look.toLight * (-(look.highlightGap + look.highlightPixels) * s), Subtract());
  // The rim colour wherever there is water, the body and the shine over it.
  Clear(sdl, water_, false);
  CopyCells(sdl, field_, {}, 1, SDL_BLENDMODE_NONE,
            {draw::Byte(look.rim.r), draw::Byte(look.rim.g), draw::Byte(look.rim.b), 255});
  Paint(sdl, body_, look.fill, 1);
  Paint(sdl, shine_, look.highlight, look.highlightAlpha);
  saved.Restore();

  Uint8 a = draw::Byte(look.alpha);
  CopyCells(sdl, water_, {}, 1 / s, Premultiplied(), {a, a, a, a});
  return true;
}

}  // namespace eng
