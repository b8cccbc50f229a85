#pragma once
// A box of `size` centred at `offset` in the object's local space.
// Content fields: those of Collider2D, size [w, h] (default [1, 1]).
#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
  FT_COMPONENT(BoxCollider2D, Collider2D)
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);

  static void Describe(TypeBuilder<BoxCollider2D>& t);

 protected:
  void BuildShapes(const ShapeFrame& frame, ShapeSink& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace eng
