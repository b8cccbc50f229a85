/*
 * Turns bridge segments a little on each fixed step, inside routines that the trigger callbacks
 * launch. The shared base remembers the launched routines and finds segments and angles by number.
 * Opening walks the segments from 1 to 5 and closing from 5 to 1, each finished before the next
 * begins. Both halves of a pair write segment angles, so a half has to stop its partner's routines
 * or the two turn against each other. The end of a routine switches objects on or off, which
 * decides what the truck can set off next.
 */
#include "src/mechanisms/FoldingBridges.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/driving/Recognition.h"
#include "src/mechanisms/TruckCarry.h"

namespace ft {

FT_REGISTER_COMPONENT(FoldingBridge)
FT_REGISTER_COMPONENT(CircleBridge)
FT_REGISTER_COMPONENT(OutBridge)
FT_REGISTER_COMPONENT(CirCleBridgeRight)
FT_REGISTER_COMPONENT(OutBridgeRight)

void FoldingBridge::Describe(eng::TypeBuilder<FoldingBridge>& t) {
  t.field("RotateSpeed", &FoldingBridge::RotateSpeed);
  t.field("Circle1", &FoldingBridge::Circle1);
  t.field("Circle2", &FoldingBridge::Circle2);
  t.field("Circle3", &FoldingBridge::Circle3);
  t.field("Circle4", &FoldingBridge::Circle4);
  t.field("Circle5", &FoldingBridge::Circle5);
  t.field("CircleLeft", &FoldingBridge::CircleLeft);
  t.field("CircleRight", &FoldingBridge::CircleRight);
  t.field("Angle5", &FoldingBridge::Angle5);
  t.field("Angle4", &FoldingBridge::Angle4);
  t.field("Angle3", &FoldingBridge::Angle3);
  t.field("Angle2", &FoldingBridge::Angle2);
  t.field("Angle1", &FoldingBridge::Angle1);
}

// Numbers match the field names: 1 gives Circle1, while 0 or 6 gives null. The routines treat null
// as a segment to skip.
eng::Object* FoldingBridge::Segment(int i) const {
  const eng::Ref<eng::Object>* all[] = {&Circle1, &Circle2, &Circle3, &Circle4, &Circle5};
  return (i >= 1 && i <= 5) ? all[i - 1]->get() : nullptr;
}

// The closing routines and CirCleBridgeRight turn towards this angle; CircleBridge does not read
// it and turns towards 0.
float FoldingBridge::Target(int i) const {
  const float all[] = {Angle1, Angle2, Angle3, Angle4, Angle5};
  return (i >= 1 && i <= 5) ? all[i - 1] : 0;
}

float FoldingBridge::ReadSegment(int i) {
  eng::Object* s = Segment(i);
  segmentAngle = s ? carry::ViewAngle(*s) : 0;
  return segmentAngle;
}

int FoldingBridge::running() const {
  return int(std::count_if(routines_.begin(), routines_.end(), [](const eng::RoutineRef& r) { return r.running(); }));
}

void FoldingBridge::Launch(eng::Routine r) {
  // Finished routines are dropped here so the list does not grow with each crossing. Running ones
  // are kept, not stopped.
  std::erase_if(routines_, [](const eng::RoutineRef& ref) { return !ref.running(); });
  routines_.push_back(StartRoutine(std::move(r)));
}

// Segments stay at the angle they had reached, so the partner's routine carries on from there.
void FoldingBridge::StopLaunched() {
  for (auto& r : routines_) StopRoutine(r);
  routines_.clear();
}

void FoldingBridge::Show(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

// Also false for an unset segment or one without a sprite, which then folds without a click.
bool FoldingBridge::SegmentVisible(int i) const {
  eng::Object* s = Segment(i);
  auto* sprite = s ? s->GetComponent<eng::SpriteRenderer>() : nullptr;
  return sprite && sprite->isVisible();
}

void FoldingBridge::Click() { carry::PlayOneShot("switch_plastic"); }

// ---- truck driving right ----

void CircleBridge::Describe(eng::TypeBuilder<CircleBridge>& t) { t.field("ExitCollider", &CircleBridge::ExitCollider); }

void CircleBridge::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject()->name() != recognition::kCarBodyName) return;
  // The partner is looked up on the ExitCollider object; with no OutBridge there, nothing is
  // stopped.
  if (auto* out = ExitCollider ? ExitCollider->GetComponent<OutBridge>() : nullptr) out->StopClose();
  StartOpen();
}

void CircleBridge::StartOpen() { Launch(OpenRoutine()); }
void CircleBridge::StopOpen() { StopLaunched(); }

eng::Routine CircleBridge::OpenRoutine() {
  for (int i = 1; i <= 5; ++i) {
    if (!Active(ExitCollider)) Click();
    // Segment 1 must read below 0.1 degrees, the others below 1. At 100 degrees per second and a
    // step of 0.02 s, a segment read at 88 goes to 86, then 84, and is done once it reads 0.
    const float doneBelow = i == 1 ? 0.1f : 1.f;
    for (;;) {
      eng::Object* s = Segment(i);
      if (!s) break;
      float before = ReadSegment(i);
      carry::TurnBy(*s, -RotateSpeed * eng::Time::fixedDeltaTime());
      // The test uses the angle read before this step's turn, so the last turn goes too far and is
      // replaced by exactly 0. Leaving the loop does not wait: the next segment starts in the same
      // step.
      if (before < doneBelow) {
        carry::SetViewAngle(*s, 0);
        break;
      }
      co_await eng::WaitFixedStep{};
    }
  }
  // Reached only after the last segment; a routine stopped halfway leaves these three objects as
  // they were.
  Show(ExitCollider, true);
  Show(CircleRight, true);
  Show(CircleLeft, false);
}

void OutBridge::Describe(eng::TypeBuilder<OutBridge>& t) { t.field("EnterCollider", &OutBridge::EnterCollider); }

void OutBridge::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject()->name() != recognition::kCarBodyName) return;
  // The end pieces swap at once, before the folding, and undo what the end of OpenRoutine set.
  Show(CircleLeft, true);
  Show(CircleRight, false);
  StartClose();
  if (auto* in = EnterCollider ? EnterCollider->GetComponent<CircleBridge>() : nullptr) in->StopOpen();
  carry::StopSound("switch_plastic");
}

void OutBridge::StartClose() { Launch(CloseRoutine()); }
void OutBridge::StopClose() { StopLaunched(); }

eng::Routine OutBridge::CloseRoutine() {
  for (int i = 5; i >= 1; --i) {
    if (SegmentVisible(i) && !Active(CircleLeft)) Click();
    const float target = Target(i);
    const bool reachedAtTarget = i >= 3;  // segments 5 to 3 are done at their target, 2 and 1 past it
    for (;;) {
      eng::Object* s = Segment(i);
      if (!s) break;
      float before = ReadSegment(i);
      carry::TurnBy(*s, RotateSpeed * eng::Time::fixedDeltaTime());
      // With steps of 2 degrees and a target of 88, segment 3 is done when it reads 88. Segment 2
      // at 88 turns once more, reads 90 on the next step and is then set back to 88.
      if (reachedAtTarget ? before >= target : before > target) {
        carry::SetViewAngle(*s, target);
        break;
      }
      co_await eng::WaitFixedStep{};
    }
  }
  // The exit trigger leaves only when the whole bridge is folded, and the entry trigger comes back
  // for the next crossing.
  gameObject()->SetActive(false);
  Show(EnterCollider, true);
}

// ---- truck driving left ----

void CirCleBridgeRight::Describe(eng::TypeBuilder<CirCleBridgeRight>& t) {
  t.field("ExitCollider", &CirCleBridgeRight::ExitCollider);
}

void CirCleBridgeRight::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject()->name() != recognition::kCarBehindName) return;
  if (auto* out = ExitCollider ? ExitCollider->GetComponent<OutBridgeRight>() : nullptr) out->StopClose();
  StartOpen();
}

void CirCleBridgeRight::StartOpen() { Launch(OpenRoutine()); }
void CirCleBridgeRight::StopOpen() { StopLaunched(); }

eng::Routine CirCleBridgeRight::OpenRoutine() {
  for (int i = 1; i <= 5; ++i) {
    if (!Active(ExitCollider)) Click();
    const float target = Target(i);
    for (;;) {
      eng::Object* s = Segment(i);
      if (!s) break;
      float before = ReadSegment(i);
      carry::TurnBy(*s, RotateSpeed * eng::Time::fixedDeltaTime());
      // Opening here turns upwards to the target instead of down to 0, and ends on the first
      // reading past it.
      if (before > target) {
        carry::SetViewAngle(*s, target);
        break;
      }
      co_await eng::WaitFixedStep{};
    }
  }
  Show(ExitCollider, true);
  Show(CircleLeft, true);
  Show(CircleRight, false);
}

void OutBridgeRight::Describe(eng::TypeBuilder<OutBridgeRight>& t) {
  t.field("EnterCollider", &OutBridgeRight::EnterCollider);
}

void OutBridgeRight::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject()->name() != recognition::kCarBehindName) return;
  Show(CircleRight, true);
  Show(CircleLeft, false);
  if (auto* in = EnterCollider ? EnterCollider->GetComponent<CirCleBridgeRight>() : nullptr) in->StopOpen();
  StartClose();
}

void OutBridgeRight::StartClose() { Launch(CloseRoutine()); }
void OutBridgeRight::StopClose() { StopLaunched(); }

eng::Routine OutBridgeRight::CloseRoutine() {
  // The entry trigger is back before the folding starts, unlike in OutBridge. A truck that enters
  // it meanwhile stops this routine and opens the bridge again from the angles reached.
  Show(EnterCollider, true);
  auto clickIfSeen = [this](int i) {
    if (SegmentVisible(i) && !Active(CircleRight)) Click();
  };
  for (int i = 5; i >= 1; --i) {
    const float target = Target(i);
    for (;;) {
      eng::Object* s = Segment(i);
      if (!s) break;
      float before = ReadSegment(i);
      carry::TurnBy(*s, -RotateSpeed * eng::Time::fixedDeltaTime());
      // Folding turns downwards here, so a reading equal to the target already ends it.
      if (before <= target) {
        carry::SetViewAngle(*s, target);
        break;
      }
      co_await eng::WaitFixedStep{};
    }
    // The click of a segment comes once the one before it is done (5 and 4 together).
    if (i == 5) clickIfSeen(5);
    if (i > 1) clickIfSeen(i - 1);
  }
  gameObject()->SetActive(false);
}

}  // namespace ft
