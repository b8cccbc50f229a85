#pragma once
// Scrolls the content of a clipping panel (on the panel's object). Scroll(delta) moves the
// panel's object by `delta` virtual pixels and its clip offset the other way, so the region
// stays where it is on screen while the content slides. Drags (OnDrag from the UI camera,
// screen pixels with y up) scroll and leave momentum when the touch lifts; with
// `restrictWithinPanel` the content springs back so it covers the region (or stays at its
// top-left when it is smaller). UIDragScrollView on the items forwards their drags.
#include "engine/core/Component.h"

namespace eng {

class UIPanel;

enum class ScrollMovement { Horizontal = 0, Vertical = 1, Unrestricted = 2 };

class UIScrollView : public Component {
  FT_COMPONENT(UIScrollView, Component)
  ScrollMovement movement = ScrollMovement::Horizontal;
  float momentumAmount = 35;
  bool restrictWithinPanel = true;

  /// Moves the content by `delta` virtual pixels (along the allowed axes).
  void Scroll(Vec2 delta);
  /// A drag of `screenDelta` screen pixels (y up).
  void Drag(Vec2 screenDelta);
  void Press(bool down);
  /// The content's box in the panel's virtual pixels (all widgets below the panel).
  bool ContentBounds(Vec2& min, Vec2& max) const;
  /// How far the content must move to sit right in the region.
  Vec2 ConstrainOffset() const;
  bool isDragging() const { return pressed_; }
  Vec2 velocity() const { return velocity_; }

  void Update() override;
  void OnDrag(Vec2 delta) override { Drag(delta); }
  void OnPress(bool down) override { Press(down); }

  static void Describe(TypeBuilder<UIScrollView>& t);

 private:
  UIPanel* panel() const;
  Vec2 Allowed(Vec2 d) const;
  bool pressed_ = false;
  Vec2 velocity_;
  Vec2 recent_;  // drag gathered this frame
};

/// On an item of a scroll view: its drags and presses scroll the view above it.
class UIDragScrollView : public Component {
  FT_COMPONENT(UIDragScrollView, Component)
  void OnDrag(Vec2 delta) override;
  void OnPress(bool down) override;

 private:
  UIScrollView* view() const;
};

}  // namespace eng

FT_ENUM(eng::ScrollMovement, {"Horizontal", 0}, {"Vertical", 1}, {"Unrestricted", 2})
