#include "engine/render/LineRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/render/Draw.h"

namespace eng {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  t.field("positions", &LineRenderer::positions);
  t.field("widths", &LineRenderer::widths);
  t.field("startWidth", &LineRenderer::startWidth);
  t.field("endWidth", &LineRenderer::endWidth);
  t.field("startColor", &LineRenderer::startColor);
  t.field("endColor", &LineRenderer::endColor);
  t.field("useWorldSpace", &LineRenderer::useWorldSpace);
}
FT_REGISTER_COMPONENT(LineRenderer)

float LineRenderer::WidthAt(int i) const {
  if (i < int(widths.size())) return widths[size_t(i)];
  int n = int(positions.size());
  float t = n > 1 ? float(i) / float(n - 1) : 0.f;
  return mathf::LerpUnclamped(startWidth, endWidth, t);
}

Vec2 LineRenderer::WorldPoint(int i) const {
  Vec3 p = positions[size_t(i)];
  return useWorldSpace ? p.xy() : transform().TransformPoint(p).xy();
}

Bounds2D LineRenderer::bounds() const {
  Bounds2D b;
  if (positions.size() < 2) return b;
  for (int i = 0; i < int(positions.size()); ++i) b.Add(WorldPoint(i), WidthAt(i) * 0.5f);
  return b;
}

namespace {
// The round of a joint between a segment running `from` and the next running `to` (unit
// directions), radius r: the arc between the two segments' ends on the outer side, in steps
// of at most a tenth of a turn.
void AddJoint(std::vector<SDL_Vertex>& verts, std::vector<int>& idx, Vec2 c, Vec2 from, Vec2 to, float r,
              SDL_Color col) {
  float bend = std::atan2(from.x * to.y - from.y * to.x, Vec2::Dot(from, to));
  if (std::fabs(bend) * r < 0.25f) return;
  // Turning towards +normal leaves the gap on the -normal side, and the other way round.
  Vec2 outer = bend > 0 ? Vec2{from.y, -from.x} : Vec2{-from.y, from.x};
  float start = std::atan2(outer.y, outer.x);
  int steps = std::max(1, int(std::ceil(std::fabs(bend) / (2 * kPi / 10))));
  int centre = int(verts.size());
  verts.push_back({{c.x, c.y}, col, {0.5f, 0.5f}});
  for (int k = 0; k <= steps; ++k) {
    float a = start + bend * float(k) / float(steps);
    verts.push_back({{c.x + std::cos(a) * r, c.y + std::sin(a) * r}, col, {0.5f, 0.5f}});
    if (k > 0) idx.insert(idx.end(), {centre, centre + k, centre + k + 1});
  }
}
}  // namespace

void LineRenderer::Draw(const View& view) {
  int n = int(positions.size());
  if (n < 2) return;
  thread_local std::vector<SDL_Vertex> verts;
  thread_local std::vector<int> idx;
  verts.clear();
  idx.clear();
  std::vector<Vec2> pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pts[size_t(i)] = view.ToScreen(WorldPoint(i));
  auto colourAt = [&](int i) { return draw::ToSDL(Color::Lerp(startColor, endColor, float(i) / float(n - 1))); };
  // A quad per segment, and at each inner joint a fan over the wedge the two quads leave
  // open on the bend's outer side, which keeps bends round. Where that wedge is under a
  // quarter of a pixel wide the line is as good as straight and gets none.
  Vec2 lastDir;
  for (int i = 0; i + 1 < n; ++i) {
    Vec2 a = pts[size_t(i)], b = pts[size_t(i + 1)];
    Vec2 d = (b - a).Normalized();
    if (d.SqrLength() == 0) continue;
    Vec2 nrm{-d.y, d.x};
    float wa = WidthAt(i) * 0.5f * view.pixelsPerUnit, wb = WidthAt(i + 1) * 0.5f * view.pixelsPerUnit;
    if (i > 0 && lastDir.SqrLength() > 0) AddJoint(verts, idx, a, lastDir, d, wa, colourAt(i));
    lastDir = d;
    int base = int(verts.size());
    SDL_Color ca = colourAt(i), cb = colourAt(i + 1);
    Vec2 p0 = a + nrm * wa, p1 = a - nrm * wa, p2 = b + nrm * wb, p3 = b - nrm * wb;
    verts.push_back({{p0.x, p0.y}, ca, {0, 0}});
    verts.push_back({{p1.x, p1.y}, ca, {0, 1}});
    verts.push_back({{p2.x, p2.y}, cb, {1, 0}});
    verts.push_back({{p3.x, p3.y}, cb, {1, 1}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
  }
  if (idx.empty()) return;
  SDL_SetRenderDrawBlendMode(view.sdl, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(view.sdl, nullptr, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
}

}  // namespace eng
