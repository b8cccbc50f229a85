/*
 * Turns a radius and an offset into one Box2D circle in the body frame, or reports an error and
 * adds no shape. Setting the radius marks the geometry as changed; the checks run when the base
 * class rebuilds.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Describe.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

namespace eng {

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
  t.field("radius", &CircleCollider2D::radius_).unit("units");
}
FT_REGISTER_COMPONENT(CircleCollider2D)

void CircleCollider2D::setRadius(float r) {
  radius_ = r;
  GeometryChanged();
}

void CircleCollider2D::BuildShapes(const ShapeFrame& f, ShapeSink& out) const {
  float r = radius_ * f.RadiusScale();
  // The negated comparison also catches a NaN radius; infinity passes it and needs the second
  // test.
  if (!(r >= b2_linearSlop) || !std::isfinite(r)) {
    ShapeError("radius", "expected a radius of at least " + std::to_string(b2_linearSlop) + " units once scaled, got " +
                             std::to_string(radius_));
    return;
  }
  b2CircleShape c;
  Vec2 p = f.Map(offset());
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
    ShapeError("offset", "expected a finite position once placed on its body");
    return;
  }
  c.m_p.Set(p.x, p.y);
  c.m_radius = r;
  out.Add(c);
}

}  // namespace eng
