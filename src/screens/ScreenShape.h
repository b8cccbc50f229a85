#pragma once
// Tells the components whose layout follows the screen's shape (a camera's clamp box, the
// clouds' band) that a live resize changed it, so what they worked out at start follows.
#include "engine/core/Engine.h"
#include "engine/tween/EventList.h"

namespace ft {

class ScreenShape : public eng::Service {
 public:
  static ScreenShape& Get();

  /// Bind each callback to its component (`changed.Add(this, ...)`): a destroyed one is never called.
  eng::EventList<> changed;

  void ScreenResized(int width, int height) override { changed(); }
};

}  // namespace ft
