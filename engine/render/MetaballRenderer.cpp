#include "engine/render/MetaballRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/WaterParticle.h"

namespace eng {

void MetaballRenderer::Describe(TypeBuilder<MetaballRenderer>& t) {
  t.field("edgeColor", &MetaballRenderer::edgeColor);
  t.field("highlightColor", &MetaballRenderer::highlightColor);
  t.field("alpha", &MetaballRenderer::alpha);
  t.field("blobScale", &MetaballRenderer::blobScale);
  t.field("threshold", &MetaballRenderer::threshold);
  t.field("cellPixels", &MetaballRenderer::cellPixels);
}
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

  // Shade each cell from the field's gradient: a highlight facing the light (upper left),
  // a darker rim near the edge.
  shade_.assign(n * 3, 0.f);
  const float th = threshold;
  const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
  const float hx = lx, hy = ly, hz = lz + 1;
  const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  for (int y = 1; y < gh - 1; ++y) {
    for (int x = 1; x < gw - 1; ++x) {
      size_t i = size_t(y) * gw + x;
      float f = field_[i];
      if (f < th * 0.5f) continue;
      float gx = field_[i + 1] - field_[i - 1], gy = field_[i + gw] - field_[i - gw];
      float nx = -gx * 1.6f, ny = -gy * 1.6f, nz = 1;
      float nl = 1.f / std::sqrt(nx * nx + ny * ny + nz * nz);
      nx *= nl, ny *= nl, nz *= nl;
      float shine = std::pow(std::max(0.f, (nx * hx + ny * hy + nz * hz) / hl), 28.f);
      float diffuse = std::max(0.f, nx * lx + ny * ly + nz * lz);
      float rim = 1 - Smooth(th, th + 0.55f, f);
      float inv = 1.f / f;
      float k = 0.82f + 0.3f * diffuse;
      Color c{red_[i] * inv * k, green_[i] * inv * k, blue_[i] * inv * k, 1};
      c = Color::Lerp(c, edgeColor, rim * 0.6f);
      c = Color::Lerp(c, highlightColor, std::min(1.f, shine * 1.1f));
      shade_[i * 3] = c.r, shade_[i * 3 + 1] = c.g, shade_[i * 3 + 2] = c.b;
    }
  }
  // The cut is made per screen pixel from the interpolated field, so the outline is smooth
  // on any renderer; the shading is interpolated between cells.
  int ox = int(std::floor(x0)), oy = int(std::floor(y0));
  int pw = std::min(view.screenW, int(std::ceil(x0 + gw * cell))) - std::max(0, ox);
  int ph = std::min(view.screenH, int(std::ceil(y0 + gh * cell))) - std::max(0, oy);
  int px0 = std::max(0, ox), py0 = std::max(0, oy);
  if (pw <= 0 || ph <= 0) return;
  pixels_.assign(size_t(pw) * size_t(ph), 0u);
  const float soft = 0.06f;
  const float invCell = 1.f / cell;
  for (int py = 0; py < ph; ++py) {
    float fy = (py0 + py + 0.5f - y0) * invCell - 0.5f;
    int cy = std::clamp(int(std::floor(fy)), 0, gh - 2);
    float ty = mathf::Clamp01(fy - cy);
    const float* r0 = &field_[size_t(cy) * gw];
    const float* r1 = r0 + gw;
    std::uint32_t* out = &pixels_[size_t(py) * pw];
    for (int px = 0; px < pw; ++px) {
      float fx = (px0 + px + 0.5f - x0) * invCell - 0.5f;
      int cx = std::clamp(int(std::floor(fx)), 0, gw - 2);
      float tx = mathf::Clamp01(fx - cx);
      float f = (r0[cx] * (1 - tx) + r0[cx + 1] * tx) * (1 - ty) + (r1[cx] * (1 - tx) + r1[cx + 1] * tx) * ty;
      if (f < th - soft) continue;
      float a = Smooth(th - soft, th + soft, f) * alpha;
      size_t i00 = (size_t(cy) * gw + cx) * 3, i10 = i00 + 3, i01 = i00 + size_t(gw) * 3, i11 = i01 + 3;
      float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
      // Cells outside the water have no shade: weight only the wet ones.
      float ws = 0, rr = 0, gg = 0, bb = 0;
      for (auto [idx, w] : {std::pair{i00, w00}, {i10, w10}, {i01, w01}, {i11, w11}}) {
        if (shade_[idx] + shade_[idx + 1] + shade_[idx + 2] <= 0) continue;
        ws += w, rr += shade_[idx] * w, gg += shade_[idx + 1] * w, bb += shade_[idx + 2] * w;
      }
      if (ws <= 0) continue;
      rr /= ws, gg /= ws, bb /= ws;
      out[px] = (std::uint32_t(draw::Byte(a)) << 24) | (std::uint32_t(draw::Byte(rr)) << 16) |
                (std::uint32_t(draw::Byte(gg)) << 8) | draw::Byte(bb);
    }
  }
  gw = pw;
  gh = ph;
  x0 = float(px0);
  y0 = float(py0);
  cell = 1;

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
