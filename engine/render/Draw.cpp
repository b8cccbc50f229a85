#include "engine/render/Draw.h"

#include <cmath>
#include <utility>

namespace eng::draw {

namespace {
void Tint(SDL_Texture* tex, Color c, SDL_BlendMode blend) {
  SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(tex, Byte(c.a));
  SDL_SetTextureBlendMode(tex, blend);
}
}  // namespace

void Quad(SDL_Renderer* r, SDL_Texture* tex, float x, float y, float w, float h, Vec2 pivot, float degrees, Color tint,
          SDL_BlendMode blend) {
  if (!tex || tint.a <= 0.002f || w == 0 || h == 0) return;
  int flip = SDL_FLIP_NONE;
  float px = pivot.x, py = 1 - pivot.y;  // from the top-left
  if (w < 0) {
    w = -w;
    px = 1 - px;
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (h < 0) {
    h = -h;
    py = 1 - py;
    flip |= SDL_FLIP_VERTICAL;
  }
  Tint(tex, tint, blend);
  SDL_FRect dst{x - px * w, y - py * h, w, h};
  float angle = -degrees;
  if (flip == SDL_FLIP_NONE && std::fabs(std::fmod(angle, 360.f)) < 0.01f) {
    SDL_RenderCopyF(r, tex, nullptr, &dst);
  } else {
    SDL_FPoint centre{px * w, py * h};
    SDL_RenderCopyExF(r, tex, nullptr, &dst, angle, &centre, SDL_RendererFlip(flip));
  }
}

void Rect(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const ScreenRect& dst, Color tint,
          SDL_BlendMode blend) {
  if (!tex || tint.a <= 0.002f || dst.width <= 0 || dst.height <= 0) return;
  Tint(tex, tint, blend);
  SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
  SDL_RenderCopyF(r, tex, src, &d);
}

void RectTurned(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const ScreenRect& dst, Vec2 centre,
                float degrees, Color tint, SDL_BlendMode blend) {
  if (!tex || tint.a <= 0.002f || dst.width <= 0 || dst.height <= 0) return;
  Tint(tex, tint, blend);
  SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
  SDL_FPoint c{centre.x, centre.y};
  SDL_RenderCopyExF(r, tex, src, &d, -degrees, &c, SDL_FLIP_NONE);
}

void QuadBatch::Add(float x, float y, float w, float h, float degrees, Color tint, UvRect cover) {
  if (tint.a > 0.002f && w != 0 && h != 0 && cover.u1 > cover.u0 && cover.v1 > cover.v0)
    quads_.push_back({x, y, w, h, degrees, tint, cover});
}

namespace {
bool IsSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}
}  // namespace

void QuadBatch::Draw(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode blend) {
  if (tex && !quads_.empty() && IsSoftware(r)) {
    for (const Item& q : quads_) Quad(r, tex, q.x, q.y, q.w, q.h, {0.5f, 0.5f}, q.degrees, q.tint, blend);
  } else if (tex && !quads_.empty()) {
    vertices_.clear();
    indices_.clear();
    for (const Item& q : quads_) {
      // Screen y points down: counter-clockwise on the screen turns by minus the angle there.
      float a = -q.degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
      SDL_Color col = ToSDL(q.tint);
      int first = int(vertices_.size());
      const UvRect& k = q.cover;
      for (auto [u, v] : {std::pair{k.u0, k.v0}, {k.u1, k.v0}, {k.u0, k.v1}, {k.u1, k.v1}}) {
        float dx = (u - 0.5f) * q.w, dy = (v - 0.5f) * q.h;
        vertices_.push_back({{q.x + dx * c - dy * s, q.y + dx * s + dy * c}, col, {u, v}});
      }
      for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(first + i);
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, blend);
    SDL_RenderGeometry(r, tex, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
  }
  quads_.clear();
}

QuadBatch& QuadRun::For(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode blend) {
  if (r != renderer_ || tex != texture_ || blend != blend_) {
    Flush();
    renderer_ = r, texture_ = tex, blend_ = blend;
  }
  return batch_;
}

void QuadRun::Flush() {
  if (!batch_.empty()) {
    batch_.Draw(renderer_, texture_, blend_);
    ++batches_;
  }
  renderer_ = nullptr, texture_ = nullptr;
}

int QuadRun::TakeBatchCount() { return std::exchange(batches_, 0); }

void Fill(SDL_Renderer* r, const ScreenRect& dst, Color c) {
  if (c.a <= 0.002f) return;
  SDL_SetRenderDrawBlendMode(r, c.a >= 0.999f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
  SDL_RenderFillRectF(r, &d);
}

ScreenRect CurrentClip(SDL_Renderer* r) {
  if (SDL_RenderIsClipEnabled(r)) {
    SDL_Rect c;
    SDL_RenderGetClipRect(r, &c);
    return {float(c.x), float(c.y), float(c.w), float(c.h)};
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  return {0, 0, float(w), float(h)};
}

void SetClip(SDL_Renderer* r, const ScreenRect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(r, nullptr);
    return;
  }
  SDL_Rect c{int(std::floor(clip->x)), int(std::floor(clip->y)), int(std::ceil(clip->xMax()) - std::floor(clip->x)),
             int(std::ceil(clip->yMax()) - std::floor(clip->y))};
  if (c.w <= 0 || c.h <= 0) c = {-10, -10, 1, 1};  // nothing visible, but still clipping
  SDL_RenderSetClipRect(r, &c);
}

}  // namespace eng::draw
