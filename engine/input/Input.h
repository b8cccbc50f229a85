#pragma once
// The input of the current frame: touches (the mouse is finger 0), keys and the back key.
// Everything arrives as eng::InputEvent through Engine::PostInput (window, SDL touch or a
// script) and is taken by the InputSystem in the frame's input phase, before Update.
// Screen positions are pixels with the origin at the top-left corner, y down.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;         // screen pixels
  Vec2 deltaPosition;    // since the previous frame
  Vec2 startPosition;    // where it went down
  double startTime = 0;  // real seconds since start
  TouchPhase phase = TouchPhase::Began;
};

/// One touch event as the UI camera and the gestures see it, in the order it arrived.
struct TouchEvent {
  enum Kind { Down, Move, Up } kind;
  int finger = 0;
  Vec2 position;
};

class InputSystem;

class Input {
 public:
  /// Touches of this frame, including those that ended in it (phase Ended).
  static const std::vector<Touch>& touches();
  static int touchCount();
  static const Touch* GetTouch(int fingerId);

  /// Key names are lower case: "escape", "space", "f11", "a"... "escape" is also the back key.
  static bool GetKeyDown(const std::string& key);
  static bool GetKeyUp(const std::string& key);
  static bool GetKey(const std::string& key);

  /// Button 0 is finger 0 (the mouse or the first touch).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static Vec2 mousePosition();

 private:
  static InputSystem& System();
};

/// The service that owns the input state. It runs first in the input phase and hands
/// each touch event to the UI camera and then to the gesture root.
class InputSystem : public Service {
 public:
  InputSystem();
  ~InputSystem() override;
  int order() const override { return -1000; }
  void Input() override;

  /// Feeds one event now (what the Input hook does with every posted one).
  void Process(const InputEvent& e);

  const std::vector<Touch>& touches() const { return frameTouches_; }
  bool keyDown(const std::string& k) const { return keysDown_.count(k) > 0; }
  bool keyUp(const std::string& k) const { return keysUp_.count(k) > 0; }
  bool keyHeld(const std::string& k) const { return keysHeld_.count(k) > 0; }
  bool fingerDown(int f) const { return fingersDown_.count(f) > 0; }
  bool fingerUp(int f) const { return fingersUp_.count(f) > 0; }
  bool fingerHeld(int f) const;
  Vec2 pointer() const { return pointer_; }

  /// Receivers of touch events (the UI camera, then the gestures); called in that order.
  using Receiver = std::function<void(const TouchEvent&)>;
  void SetUIReceiver(Receiver r) { ui_ = std::move(r); }
  void SetGestureReceiver(Receiver r) { gestures_ = std::move(r); }
  /// Called once per input phase after the events (gestures send drag moves, hold times).
  void SetGestureFrame(std::function<void()> f) { gestureFrame_ = std::move(f); }

 private:
  std::vector<Touch> active_;        // fingers on the screen
  std::vector<Touch> frameTouches_;  // what Input::touches() shows this frame
  std::set<std::string> keysDown_, keysUp_, keysHeld_;
  std::set<int> fingersDown_, fingersUp_;
  Vec2 pointer_;
  Receiver ui_, gestures_;
  std::function<void()> gestureFrame_;
};

}  // namespace eng
