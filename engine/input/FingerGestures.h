#pragma once
// Finger gestures: finger down, finger up and drags with screen positions (pixels, origin
// top-left) and the finger index (the mouse is finger 0). Events are static so that any
// component can subscribe; they are sent only while an active, enabled FingerGestures root
// exists in the scene: disabling the root stops every gesture event.
//
//   FingerGestures::OnFingerDown.Add(this, [this](int finger, eng::Vec2 pos) { ... });
// Subscriptions bound to a component (first argument) end with it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/EventList.h"
#include "engine/input/Input.h"

namespace eng {

class FingerGestures : public Component {
  FT_COMPONENT(FingerGestures, Component)
  float dragThreshold = 5;  // screen pixels a finger moves before a drag begins

  struct Finger {
    int index = 0;
    Vec2 position, startPosition;
    double startTime = 0;  // real seconds
    bool dragging = false;
    Vec2 pendingDelta;  // drag moves gathered during this frame
  };

  static EventList<int, Vec2> OnFingerDown;
  /// finger, position, seconds the finger was held (real time)
  static EventList<int, Vec2, float> OnFingerUp;
  /// finger, position, start position
  static EventList<int, Vec2, Vec2> OnFingerDragBegin;
  /// finger, position, delta since the last move event (at most one per finger and frame)
  static EventList<int, Vec2, Vec2> OnFingerDragMove;
  static EventList<int, Vec2> OnFingerDragEnd;

  /// The root that sends events now (active and enabled), or null.
  static FingerGestures* Instance();
  /// Fingers touching the screen, in the order they went down.
  static const std::vector<Finger>& Touches();
  static int touchCount() { return int(Touches().size()); }

  /// Called by the InputSystem.
  static void HandleTouch(const TouchEvent& e);
  static void HandleFrame();
  static void ClearEvents();

  static void Describe(TypeBuilder<FingerGestures>& t);

 protected:
};

}  // namespace eng
