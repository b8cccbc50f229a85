/*
 * Turns one or more point outlines into convex Box2D polygons. The outlines come from paths_ when
 * it has entries, otherwise from the single points_. Each one is mapped through the shape frame,
 * split into convex pieces and handed to the sink; an outline that fails is reported and skipped
 * while the others still build. The setters replace the stored points and then call
 * GeometryChanged.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <string>

#include "engine/core/Describe.h"
#include "engine/physics/ShapeBuild.h"

namespace eng {

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
  t.field("points", &PolygonCollider2D::points_);
  t.field("paths", &PolygonCollider2D::paths_);
}
FT_REGISTER_COMPONENT(PolygonCollider2D)

void PolygonCollider2D::setPoints(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  // A filled paths_ wins in BuildShapes and would hide the new points.
  paths_.clear();
  GeometryChanged();
}

std::vector<Vec2> PolygonCollider2D::GetPath(int i) const {
  if (paths_.empty()) return i == 0 ? points_ : std::vector<Vec2>{};
  return i >= 0 && i < int(paths_.size()) ? paths_[i] : std::vector<Vec2>{};
}

void PolygonCollider2D::SetPath(int i, std::vector<Vec2> pts) {
  if (i < 0) return;
  // The single outline becomes path 0 first, so SetPath(2, ...) on a fresh collider keeps it and
  // leaves path 1 empty.
  if (paths_.empty()) paths_.push_back(points_);
  if (i >= int(paths_.size())) paths_.resize(i + 1);
  paths_[i] = std::move(pts);
  GeometryChanged();
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& f, ShapeSink& out) const {
  const std::vector<std::vector<Vec2>>* outlines = &paths_;
  std::vector<std::vector<Vec2>> single;
  if (paths_.empty()) {
    single.push_back(points_);
    outlines = &single;
  }
  std::string field = paths_.empty() ? "points" : "paths";
  for (size_t i = 0; i < outlines->size(); ++i) {
    const auto& path = (*outlines)[i];
    std::string where = paths_.empty() ? field : field + "[" + std::to_string(i) + "]";
    if (path.size() < 3) {
      ShapeError(where, "expected at least 3 points, got " + std::to_string(path.size()));
      continue;
    }
    std::vector<Vec2> mapped;
    for (Vec2 p : path) mapped.push_back(f.Map(p + offset()));
    std::vector<std::vector<Vec2>> pieces;
    if (!shapes::Decompose(mapped, pieces)) {
      ShapeError(where, "expected a simple outline with some area (it must not cross itself)");
      continue;
    }
    for (auto& piece : pieces) {
      b2PolygonShape poly;
      if (shapes::MakePolygon(piece, poly)) out.Add(poly);  // slivers of the split are dropped
    }
  }
}

}  // namespace eng
