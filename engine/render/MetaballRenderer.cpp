#include "engine/render/MetaballRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/WaterParticle.h"

namespace eng {

FT_REGISTER_COMPONENT(MetaballRenderer)

namespace {
inline float Smooth(float e0, float e1, float x) {
  float t = mathf::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
struct Blob {
  float x, y, r;
  Color c;
};
}  // namespace

Bounds2D MetaballRenderer::bounds() const {
  Bounds2D b;
  for (WaterParticle* w : WaterParticle::All()) b.Add(w->transform().position().xy(), w->radius * blobScale);
  return b;
}

void MetaballRenderer::OnDestroy() {
  if (tex_ && texGen_ == gpu::Generation() && gpu::Current()) SDL_DestroyTexture(tex_);
  tex_ = nullptr;
}

void MetaballRenderer::Draw(const View& view) {
  drawn_ = 0;
  thread_local std::vector<Blob> blobs;
  blobs.clear();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (WaterParticle* w : WaterParticle::All()) {
    if (view.camera && !view.camera->DrawsLayer(w->object().layer())) continue;
    Vec2 s = view.ToScreen(w->transform().position().xy());
    float r = w->radius * blobScale * view.pixelsPerUnit;
    if (r < 0.5f || s.x + r < 0 || s.y + r < 0 || s.x - r > view.screenW || s.y - r > view.screenH) continue;
    blobs.push_back({s.x, s.y, r, w->color});
    x0 = std::min(x0, s.x - r);
    y0 = std::min(y0, s.y - r);
    x1 = std::max(x1, s.x + r);
    y1 = std::max(y1, s.y + r);
  }
  if (blobs.empty()) return;
  x0 = std::max(x0, 0.f);
  y0 = std::max(y0, 0.f);
  x1 = std::min(x1, float(view.screenW));
  y1 = std::min(y1, float(view.screenH));
  float cell = std::max(1.f, cellPixels);
  // Keep the grid small whatever the screen: coarser cells on huge areas.
  while ((x1 - x0) / cell * (y1 - y0) / cell > 200000) cell *= 1.25f;
  int gw = int(std::ceil((x1 - x0) / cell)) + 2, gh = int(std::ceil((y1 - y0) / cell)) + 2;
  x0 -= cell;
  y0 -= cell;
  size_t n = size_t(gw) * size_t(gh);
  field_.assign(n, 0.f);
  red_.assign(n, 0.f);
  green_.assign(n, 0.f);
  blue_.assign(n, 0.f);

  for (const Blob& b : blobs) {
    float cx = (b.x - x0) / cell, cy = (b.y - y0) / cell, rc = b.r / cell;
    float inv = 1.f / (rc * rc);
    int ix0 = std::max(0, int(cx - rc)), ix1 = std::min(gw - 1, int(cx + rc) + 1);
    int iy0 = std::max(0, int(cy - rc)), iy1 = std::min(gh - 1, int(cy + rc) + 1);
    for (int iy = iy0; iy <= iy1; ++iy) {
      float dy = iy + 0.5f - cy;
      float* row = &field_[size_t(iy) * gw];
      for (int ix = ix0; ix <= ix1; ++ix) {
        float dx = ix + 0.5f - cx;
        float d2 = (dx * dx + dy * dy) * inv;
        if (d2 >= 1) continue;
        float k = (1 - d2) * (1 - d2);
        row[ix] += k;
        size_t i = size_t(iy) * gw + ix;
        red_[i] += k * b.c.r;
        green_[i] += k * b.c.g;
        blue_[i] += k * b.c.b;
      }
    }
    drawn_++;
  }

  // Cut, shade and colour.
  pixels_.assign(n, 0u);
  const float th = threshold, soft = 0.12f;
  // Light from the upper left, towards the viewer.
  const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
  const float hx = lx, hy = ly, hz = lz + 1;
  const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  for (int y = 1; y < gh - 1; ++y) {
    for (int x = 1; x < gw - 1; ++x) {
      size_t i = size_t(y) * gw + x;
      float f = field_[i];
      if (f < th - soft) continue;
      float a = Smooth(th - soft, th + soft, f);
      float gx = field_[i + 1] - field_[i - 1], gy = field_[i + gw] - field_[i - gw];
      float nx = -gx * 1.6f, ny = -gy * 1.6f, nz = 1;
      float nl = 1.f / std::sqrt(nx * nx + ny * ny + nz * nz);
      nx *= nl, ny *= nl, nz *= nl;
      float spec = std::pow(std::max(0.f, (nx * hx + ny * hy + nz * hz) / hl), 28.f);
      float diffuse = std::max(0.f, nx * lx + ny * ly + nz * lz);
      float rim = 1 - Smooth(th, th + 0.55f, f);
      float inv = 1.f / f;
      Color base{red_[i] * inv, green_[i] * inv, blue_[i] * inv, 1};
      float shade = 0.82f + 0.3f * diffuse;
      Color c{base.r * shade, base.g * shade, base.b * shade, 1};
      c = Color::Lerp(c, edgeColor, rim * 0.6f);
      c = Color::Lerp(c, highlightColor, std::min(1.f, spec * 1.1f));
      float outA = a * alpha;
      pixels_[i] = (std::uint32_t(draw::Byte(outA)) << 24) | (std::uint32_t(draw::Byte(c.r)) << 16) |
                   (std::uint32_t(draw::Byte(c.g)) << 8) | draw::Byte(c.b);
    }
  }
  // Transparent cells take the colour of their lit neighbour so filtering adds no dark fringe.
  for (int y = 1; y < gh - 1; ++y)
    for (int x = 1; x < gw - 1; ++x) {
      size_t i = size_t(y) * gw + x;
      if (pixels_[i] >> 24) continue;
      for (size_t j : {i - 1, i + 1, i - size_t(gw), i + size_t(gw)})
        if (pixels_[j] >> 24) {
          pixels_[i] = pixels_[j] & 0x00FFFFFFu;
          break;
        }
    }

  if (texGen_ != gpu::Generation()) {
    tex_ = nullptr;
    texGen_ = gpu::Generation();
  }
  if (!tex_ || texW_ < gw || texH_ < gh) {
    if (tex_) SDL_DestroyTexture(tex_);
    texW_ = std::max(gw, texW_);
    texH_ = std::max(gh, texH_);
    tex_ = SDL_CreateTexture(view.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, texW_, texH_);
    if (!tex_) return;
    SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex_, SDL_ScaleModeLinear);
  }
  SDL_Rect src{0, 0, gw, gh};
  SDL_UpdateTexture(tex_, &src, pixels_.data(), gw * 4);
  SDL_SetTextureColorMod(tex_, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex_, 255);
  SDL_FRect dst{x0, y0, gw * cell, gh * cell};
  SDL_RenderCopyF(view.sdl, tex_, &src, &dst);
}

}  // namespace eng
