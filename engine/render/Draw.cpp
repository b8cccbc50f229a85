#include "engine/render/Draw.h"

#include <cmath>

namespace eng::draw {

namespace {
void Tint(SDL_Texture* tex, Color c, SDL_BlendMode blend) {
  SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(tex, Byte(c.a));
  SDL_SetTextureBlendMode(tex, blend);
}
}  // namespace

void Quad(SDL_Renderer* r, SDL_Texture* tex, float x, float y, float w, float h, Vec2 pivot, float degrees,
          Color tint, SDL_BlendMode blend) {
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
