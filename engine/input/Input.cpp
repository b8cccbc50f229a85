/*
 * Turns the events posted to the engine into the input state of one frame. Input() clears the
 * one-frame sets, feeds each event through Process, which updates the state and then tells the UI
 * and gesture receivers, and afterwards builds the touch list that the static Input calls read.
 * Held keys, active touches and the pointer carry over between frames.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/FingerGestures.h"
#include "engine/input/UICamera.h"

namespace eng {

InputSystem& Input::System() { return Engine::Get().Service<InputSystem>(); }

const std::vector<Touch>& Input::touches() { return System().touches(); }
int Input::touchCount() { return int(System().touches().size()); }
// The result points into the frame's list, which Input() rebuilds, so it must not be kept for the
// next frame.
const Touch* Input::GetTouch(int fingerId) {
  for (auto& t : System().touches())
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}
bool Input::GetKeyDown(const std::string& key) { return System().keyDown(key); }
bool Input::GetKeyUp(const std::string& key) { return System().keyUp(key); }
bool Input::GetKey(const std::string& key) { return System().keyHeld(key); }
bool Input::GetMouseButtonDown(int button) { return System().fingerDown(button); }
bool Input::GetMouseButtonUp(int button) { return System().fingerUp(button); }
bool Input::GetMouseButton(int button) { return System().fingerHeld(button); }
Vec2 Input::mousePosition() { return System().pointer(); }

InputSystem::InputSystem() {
  ui_ = [](const TouchEvent& e) { UICamera::HandleTouch(e); };
  gestures_ = [](const TouchEvent& e) { FingerGestures::HandleTouch(e); };
  gestureFrame_ = [] { FingerGestures::HandleFrame(); };
}

// Static event lists must not outlive the engine whose components they call.
InputSystem::~InputSystem() { FingerGestures::ClearEvents(); }

// Looks at the active fingers, so a finger lifted this frame is no longer held though touches()
// still lists it as Ended.
bool InputSystem::fingerHeld(int f) const {
  return std::any_of(active_.begin(), active_.end(), [f](const Touch& t) { return t.fingerId == f; });
}

void InputSystem::Input() {
  keysDown_.clear();
  keysUp_.clear();
  fingersDown_.clear();
  fingersUp_.clear();
  for (auto& t : active_) {
    t.deltaPosition = {};
    t.phase = TouchPhase::Stationary;
  }
  // Stays empty until the events are done, so a receiver that reads touches() during the loop
  // finds none.
  frameTouches_.clear();
  std::vector<Touch> ended;
  for (const InputEvent& e : Engine::Get().TakeInput()) {
    if (e.kind == InputEvent::FingerUp) {
      auto it = std::find_if(active_.begin(), active_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
      if (it != active_.end()) {
        // Copied now because Process erases the touch.
        Touch t = *it;
        t.phase = TouchPhase::Ended;
        ended.push_back(t);
      }
    }
    Process(e);
  }
  frameTouches_ = active_;
  // A finger id is listed once: one that went up and came down again shows only its new touch. A
  // tap that fits in one frame shows as Ended, with both its button down and button up true.
  for (auto& t : ended)
    if (std::none_of(frameTouches_.begin(), frameTouches_.end(),
                     [&](const Touch& a) { return a.fingerId == t.fingerId; }))
      frameTouches_.push_back(t);
  if (gestureFrame_) gestureFrame_();
}

void InputSystem::Process(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::KeyDown:
      // A key already held does not count as pressed again, so repeated down events give one
      // GetKeyDown.
      if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
      keysHeld_.insert(e.key);
      return;
    case InputEvent::KeyUp:
      keysUp_.insert(e.key);
      keysHeld_.erase(e.key);
      return;
    default: break;
  }
  Vec2 pos{e.x, e.y};
  auto it = std::find_if(active_.begin(), active_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
  TouchEvent out{TouchEvent::Move, e.finger, pos};
  if (e.kind == InputEvent::FingerDown) {
    if (it != active_.end()) {
      // A second down without an up: the platform lost the up; end the old touch first.
      InputEvent up{InputEvent::FingerUp, e.finger, it->position.x, it->position.y, {}};
      // This nested call erases the entry, so `it` is invalid from here on.
      Process(up);
    }
    Touch t;
    t.fingerId = e.finger;
    t.position = t.startPosition = pos;
    t.startTime = Time::unscaledTime();
    t.phase = TouchPhase::Began;
    active_.push_back(t);
    fingersDown_.insert(e.finger);
    out.kind = TouchEvent::Down;
  } else if (e.kind == InputEvent::FingerMove) {
    if (e.finger == 0) pointer_ = pos;
    if (it == active_.end()) return;  // a hovering mouse
    // Adds up the moves of a frame: x going 10, 14, 20 gives a delta of 10.
    it->deltaPosition += pos - it->position;
    it->position = pos;
    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    out.kind = TouchEvent::Move;
  } else {  // FingerUp
    if (it == active_.end()) return;
    // Scripted "up" lines carry no position: keep the last one.
    if (e.x != 0 || e.y != 0) it->position = pos;
    // Read before the erase, which invalidates `it`.
    out.position = it->position;
    active_.erase(it);
    fingersUp_.insert(e.finger);
    out.kind = TouchEvent::Up;
  }
  if (e.finger == 0) pointer_ = out.position;
  if (ui_) ui_(out);
  if (gestures_) gestures_(out);
}

}  // namespace eng
