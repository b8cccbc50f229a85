/*
 * Turns raw outlines into convex shapes for Box2D, reporting bad input by returning false.
 * MakePolygon and Decompose both begin by refusing non-finite coordinates, welding near neighbours
 * and requiring a minimum area. Decompose then makes the order counter-clockwise, refuses crossing
 * edges and either keeps a small convex outline whole or clips it into triangles and merges them.
 * It does not pass its pieces through MakePolygon, which may still refuse a thin one. No state is
 * kept between calls.
 */
#include "engine/physics/ShapeBuild.h"

#include <algorithm>
#include <cmath>

namespace eng::shapes {

namespace {
constexpr float kWeld = 0.5f * b2_linearSlop;

float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Expects counter-clockwise order: a clockwise unit square gives -1 at its corners and fails.
// Collinear points pass, as only turns below -1e-7 are refused.
bool Convex(const std::vector<Vec2>& pts) {
  size_t n = pts.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (Cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

// True only for a crossing strictly inside both segments. An end lying on the other segment gives
// a zero cross product, so mere touching does not count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}
}  // namespace

float SignedArea2(const std::vector<Vec2>& pts) {
  float a = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) a += Vec2::Cross(pts[i], pts[(i + 1) % n]);
  return a;
}

// Each point is measured against the last one kept, not the last one read, so a run of tiny steps
// still yields a point once it has drifted beyond `distance`. A closed outline also loses tail
// points that fall on its first.
std::vector<Vec2> Weld(const std::vector<Vec2>& pts, bool closed, float distance) {
  std::vector<Vec2> out;
  float d2 = distance * distance;
  for (Vec2 p : pts)
    if (out.empty() || (p - out.back()).SqrLength() > d2) out.push_back(p);
  if (closed)
    while (out.size() > 1 && (out.front() - out.back()).SqrLength() <= d2) out.pop_back();
  return out;
}

bool Finite(const std::vector<Vec2>& pts) {
  for (Vec2 p : pts)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

bool MakePolygon(const std::vector<Vec2>& pts, b2PolygonShape& out) {
  if (!Finite(pts)) return false;
  std::vector<Vec2> v = Weld(pts, true);
  // Box2D welds any two points this close, not just neighbours.
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = i + 1; j < v.size(); ++j)
      if ((v[i] - v[j]).SqrLength() < kWeld * kWeld) return false;
  // Must come before the copy below, since bv has room for exactly b2_maxPolygonVertices points.
  if (v.size() < 3 || v.size() > b2_maxPolygonVertices) return false;
  // Box2D's hull drops collinear points; what remains must enclose some area.
  float area = std::fabs(SignedArea2(v)) * 0.5f;
  if (area < b2_linearSlop * b2_linearSlop) return false;
  // Counts points where the outline really turns: a square with an extra point halfway along one
  // side has five points but four corners.
  int corners = 0;
  for (size_t i = 0, n = v.size(); i < n; ++i) {
    Vec2 a = v[(i + n - 1) % n], b = v[i], c = v[(i + 1) % n];
    if (std::fabs(Cross(a, b, c)) > 1e-9f) ++corners;
  }
  if (corners < 3) return false;
  b2Vec2 bv[b2_maxPolygonVertices];
  for (size_t i = 0; i < v.size(); ++i) bv[i].Set(v[i].x, v[i].y);
  out.Set(bv, int(v.size()));
  return out.m_count >= 3;
}

bool Decompose(std::vector<Vec2> pts, std::vector<std::vector<Vec2>>& pieces) {
  pieces.clear();
  if (!Finite(pts)) return false;
  pts = Weld(pts, true);
  size_t n = pts.size();
  if (n < 3) return false;
  // Convex, InTriangle and the ear test all take a positive cross product as a left turn, so
  // clockwise input is reversed first.
  if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (std::fabs(SignedArea2(pts)) * 0.5f < b2_linearSlop * b2_linearSlop) return false;
  // Self-crossing outlines have no sensible inside.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      // The last edge ends at point 0, where edge 0 starts, so these two are neighbours despite
      // their distant indices.
      if (i == 0 && j == n - 1) continue;
      if (SegmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return false;
    }
  if (n <= b2_maxPolygonVertices && Convex(pts)) {
    pieces.push_back(pts);
    return true;
  }
  // Ear clipping into triangles (as index lists) ...
  std::vector<int> ring(n);
  for (size_t i = 0; i < n; ++i) ring[i] = int(i);
  std::vector<std::vector<int>> polys;
  while (ring.size() > 3) {
    bool clipped = false;
    size_t m = ring.size();
    for (size_t i = 0; i < m; ++i) {
      int a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
      float turn = Cross(pts[a], pts[b], pts[c]);
      if (turn <= 1e-9f) {
        if (std::fabs(turn) <= 1e-9f) {  // collinear middle point: drop it
          ring.erase(ring.begin() + long(i));
          clipped = true;
          break;
        }
        continue;
      }
      bool empty = true;
      // InTriangle includes the rim, so a candidate ear that merely touches another corner is
      // skipped too.
      for (int k : ring)
        if (k != a && k != b && k != c && InTriangle(pts[k], pts[a], pts[b], pts[c])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      polys.push_back({a, b, c});
      ring.erase(ring.begin() + long(i));
      clipped = true;
      break;
    }
    // Every pass removes one index or gives up here, which guarantees that the loop ends.
    if (!clipped) return false;
  }
  if (ring.size() == 3 && Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > 1e-9f) polys.push_back(ring);
  // ... then merged greedily across shared edges while the result stays convex and small.
  auto asPoints = [&](const std::vector<int>& idx) {
    std::vector<Vec2> v;
    for (int k : idx) v.push_back(pts[k]);
    return v;
  };
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t p = 0; p < polys.size() && !merged; ++p)
      for (size_t q = p + 1; q < polys.size() && !merged; ++q) {
        auto& A = polys[p];
        auto& Bq = polys[q];
        for (size_t i = 0; i < A.size() && !merged; ++i) {
          int u = A[i], w = A[(i + 1) % A.size()];
          for (size_t j = 0; j < Bq.size(); ++j) {
            // Both pieces run counter-clockwise, so an edge they share appears in opposite
            // directions.
            if (Bq[j] != w || Bq[(j + 1) % Bq.size()] != u) continue;
            // A: ... u w ...   B: ... w u ...  ->  A up to u, then B after u round to w, then A after w
            std::vector<int> c;
            // With A = {0, 1, 2} and B = {0, 2, 3} the shared edge is u = 2, w = 0 (i = 2, j = 0):
            // A gives 0, 1, 2, B adds 3, and c is {0, 1, 2, 3}.
            for (size_t k = 0; k <= i; ++k) c.push_back(A[k]);
            for (size_t k = 2; k < Bq.size(); ++k) c.push_back(Bq[(j + k) % Bq.size()]);
            for (size_t k = i + 1; k < A.size(); ++k) c.push_back(A[k]);
            if (c.size() <= b2_maxPolygonVertices && Convex(asPoints(c))) {
              polys[p] = c;
              // As q > p, A stays valid after the erase but Bq does not; `merged` ends the loops
              // before Bq is read again.
              polys.erase(polys.begin() + long(q));
              merged = true;
            }
            break;
          }
        }
      }
  }
  for (auto& idx : polys) pieces.push_back(asPoints(idx));
  return !pieces.empty();
}

}  // namespace eng::shapes
