#pragma once
// Makes its object the UI camera's fall-through: touches that hit nothing reach it, so a
// finger on the open sky still counts as a finger on the screen.
#include "engine/core/Component.h"

namespace ft {

class TouchFallThrough : public eng::Component {
  FT_COMPONENT(TouchFallThrough, eng::Component)
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ft
