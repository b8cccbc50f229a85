/*
 * Finds a small triangle around the visible part of a raster and makes a padded copy of the raster
 * to draw it from. Corner points are gathered row by row, lines in fixed directions are pushed
 * against them, and the smallest triangle that three such lines form is kept. Pixels are read as
 * 32-bit with alpha in the top byte.
 */
#include "engine/render/CoverTriangle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Area(const std::array<Vec2, 3>& t) { return std::fabs(Cross(t[1] - t[0], t[2] - t[0])) / 2; }

// The corners of the texel squares at both ends of each row's run of alpha, a texel wider
// all round: their hull is the hull of the cover.
std::vector<Vec2> CoverCorners(const SDL_Surface* s) {
  // A run from texel 3 to 5 in row 4 gives x 2 and 7, y 3 and 6. Clear holes inside a run don't
  // matter, because only the hull counts.
  std::vector<Vec2> points;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    int x0 = 0, x1 = s->w - 1;
    while (x0 < s->w && !(row[x0] >> 24)) ++x0;
    // A clear row has to be skipped here, or the scan from the right would run past its start.
    if (x0 == s->w) continue;
    while (!(row[x1] >> 24)) --x1;
    for (float x : {float(x0 - 1), float(x1 + 2)})
      for (float yy : {float(y - 1), float(y + 2)}) points.push_back({x, yy});
  }
  return points;
}
}  // namespace

std::optional<std::array<Vec2, 3>> TriangleAroundCover(const SDL_Surface* raster) {
  std::vector<Vec2> points = CoverCorners(raster);
  if (points.empty()) return std::nullopt;
  // Each side lies on the line n.p = d that touches the cover from direction n.
  constexpr int kDirections = 48;
  Vec2 normal[kDirections];
  float reach[kDirections];
  for (int k = 0; k < kDirections; ++k) {
    float a = 2 * 3.14159265f * float(k) / kDirections;
    normal[k] = {std::cos(a), std::sin(a)};
    reach[k] = -1e30f;
    for (Vec2 p : points) reach[k] = std::max(reach[k], Vec2::Dot(normal[k], p));
  }
  // Solves the two line equations by Cramer's rule. det is zero for parallel normals, which the
  // loops below never pair.
  auto meet = [&](int i, int j) {
    float det = Cross(normal[i], normal[j]);
    return Vec2{(reach[i] * normal[j].y - reach[j] * normal[i].y) / det,
                (normal[i].x * reach[j] - normal[j].x * reach[i]) / det};
  };
  std::optional<std::array<Vec2, 3>> best;
  float bestArea = 1e30f;
  constexpr int half = kDirections / 2;
  // Three sides close around the cover only when no two neighbouring directions are half a
  // turn or more apart.
  for (int i = 0; i < kDirections; ++i)
    for (int j = i + 1; j < i + half; ++j)
      for (int k = std::max(j + 1, i + half + 1); k < j + half && k < kDirections; ++k) {
        // Directions 0, 16 and 32, for example, are a third of a turn apart and give an
        // equilateral triangle.
        std::array<Vec2, 3> t{meet(i, j), meet(j, k), meet(k, i)};
        if (float a = Area(t); a < bestArea) bestArea = a, best = t;
      }
  return best;
}

std::optional<TriangleCover> MakeTriangleCover(const SDL_Surface* raster, const UvRect& box, SDL_Surface** padded) {
  *padded = nullptr;
  auto tri = TriangleAroundCover(raster);
  const float w = float(raster->w), h = float(raster->h);
  // box is in fractions of the raster, so it is scaled to pixels before the areas are compared.
  if (!tri || Area(*tri) >= (box.u1 - box.u0) * w * (box.v1 - box.v0) * h) return std::nullopt;
  float minX = 0, minY = 0, maxX = w, maxY = h;
  for (Vec2 p : *tri)
    minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  // The bounds start from the raster's own box, so no margin is negative. A minX of -3.2 gives a
  // left margin of 4.
  const int left = int(std::ceil(-minX)), top = int(std::ceil(-minY));
  const int pw = left + int(std::ceil(maxX)), ph = top + int(std::ceil(maxY));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return std::nullopt;
  SDL_FillRect(out, nullptr, 0);
  // Copied row by row, since the two surfaces can have different pitches.
  for (int y = 0; y < raster->h; ++y)
    std::copy_n(static_cast<const Uint8*>(raster->pixels) + y * raster->pitch, raster->w * 4,
                static_cast<Uint8*>(out->pixels) + (y + top) * out->pitch + left * 4);
  TriangleCover c;
  for (int i = 0; i < 3; ++i) {
    Vec2 p = (*tri)[size_t(i)];
    // The same corner is stored twice: against the raster's own size, where it may lie outside
    // 0..1, and against the padded size, where it may not.
    c.at[i] = {p.x / w, p.y / h};
    c.uv[i] = {std::clamp((p.x + float(left)) / float(pw), 0.f, 1.f),
               std::clamp((p.y + float(top)) / float(ph), 0.f, 1.f)};
  }
  c.box = {float(left) / float(pw), float(top) / float(ph), (float(left) + w) / float(pw),
           (float(top) + h) / float(ph)};
  *padded = out;
  return c;
}

}  // namespace eng
