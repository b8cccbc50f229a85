/*
 * Carries a truck in a cabin between two stations that share one direction flag. OnTriggerStay2D
 * picks a truck that meets the flag, speed and position conditions, flips the flag in both
 * stations and starts the Trip coroutine. Trip then runs in a fixed order: doors, fastening, one
 * move per physics step, settling, doors again, release. The truck reference must be set before
 * Trip starts, because Trip reads it after its waits.
 */
#include "src/mechanisms/lancheScript.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/driving/CarMove.h"
#include "src/driving/Recognition.h"
#include "src/mechanisms/TruckCarry.h"

namespace ft {

FT_REGISTER_COMPONENT(lancheScript)

void lancheScript::Describe(eng::TypeBuilder<lancheScript>& t) {
  t.field("startPos", &lancheScript::startPos);
  t.field("endPos", &lancheScript::endPos);
  t.field("IsRight", &lancheScript::IsRight);
  t.field("lancheMain", &lancheScript::lancheMain);
  t.field("otherLancheScript", &lancheScript::otherLancheScript);
  t.field("UpSpeed", &lancheScript::UpSpeed);
  t.field("mAnimator", &lancheScript::mAnimator);
  t.field("mWheel", &lancheScript::mWheel);
  t.field("waitTime", &lancheScript::waitTime);
  t.field("brakeSpeed", &lancheScript::brakeSpeed);
  t.field("closeDoorTime", &lancheScript::closeDoorTime);
  t.field("sportName", &lancheScript::sportName);
  t.field("lancheAuxiliary", &lancheScript::lancheAuxiliary);
  t.field("IsUping", &lancheScript::IsUping);
}

void lancheScript::Start() {
  currentSpeed = 0;
  auto* rb = lancheMain ? lancheMain->GetComponent<eng::Rigidbody2D>() : nullptr;
  if (rb) {
    cabinBody = rb;
    for (auto* j : lancheMain->GetComponents<eng::Joint2D>()) cabinJoints.emplace_back(j);
  }
  // Fasten indexes joints 0 and 1 directly, so a cabin with fewer than two joints disables the
  // station, and OnTriggerStay2D then refuses trucks.
  if (!rb || cabinJoints.size() <= 1) {
    setEnabled(false);
    return;
  }
  IsUping = false;
}

bool lancheScript::Within(eng::Vec3 station, float d) const {
  if (!cabinBody) return false;
  eng::Vec2 p = cabinBody->position();
  // The cabin counts as being at z 0 and the distance is three-dimensional, so station positions
  // need a z close to 0 for the 0.1 limit to be reachable.
  return (eng::Vec3{p.x, p.y, 0} - station).Length() < d;
}

void lancheScript::SetFlag(bool uping) {
  IsUping = uping;
  if (auto* other = otherLancheScript ? otherLancheScript->GetComponent<lancheScript>() : nullptr)
    other->IsUping = uping;
}

void lancheScript::OnTriggerStay2D(eng::Collider2D& other) {
  if (!enabled()) return;
  CarMove* car = carry::TruckNamed(other.gameObject(), recognition::kCarBodyName);
  // Stay callbacks repeat while the truck stands in the trigger; the running check keeps them from
  // starting a second trip.
  if (!car || !car->Carbody || trip_.running()) return;
  auto* body = car->Carbody->GetComponent<eng::Rigidbody2D>();
  float v = body ? body->velocity().x : 0;
  eng::Vec3 target;
  // A set flag means the cabin waits at startPos. A truck there must drive left faster than 0.5; a
  // truck without a body counts as speed 0 and is refused.
  if (IsUping && v < -0.5f && !IsRight && Within(startPos, 0.1f)) {
    SetFlag(false);
    target = endPos;
  } else if (!IsUping && v > 0.5f && IsRight && Within(endPos, 0.1f)) {
    SetFlag(true);
    target = startPos;
  } else {
    return;
  }
  truck = car;
  carry::TakeOver(*car);
  car->canStop = false;
  trip_ = StartRoutine(Trip(target));
}

// The clip is taken by value because the coroutine outlives the call that started it.
eng::Routine lancheScript::PlayClipAfter(float delay, std::string clip) {
  co_await eng::WaitSeconds{delay};
  carry::PlaySound(clip);
}

void lancheScript::Doors(bool close, const char* clip) {
  for (auto& door : mAnimator) {
    if (!door) continue;
    door->SetBool("closeDoor", close);
    StartRoutine(PlayClipAfter(0.1f, clip));
  }
}

void lancheScript::Wheels(bool on) {
  for (auto& w : mWheel)
    if (w) w->setEnabled(on);
}

void lancheScript::Fasten(CarMove& car) {
  // Without a carrier, the two halves of the truck hang on one joint each. With one, joint 0 holds
  // the carrier and Trip copies its velocity to the truck.
  if (!lancheAuxiliary) {
    cabinJoints[0]->setConnectedBody(car.CarBodyRigibody.get());
    cabinJoints[1]->setConnectedBody(car.CarBehindRigibody.get());
  } else {
    cabinJoints[0]->setConnectedBody(lancheAuxiliary.get());
  }
}

void lancheScript::Release(CarMove& car) {
  for (std::size_t i = 0; i < 2 && i < cabinJoints.size(); ++i)
    if (cabinJoints[i]) cabinJoints[i]->setConnectedBody(nullptr);
  if (car.CarBodyRigibody) car.CarBodyRigibody->setVelocity({0, 0});
  if (car.CarBehindRigibody) car.CarBehindRigibody->setVelocity({0, 0});
  carry::HandBack(car);
  currentSpeed = 0;
  car.canStop = true;
}

eng::Routine lancheScript::Trip(eng::Vec3 target) {
  Doors(true, "rotate_up");
  co_await eng::WaitSeconds{waitTime};
  if (!truck) co_return;
  if (!sportName.empty()) carry::PlaySound(sportName, true);
  Wheels(true);
  Fasten(*truck);
  while (!Within(target, 0.1f)) {
    float step = eng::Time::fixedDeltaTime();
    // Eases towards UpSpeed: with UpSpeed 10 and a step of 0.02 the factor is 0.04, so the speed
    // goes 0, 0.4, 0.784. The clamp prevents overshoot on long steps.
    currentSpeed = currentSpeed + (UpSpeed - currentSpeed) * std::clamp(2 * step, 0.f, 1.f);
    if (Within(target, 0.3f)) currentSpeed = brakeSpeed;
    eng::Vec2 at = cabinBody->position();
    eng::Vec2 to{target.x, target.y};
    eng::Vec2 gap = to - at;
    float reach = currentSpeed * step;
    float len = gap.Length();
    // Moves at most reach along the gap: at speed 10 and step 0.02, a gap of 5 is shortened by
    // 0.2. A smaller gap ends exactly on the target, which avoids overshooting.
    cabinBody->MovePosition(len <= reach ? to : at + gap * (reach / len));
    if (lancheAuxiliary && truck) {
      eng::Vec2 v = lancheAuxiliary->velocity();
      if (truck->CarBodyRigibody) truck->CarBodyRigibody->setVelocity(v);
      if (truck->CarBehindRigibody) truck->CarBehindRigibody->setVelocity(v);
    }
    co_await eng::WaitFixedStep{};
    if (!cabinBody) co_return;
  }
  // Settle on the station itself: stopping up to 0.1 short could leave the cabin just
  // outside the boarding distance of the next trip.
  cabinBody->MovePosition({target.x, target.y});
  if (!sportName.empty()) carry::StopSound(sportName);
  Doors(false, "rotate_down");
  Wheels(false);
  // The truck stays fastened while the doors open, and trip_ still counts as running, so no new
  // trip can begin here.
  co_await eng::WaitSeconds{closeDoorTime};
  if (truck) Release(*truck);
}

}  // namespace ft
