#pragma once
// A polygon outline in the object's local space, convex or not (split into convex pieces).
// Content fields: those of Collider2D, and either points [[x, y], ...] (one outline) or
// paths [[[x, y], ...], ...] (several outlines, each its own solid). Outlines must not cross
// themselves; their winding does not matter. The default is a unit square.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
  FT_COMPONENT(PolygonCollider2D, Collider2D)
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> pts);
  int pathCount() const { return int(paths_.empty() ? 1 : paths_.size()); }
  std::vector<Vec2> GetPath(int i) const;
  void SetPath(int i, std::vector<Vec2> pts);

  static void Describe(TypeBuilder<PolygonCollider2D>& t);

 protected:
  void BuildShapes(const ShapeFrame& frame, ShapeSink& out) const override;
  bool ReshapeInPlace() const override { return true; }

 private:
  std::vector<Vec2> points_ = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  std::vector<std::vector<Vec2>> paths_;  // when set, wins over points
};

}  // namespace eng
