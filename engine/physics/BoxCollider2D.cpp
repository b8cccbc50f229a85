/*
 * Turns a size around an offset into one Box2D polygon. Setting the size marks the geometry as
 * changed; the corners are mapped and checked when the base class rebuilds and calls the shape
 * builder.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Describe.h"
#include "engine/core/Format.h"
#include "engine/physics/ShapeBuild.h"

namespace eng {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) { t.field("size", &BoxCollider2D::size_); }
FT_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::setSize(Vec2 s) {
  size_ = s;
  GeometryChanged();
}

void BoxCollider2D::BuildShapes(const ShapeFrame& f, ShapeSink& out) const {
  Vec2 h = size_ * 0.5f;
  // Mapping all four corners keeps any rotation or skew of the frame. Size [2, 1] at offset [1, 0]
  // spans (0, -0.5) to (2, 0.5) before mapping.
  std::vector<Vec2> corners = {f.Map(offset() + Vec2{-h.x, -h.y}), f.Map(offset() + Vec2{h.x, -h.y}),
                               f.Map(offset() + Vec2{h.x, h.y}), f.Map(offset() + Vec2{-h.x, h.y})};
  b2PolygonShape box;
  if (!shapes::MakePolygon(corners, box)) {
    ShapeError("size", "expected a box wider and taller than " + std::to_string(b2_linearSlop) +
                           " units once scaled, got [" + std::to_string(size_.x) + ", " + std::to_string(size_.y) +
                           "]");
    return;
  }
  out.Add(box);
}

}  // namespace eng
