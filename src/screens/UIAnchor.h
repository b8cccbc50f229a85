#pragma once
// Keeps a UI object at a point of the visible screen (a corner, an edge), whatever its
// shape: the UI root fits the reference height, so on wider screens the sides move out.
#include "engine/core/Component.h"

namespace ft {

class UIAnchor : public eng::Component {
  FT_COMPONENT(UIAnchor, eng::Component)
  /// Point of the screen, normalised: 0 0 bottom-left, 1 1 top-right.
  eng::Vec2 anchor{0.5f, 0.5f};
  /// Virtual pixels from that point.
  eng::Vec2 offset{0, 0};

  void Awake() override { Place(); }
  void Update() override { Place(); }
  void Place();

  static void Describe(eng::TypeBuilder<UIAnchor>& t);
};

}  // namespace ft
