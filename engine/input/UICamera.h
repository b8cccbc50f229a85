#pragma once
// Sends touch messages to the object under each touch. For every touch event the UI camera
// ray-casts the touch point: UI colliders first (UIBoxCollider on objects below the UI root,
// topmost by depth), then the world colliders of the physics world at the touch's world point
// (layers in `eventReceiverMask`). Nothing hit: the fall-through object gets the messages.
//
// Messages, to the enabled components of the hit object (UIEventListener included):
//   OnPress(true)   when a touch goes down on it
//   OnDrag(delta)   while the touch moves after passing `dragThreshold`; delta in screen
//                   pixels with y up (the UI axes); the first one carries the whole way so far
//   OnPress(false)  when the touch is lifted (to the object that was pressed)
//   OnClick()       when lifted over the pressed object and the touch was not dragged beyond
//                   `clickThreshold` (see ClickNotification for other rules a component may ask)
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace eng {

class UICamera : public Component {
  FT_COMPONENT(UICamera, Component)
  int eventReceiverMask = -1;  // layers whose world colliders receive touches
  bool useWorldColliders = true;
  float dragThreshold = 8;    // screen pixels before drag messages start
  float clickThreshold = 20;  // screen pixels of drag that still allow a click

  enum class ClickNotification { None, Always, BasedOnDelta };

  /// What the UI camera knows of one finger on the screen.
  struct MouseOrTouch {
    int id = 0;
    Vec2 position, startPosition, totalDelta;
    Ref<Object> pressed;  // object that got OnPress(true)
    Ref<Object> current;  // object under the finger now
    bool dragStarted = false;
    /// BasedOnDelta at each press: no click after dragging beyond clickThreshold.
    /// A component may set Always (click whenever lifted over it) or None in its OnPress.
    ClickNotification clickNotification = ClickNotification::BasedOnDelta;
  };

  // State of the touch being processed (valid inside the messages and the gesture events
  // that follow them) and of the last one processed.
  static Object* hoveredObject();
  static Object* currentTouchObject();
  static int currentTouchID();
  static MouseOrTouch* currentTouch();
  static Vec3 lastWorldPosition();
  static Vec2 lastTouchPosition();
  /// Receives the messages of touches that hit nothing.
  static Object* fallThrough();
  static void setFallThrough(Object* obj);
  /// The first active, enabled UI camera.
  static UICamera* current();
  /// The object the UI camera would hit at a screen point (without the fall-through).
  /// Also sets lastWorldPosition to the world point under it.
  static Object* Raycast(Vec2 screen);
  /// The world point under a screen point through the main camera (nothing without one).
  static std::optional<Vec2> ScreenToWorld(Vec2 screen);

  /// Ways to reach widgets, cameras and physics when those modules are built in; the
  /// bridge module fills them. Each may be empty.
  struct Hooks {
    /// Draw depth of a UI object's widget (panel depth first), or nothing without a widget.
    std::function<std::optional<int>(Object&)> uiDepth;
    /// False when a clipping panel hides the object at that screen point.
    std::function<bool(Object&, Vec2 screen)> uiVisibleAt;
    /// World point under a screen point, through the main camera.
    std::function<std::optional<Vec2>(Vec2 screen)> screenToWorld;
    /// Objects of the world colliders containing a world point, topmost first.
    std::function<std::vector<Object*>(Vec2 world, int layerMask)> overlapPoint;
  };
  static Hooks& hooks();

  /// Called by the InputSystem for every touch event.
  static void HandleTouch(const TouchEvent& e);

  static void Describe(TypeBuilder<UICamera>& t);

 private:
  static Object* RaycastFrom(UICamera* cam, Vec2 screen);
};

}  // namespace eng
