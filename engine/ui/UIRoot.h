#pragma once
// The root of the UI tree ("UI Root"). Objects below it are placed in virtual pixels
// of a reference screen (1024 x 768 by default), origin at the screen centre, y up.
// The virtual space is scaled to the real screen so that the reference height fits
// (wider screens show more at the sides; narrower ones fit the width instead).
#include "engine/core/Component.h"

namespace eng {

class UIRoot : public Component {
  FT_COMPONENT(UIRoot, Component)
  float referenceWidth = 1024;
  float referenceHeight = 768;

  /// Screen pixels per virtual pixel.
  float pixelScale() const;
  /// Virtual size of the whole screen.
  Vec2 virtualSize() const;
  /// Screen pixels (origin top-left, y down) to virtual pixels relative to the root.
  Vec2 ScreenToUI(Vec2 screen) const;
  Vec2 UIToScreen(Vec2 ui) const;
  /// An object's position below this root, in virtual pixels.
  Vec2 UIPosition(const Object& o) const;

  /// The first active UI root of the scene, or null.
  static UIRoot* Find();

  static void Describe(TypeBuilder<UIRoot>& t);
};

}  // namespace eng
