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

// A droplet's bump over the unit square, premultiplied white: (1 - q)^2 in every channel.
std::shared_ptr<Texture2D> MakeBump() {
  const int n = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float u = (x + 0.5f) / n * 2 - 1, v = (y + 0.5f) / n * 2 - 1, q = u * u + v * v;
      Uint32 k = q >= 1 ? 0 : draw::Byte((1 - q) * (1 - q));
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = k << 24 | k << 16 | k << 8 | k;
    }
  auto tex = Texture2D::FromSurface(s);
  tex->linearFilter = true;
  return tex;
}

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
  return true;
}

void MetaballGpuPass::Fill(SDL_Renderer* sdl, SDL_Texture* target, SDL_BlendMode mode, Uint8 r, Uint8 g, Uint8 b,
                           Uint8 a) {
  if (target) SDL_SetRenderTarget(sdl, target);
  SDL_SetRenderDrawBlendMode(sdl, mode);
  SDL_SetRenderDrawColor(sdl, r, g, b, a);
  SDL_RenderFillRect(sdl, &box_);
}

void MetaballGpuPass::Accumulate(SDL_Renderer* sdl, const std::vector<MetaballBlob>& blobs) {
  Fill(sdl, field_, SDL_BLENDMODE_NONE, 0, 0, 0, 0);
  vertices_.clear();
  indices_.clear();
  const SDL_Color weight{255, 255, 255, 255};
  const float s = kFieldScale;
  for (const MetaballBlob& b : blobs) {
    Vec2 c = b.centre * s, u = b.axis * (b.along * s), n = Vec2{-b.axis.y, b.axis.x} * (b.across * s);
    int first = int(vertices_.size());
    for (auto [du, dv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}}) {
      Vec2 p = c + u * du + n * dv;
      vertices_.push_back({{p.x, p.y}, weight, {(du + 1) / 2, (dv + 1) / 2}});
    }
    for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(first + i);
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
  Fill(sdl, field_, Subtract(), l, l, l, l);
  // 2^n x (weights - level): the ramp MetaballCut draws on the CPU.
  for (int i = 0; i < kMetaballCutDoublings; ++i) Fill(sdl, nullptr, Double(), 255, 255, 255, 255);
}

void MetaballGpuPass::Moved(SDL_Renderer* sdl, SDL_Texture* from, Vec2 by, SDL_BlendMode mode) {
  SDL_SetTextureBlendMode(from, mode);
  SDL_SetTextureColorMod(from, 255, 255, 255);
  SDL_SetTextureAlphaMod(from, 255);
  // Whole field pixels: a filtered fraction would blur the bands it cuts.
  SDL_FRect to{box_.x + std::round(by.x), box_.y + std::round(by.y), float(box_.w), float(box_.h)};
  SDL_RenderCopyF(sdl, from, &box_, &to);
}

void MetaballGpuPass::Paint(SDL_Renderer* sdl, SDL_Texture* cover, Color c, float alpha) {
  SDL_SetTextureBlendMode(cover, Premultiplied());
  SDL_SetTextureColorMod(cover, draw::Byte(c.r * alpha), draw::Byte(c.g * alpha), draw::Byte(c.b * alpha));
  SDL_SetTextureAlphaMod(cover, draw::Byte(alpha));
  SDL_RenderCopy(sdl, cover, &box_, &box_);
}

bool MetaballGpuPass::Draw(const View& view, const std::vector<MetaballBlob>& blobs, const MetaballLook& look) {
  SDL_Renderer* sdl = view.sdl;
  const float s = kFieldScale;
  int w = int(std::ceil(view.screenW * s)), h = int(std::ceil(view.screenH * s));
  if (!MakeTargets(sdl, w, h)) return false;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const MetaballBlob& b : blobs) {
    Vec2 e = b.Extent();
    x0 = std::min(x0, b.centre.x - e.x), x1 = std::max(x1, b.centre.x + e.x);
    y0 = std::min(y0, b.centre.y - e.y), y1 = std::max(y1, b.centre.y + e.y);
  }
  // A margin for the shine's shift and the filtering on the way up.
  const int pad = 4;
  int bx0 = std::max(0, int(std::floor(x0 * s)) - pad), by0 = std::max(0, int(std::floor(y0 * s)) - pad);
  int bx1 = std::min(w, int(std::ceil(x1 * s)) + pad), by1 = std::min(h, int(std::ceil(y1 * s)) + pad);
  if (bx1 <= bx0 || by1 <= by0) return true;
  box_ = {bx0, by0, bx1 - bx0, by1 - by0};

  SavedState saved(sdl);
  SDL_RenderSetClipRect(sdl, nullptr);
  // Each target is finished before the next one is begun: a software GL waits at every switch.
  Accumulate(sdl, blobs);
  Cut(sdl, look.outline);
  // The body: the water where the water also is a rim's width away up, down, left and right.
  SDL_SetRenderTarget(sdl, body_);
  Moved(sdl, field_, {}, SDL_BLENDMODE_NONE);
  const float rim = look.rimPixels * s;
  for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) Moved(sdl, field_, d * rim, Multiply());
  // The shine: pixel p is lit when p + gap * toLight is in the body but p + (gap + width) * toLight is not.
  Fill(sdl, shine_, SDL_BLENDMODE_NONE, 0, 0, 0, 0);
  Moved(sdl, body_, look.toLight * (-look.highlightGap * s), Add());
  Moved(sdl, body_, look.toLight * (-(look.highlightGap + look.highlightPixels) * s), Subtract());
  // The rim colour wherever there is water, the body and the shine over it.
  SDL_SetRenderTarget(sdl, water_);
  SDL_SetTextureBlendMode(field_, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(field_, draw::Byte(look.rim.r), draw::Byte(look.rim.g), draw::Byte(look.rim.b));
  SDL_SetTextureAlphaMod(field_, 255);
  SDL_RenderCopy(sdl, field_, &box_, &box_);
  Paint(sdl, body_, look.fill, 1);
  Paint(sdl, shine_, look.highlight, look.highlightAlpha);
  saved.Restore();

  SDL_SetTextureBlendMode(water_, Premultiplied());
  Uint8 a = draw::Byte(look.alpha);
  SDL_SetTextureColorMod(water_, a, a, a);
  SDL_SetTextureAlphaMod(water_, a);
  SDL_FRect to{box_.x / s, box_.y / s, box_.w / s, box_.h / s};
  SDL_RenderCopyF(sdl, water_, &box_, &to);
  return true;
}

}  // namespace eng
