#pragma once
// A circle of `radius` at `offset`; a non-uniform scale uses its larger axis.
// Content fields: those of Collider2D, radius (default 0.5).
#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
  FT_COMPONENT(CircleCollider2D, Collider2D)
 public:
  float radius() const { return radius_; }
  void setRadius(float r);

  static void Describe(TypeBuilder<CircleCollider2D>& t);

 protected:
  void BuildShapes(const ShapeFrame& frame, ShapeSink& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
