#pragma once
// A line through `points` (local space) with no inside: roads, ramps, walls. Corners are
// smooth (no snagging where segments meet).
// Content fields: those of Collider2D, points [[x, y], ...] (at least 2), loop (close the
// line back to the first point), oneSided (collide only from the left of the direction the
// points run in: a road drawn from left to right is solid from above, open from below).
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class EdgeCollider2D : public Collider2D {
  FT_COMPONENT(EdgeCollider2D, Collider2D)
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> pts);
  bool loop() const { return loop_; }
  void setLoop(bool on);
  bool oneSided() const { return oneSided_; }
  void setOneSided(bool on);
  int edgeCount() const;

  static void Describe(TypeBuilder<EdgeCollider2D>& t);

 protected:
  void BuildShapes(const ShapeFrame& frame, ShapeSink& out) const override;
  bool ReshapeInPlace() const override { return false; }

 private:
  std::vector<Vec2> points_ = {{-0.5f, 0}, {0.5f, 0}};
  bool loop_ = false;
  bool oneSided_ = false;
};

}  // namespace eng
