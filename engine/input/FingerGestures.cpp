/*
 * Turns touch events into finger down, up and drag events. HandleTouch keeps one record per finger
 * in an engine service and sends down, drag begin, drag end and up at once, while drag moves only
 * add to a pending delta that HandleFrame sends after the frame's events. Records are kept even
 * with no enabled root; only the sending stops.
 */
#include "engine/input/FingerGestures.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace eng {

void FingerGestures::Describe(TypeBuilder<FingerGestures>& t) {
  t.field("dragThreshold", &FingerGestures::dragThreshold);
}
FT_REGISTER_COMPONENT(FingerGestures)

EventList<int, Vec2> FingerGestures::OnFingerDown;
EventList<int, Vec2, float> FingerGestures::OnFingerUp;
EventList<int, Vec2, Vec2> FingerGestures::OnFingerDragBegin;
EventList<int, Vec2, Vec2> FingerGestures::OnFingerDragMove;
EventList<int, Vec2> FingerGestures::OnFingerDragEnd;

namespace {

class GestureState : public Service {
 public:
  std::vector<FingerGestures::Finger> fingers;
};

GestureState& Gestures() { return Engine::Get().Service<GestureState>(); }
}  // namespace

void StartGestureState(Engine& engine) { engine.StartService<GestureState>(); }

namespace {

// Clears the delta before looking for a root, so movement made while no root is enabled is
// dropped, not sent later.
void FlushDrag(FingerGestures::Finger& f) {
  if (!f.dragging || (f.pendingDelta.x == 0 && f.pendingDelta.y == 0)) return;
  Vec2 d = f.pendingDelta;
  f.pendingDelta = {};
  if (FingerGestures::Instance()) FingerGestures::OnFingerDragMove(f.index, f.position, d);
}

}  // namespace

FingerGestures* FingerGestures::Instance() {
  for (auto* g : Engine::Get().world().FindObjectsOfType<FingerGestures>())
    if (g->enabled()) return g;
  return nullptr;
}

const std::vector<FingerGestures::Finger>& FingerGestures::Touches() { return Gestures().fingers; }

void FingerGestures::HandleTouch(const TouchEvent& e) {
  auto& fingers = Gestures().fingers;
  auto it = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.index == e.finger; });
  FingerGestures* root = Instance();
  switch (e.kind) {
    case TouchEvent::Down: {
      // A repeated down replaces the old record without an up event, so an index is never listed
      // twice.
      if (it != fingers.end()) fingers.erase(it);
      Finger f;
      f.index = e.finger;
      f.position = f.startPosition = e.position;
      f.startTime = Time::unscaledTime();
      fingers.push_back(f);
      if (root) OnFingerDown(e.finger, e.position);
      break;
    }
    case TouchEvent::Move: {
      if (it == fingers.end()) break;
      Vec2 step = e.position - it->position;
      it->position = e.position;
      if (!it->dragging) {
        // Begins only past the threshold: with 5, a move from (100, 100) to (103, 104) is exactly
        // 5 and waits; (106, 108) is 10 and begins, with (6, 8) pending so the way already
        // travelled is not lost.
        if (Vec2::Distance(e.position, it->startPosition) <= (root ? root->dragThreshold : 5.f)) break;
        it->dragging = true;
        it->pendingDelta = e.position - it->startPosition;
        if (root) OnFingerDragBegin(e.finger, e.position, it->startPosition);
      } else {
        it->pendingDelta += step;
      }
      break;
    }
    case TouchEvent::Up: {
      if (it == fingers.end()) break;
      // Copied out and erased first, so handlers no longer find the finger in Touches().
      Finger f = *it;
      f.position = e.position;
      fingers.erase(it);
      if (f.dragging) {
        FlushDrag(f);
        if (root) OnFingerDragEnd(f.index, f.position);
      }
      if (root) OnFingerUp(f.index, f.position, float(Time::unscaledTime() - f.startTime));
      break;
    }
  }
}

void FingerGestures::HandleFrame() {
  auto* st = Engine::Get().FindService<GestureState>();
  if (!st) return;
  // Copy: a handler may lift a finger.
  auto fingers = st->fingers;
  for (auto& f : fingers) {
    // FlushDrag clears only the copy, so the live record is cleared by index; otherwise the same
    // delta would go out again next frame.
    FlushDrag(f);
    for (auto& live : st->fingers)
      if (live.index == f.index) live.pendingDelta = {};
  }
}

void FingerGestures::ClearEvents() {
  OnFingerDown.Clear();
  OnFingerUp.Clear();
  OnFingerDragBegin.Clear();
  OnFingerDragMove.Clear();
  OnFingerDragEnd.Clear();
}

}  // namespace eng
