#pragma once
// A touch area for an object below the UI root: a box in the object's own virtual pixels.
// The UI camera hits the topmost one under a touch: the highest widget depth when the object
// has a widget, else the highest `depth` here; between equals, the later one in the tree.
#include "engine/core/Component.h"

namespace eng {

class UIRoot;

class UIBoxCollider : public Component {
  FT_COMPONENT(UIBoxCollider, Component)
  Vec2 center;          // virtual pixels, in the object's local space
  Vec2 size{100, 100};  // virtual pixels
  int depth = 0;        // used when the object has no widget

  /// True when the screen point falls inside the box.
  bool ContainsScreenPoint(Vec2 screen, const UIRoot& root) const;

  static void Describe(TypeBuilder<UIBoxCollider>& t);
};

}  // namespace eng
