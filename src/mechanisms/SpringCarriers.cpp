/*
 * Carries the truck by changing a spring joint's distance step by step. OnTriggerStay2D finds the
 * truck, checks its direction against this end of the ride, takes it over and flips the class
 * flag; a routine then moves the joint, gives the truck the carrier's velocity on each fixed step
 * and ends by handing the truck back. Components with different IsRight values work together
 * through the static flag.
 */
#include "src/mechanisms/SpringCarriers.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "src/driving/CarMove.h"
#include "src/driving/Recognition.h"
#include "src/mechanisms/TruckCarry.h"

namespace ft {

FT_REGISTER_COMPONENT(SpringCarrier)
FT_REGISTER_COMPONENT(upDownLadder)
FT_REGISTER_COMPONENT(antiskidPlateMove)

bool upDownLadder::ladderIsDown = false;
bool antiskidPlateMove::plateAtShortEnd = false;

void SpringCarrier::Describe(eng::TypeBuilder<SpringCarrier>& t) {
  t.field("IsRight", &SpringCarrier::IsRight);
  t.field("UpSpeed", &SpringCarrier::UpSpeed);
  t.field("upHeight", &SpringCarrier::upHeight);
  t.field("downHeight", &SpringCarrier::downHeight);
  t.field("UpBridge", &SpringCarrier::UpBridge);
}

void SpringCarrier::Start() {
  if (!UpBridge) {
    setEnabled(false);
    return;
  }
  // UpSpeed is overwritten near the end of a ride, so Finish needs the scene's value to put back.
  savedUpSpeed = UpSpeed;
}

eng::Rigidbody2D* SpringCarrier::Carrier() const {
  eng::Object* parent = gameObject()->parent();
  return parent ? parent->GetComponent<eng::Rigidbody2D>() : nullptr;
}

void SpringCarrier::SetTruckVelocity(CarMove& car, eng::Vec2 v) {
  if (car.CarBodyRigibody) car.CarBodyRigibody->setVelocity(v);
  if (car.CarBehindRigibody) car.CarBehindRigibody->setVelocity(v);
  for (auto& w : car.Wheels)
    if (w) w->setVelocity(v);
}

void SpringCarrier::Finish(CarMove& car) {
  carry::HandBack(car);
  UpSpeed = savedUpSpeed;
}

// v is written only when a truck is found. A cab without a body yields 0, which passes neither the
// -0.5 nor the 0.5 test of the callers.
CarMove* SpringCarrier::TruckIn(eng::Collider2D& other, float& v) const {
  CarMove* car = carry::TruckNamed(other.gameObject(), recognition::kCarBodyName);
  if (!car || !car->Carbody) return nullptr;
  auto* body = car->Carbody->GetComponent<eng::Rigidbody2D>();
  v = body ? body->velocity().x : 0;
  return car;
}

// ---- ladder ----

void upDownLadder::Start() {
  SpringCarrier::Start();
  // 16 lies between the default ends 9.1 and 16.6, so a joint left near 16.6 starts as down.
  if (UpBridge) ladderIsDown = Distance() > 16;
}

void upDownLadder::OnTriggerStay2D(eng::Collider2D& other) {
  float v = 0;
  CarMove* car = TruckIn(other, v);
  if (!car || !UpBridge) return;
  if (ladderIsDown && v < -0.5f && !IsRight && Distance() >= upHeight) {
    truck = car;
    carry::TakeOver(*car);
    // Flipped before the routine moves the joint: this callback repeats while the truck stays
    // inside, and the old value could start a second carry.
    ladderIsDown = false;
    StartRoutine(Raise());
  } else if (!ladderIsDown && v > 0.5f && IsRight && Distance() <= downHeight) {
    truck = car;
    carry::TakeOver(*car);
    ladderIsDown = true;
    StartRoutine(Lower());
  }
}

void upDownLadder::Follow(CarMove& car) {
  eng::Rigidbody2D* carrier = Carrier();
  SetTruckVelocity(car, {0, carrier ? carrier->velocity().y : 0});
}

eng::Routine upDownLadder::Raise() {
  co_await eng::WaitSeconds{0.5f};
  carry::PlayOneShot("bridge_change");
  for (;;) {
    // Truck and joint can disappear during a wait, so they are checked after each one.
    if (!truck || !UpBridge) co_return;
    float step = eng::Time::fixedDeltaTime();
    // With the default upHeight of 9.1 the slow part starts at 9.1 / 0.95, about 9.58.
    if (Distance() <= upHeight / 0.95f) UpSpeed = 1.5f;
    SetDistance(Distance() - UpSpeed * step);
    Follow(*truck);
    if (Distance() <= upHeight) break;
    co_await eng::WaitFixedStep{};
  }
  // The last step can end slightly past upHeight, for example at 9.08, so the exact height is set.
  SetDistance(upHeight);
  Finish(*truck);
  // Clears the upward speed taken from the carrier, so the truck does not leave the platform with
  // it.
  SetTruckVelocity(*truck, {0, 0});
}

eng::Routine upDownLadder::Lower() {
  co_await eng::WaitSeconds{0.5f};
  carry::PlayOneShot("bridge_change");
  for (;;) {
    if (!truck || !UpBridge) co_return;
    float step = eng::Time::fixedDeltaTime();
    if (Distance() >= downHeight * 0.95f) UpSpeed = 2;
    SetDistance(Distance() + UpSpeed * step);
    Follow(*truck);
    if (Distance() >= downHeight) break;
    co_await eng::WaitFixedStep{};
  }
  SetDistance(downHeight);
  Finish(*truck);
}

// ---- plate ----

void antiskidPlateMove::Start() {
  SpringCarrier::Start();
  if (UpBridge) plateAtShortEnd = Distance() <= 16;
}

void antiskidPlateMove::OnTriggerStay2D(eng::Collider2D& other) {
  float v = 0;
  CarMove* car = TruckIn(other, v);
  if (!car || !UpBridge) return;
  if (plateAtShortEnd && v < -0.5f && !IsRight && Distance() <= upHeight) {
    truck = car;
    carry::TakeOver(*car);
    plateAtShortEnd = false;
    StartRoutine(Lengthen());
  } else if (!plateAtShortEnd && v > 0.5f && IsRight && Distance() >= downHeight) {
    truck = car;
    carry::TakeOver(*car);
    plateAtShortEnd = true;
    StartRoutine(Shorten());
  }
}

eng::Routine antiskidPlateMove::Lengthen() {
  co_await eng::WaitSeconds{0.5f};
  carry::PlayOneShot("switch_plastic");
  for (;;) {
    if (!truck || !UpBridge) co_return;
    float step = eng::Time::fixedDeltaTime();
    if (Distance() >= downHeight * 0.95f) UpSpeed = 1.5f;
    SetDistance(Distance() >= downHeight ? downHeight : Distance() + UpSpeed * step);
    eng::Rigidbody2D* plate = Carrier();
    SetTruckVelocity(*truck, {plate ? plate->velocity().x : 0, 0});
    if (Distance() >= downHeight) break;
    co_await eng::WaitFixedStep{};
  }
  SetDistance(downHeight);
  Finish(*truck);
}

eng::Routine antiskidPlateMove::Shorten() {
  co_await eng::WaitSeconds{0.5f};
  carry::PlayOneShot("switch_plastic");
  for (;;) {
    if (!truck || !UpBridge) co_return;
    float step = eng::Time::fixedDeltaTime();
    if (Distance() <= upHeight / 0.9f) UpSpeed = 1.5f;
    // Does not go below upHeight: from 4.16 at speed 1.5 and a 0.02 s step, 4.13 is raised to
    // 4.15.
    SetDistance(Distance() <= upHeight ? upHeight : std::max(upHeight, Distance() - UpSpeed * step));
    float plateVx = Carrier() ? Carrier()->velocity().x : 0;
    CarMove& car = *truck;
    // Only the sideways speed is replaced here; each body keeps its own vertical speed, unlike in
    // Lengthen, which sets it to 0.
    for (auto* rb : {car.CarBodyRigibody.get(), car.CarBehindRigibody.get()})
      if (rb) rb->setVelocity({plateVx, rb->velocity().y});
    for (auto& w : car.Wheels)
      if (w) w->setVelocity({plateVx, w->velocity().y});
    if (Distance() <= upHeight) break;
    co_await eng::WaitFixedStep{};
  }
  // Must be exactly upHeight, since Lengthen starts only while the distance is not above it.
  SetDistance(upHeight);
  Finish(*truck);
}

}  // namespace ft
