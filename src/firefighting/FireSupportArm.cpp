/*
 * Supplies the frame and the part motions from which the trucks' arm routines are built.
 * BeginMotion starts the looping machine sound and the routine; the routine moves parts by Pace
 * once per physics step and ends in Arrive, which cues the driver, stops the sound and may switch
 * the water on later. A routine that skips Arrive leaves the sound playing.
 */
#include "src/firefighting/FireSupportArm.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "src/core/App.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(FireSupportArm)

void FireSupportArm::Describe(eng::TypeBuilder<FireSupportArm>& t) {
  t.field("Smooth", &FireSupportArm::Smooth);
  t.field("SpwanWaterGreen", &FireSupportArm::SpwanWaterGreen);
  t.field("AllosaurusAnimator", &FireSupportArm::AllosaurusAnimator);
}

void FireSupportArm::BeginMotion(eng::Routine r) {
  if (MgrAudio* audio = App::GetAudio()) audio->PlayAudio("machine-move-loop", true, 1, 1);
  motion_ = StartRoutine(std::move(r));
}

void FireSupportArm::Arrived() {
  if (AllosaurusAnimator) AllosaurusAnimator->SetTrigger("IsWater");
  if (MgrAudio* audio = App::GetAudio()) audio->StopAudio("machine-move-loop");
}

eng::Routine FireSupportArm::SwitchWaterOnLater() {
  co_await eng::WaitSeconds{2.5f};
  if (SpwanWaterGreen) SpwanWaterGreen->SetActive(true);
}

eng::Routine FireSupportArm::Arrive(bool spawner) {
  Arrived();
  if (spawner) co_await SwitchWaterOnLater();
}

eng::Routine FireSupportArm::LiftCarrying(eng::Ref<eng::Object> platform, float height, float speed) {
  if (platform) platform->SetParent(gameObject(), true);
  // Moves before it tests, so even an arm already at the height takes one step.
  do {
    co_await eng::WaitFixedStep{};
    MoveSelf(gameObject(), {0, speed * Pace(), 0});
  } while (!Reached(height));
  co_await Arrive(true);
}

float FireSupportArm::Pace() const { return Smooth * eng::Time::fixedDeltaTime(); }

void FireSupportArm::MoveSelf(eng::Object* o, eng::Vec3 delta) {
  if (!o) return;
  // Turns the delta by the object's rotation first, so on a part turned by 90 degrees a move along
  // x runs along the world's y.
  eng::Vec2 d = eng::Vec2{delta.x, delta.y}.Rotated(o->transform().rotation());
  o->transform().Translate({d.x, d.y, delta.z});
}

void FireSupportArm::TurnBy(eng::Object* o, float degrees) {
  if (!o) return;
  eng::Vec3 e = o->transform().localEulerAngles();
  o->transform().setLocalEulerAngles({e.x, e.y, e.z + degrees});
}

void FireSupportArm::MoveLocalTowards(eng::Object* o, eng::Vec2 point, float maxDelta) {
  if (!o) return;
  eng::Vec3 p = o->transform().localPosition();
  eng::Vec2 to = point - eng::Vec2{p.x, p.y};
  float dist = to.Length();
  // Lands exactly on the point once it is within reach, and the zero test keeps the division out
  // of trouble. From (0, 0) to (3, 4) with maxDelta 1 the next position is (0.6, 0.8).
  eng::Vec2 next = dist <= maxDelta || dist == 0 ? point : eng::Vec2{p.x, p.y} + to * (maxDelta / dist);
  // The local z is set to 0 whatever it was before.
  o->transform().setLocalPosition({next.x, next.y, 0});
}

void FireSupportArm::GrowScaleY(eng::Object* o, float amount) {
  if (!o) return;
  eng::Vec3 s = o->transform().localScale();
  o->transform().setLocalScale({s.x, s.y + amount, s.z});
}

void FireSupportArm::TurnTowards(eng::Object* o, float target, float maxDelta) {
  if (!o) return;
  eng::Vec3 e = o->transform().localEulerAngles();
  float delta = eng::mathf::DeltaAngle(e.z, target);
  // The last step is cut to the remaining angle so it can't overshoot: from 350 to 10 with
  // maxDelta 5 the difference is 20, and the part turns to 355.
  float step = std::abs(delta) <= maxDelta ? delta : eng::mathf::Sign(delta) * maxDelta;
  o->transform().setLocalEulerAngles({e.x, e.y, e.z + step});
}

bool FireSupportArm::AngleNear(eng::Object* o, float target, float tolerance) {
  // A missing object is never near.
  return o && std::abs(eng::mathf::DeltaAngle(o->transform().localEulerAngles().z, target)) <= tolerance;
}

}  // namespace ft
