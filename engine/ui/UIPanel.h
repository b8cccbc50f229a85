#pragma once
// A group of widgets drawn together, in `depth` order among panels. With `clipping` on, the
// panel's widgets (and panels inside it) show only inside the clip region: `clipSize` virtual
// pixels around the panel's position moved by `clipOffset`. The panel's `alpha` fades all of it.
#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace eng {

class UIPanel : public Component {
  FT_COMPONENT(UIPanel, Component)
  int depth = 0;
  float alpha = 1;
  bool clipping = false;
  Vec2 clipSize{300, 200};
  Vec2 clipOffset{0, 0};

  /// The clip region on screen (the whole screen when no panel above clips).
  ScreenRect ClipRect() const;
  /// The clip region in the panel's own virtual pixels.
  void LocalClip(Vec2& min, Vec2& max) const;
  UIPanel* parentPanel() const;
  /// Panels of equal depth draw in the order they were made.
  std::uint64_t sequence() const { return sequence_; }

  void Awake() override;

  static void Describe(TypeBuilder<UIPanel>& t);

 private:
  std::uint64_t sequence_ = 0;
};

}  // namespace eng
