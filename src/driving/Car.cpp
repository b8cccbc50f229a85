/*
 * Drives the truck from finger presses through a single state. A press picks driving or braking
 * from its side of the truck and the current speed, SetState adjusts the wheels once per change,
 * and FixedUpdate adds torque while a driving state lasts.
 */
#include "src/driving/Car.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/input/FingerGestures.h"
#include "src/driving/MainCamera.h"

namespace ft {

FT_REGISTER_COMPONENT(Car)

void Car::Describe(eng::TypeBuilder<Car>& t) {
  t.field("frontWheel", &Car::frontWheel);
  t.field("backWheel", &Car::backWheel);
  t.field("carCOM", &Car::carCOM);
  t.field("driveSpeed", &Car::driveSpeed);
  t.method("LockWheels", &Car::LockWheels);
}

// The handlers stay subscribed while the component is disabled, so each one checks that it is
// active first.
void Car::Awake() {
  eng::FingerGestures::OnFingerDown.Add(this, [this](int f, eng::Vec2 p) {
    if (isActiveAndEnabled()) OnFingerDown(f, p);
  });
  eng::FingerGestures::OnFingerUp.Add(this, [this](int f, eng::Vec2, float) {
    if (isActiveAndEnabled()) OnFingerUp(f);
  });
}

void Car::Start() {
  body_ = eng::Ref<eng::Rigidbody2D>(GetComponent<eng::Rigidbody2D>());
  if (body_ && carCOM) body_->setCenterOfMass(carCOM->transform().localPosition().xy());
}

// Takes a plain function pointer, so the lambdas passed in cannot capture; the number they need
// travels through value.
void Car::ForWheels(void (*fn)(eng::Rigidbody2D&, float), float value) {
  for (auto* w : {frontWheel.get(), backWheel.get()})
    if (w) fn(*w, value);
}

void Car::LockWheels() {
  ForWheels([](eng::Rigidbody2D& w, float) { w.setFreezeRotation(true); }, 0);
}

void Car::SetState(CarDriveState s) {
  // Repeating a state does nothing, so a second press while braking does not restart the lock
  // delay.
  if (s == state_) return;
  state_ = s;
  auto unfreeze = [](eng::Rigidbody2D& w, float drag) {
    w.setFreezeRotation(false);
    w.setAngularDrag(drag);
  };
  switch (s) {
    case CarDriveState::Inertia: ForWheels(unfreeze, 8); break;
    case CarDriveState::LeftMove:
    case CarDriveState::RightMove:
      // A lock still pending from a recent brake would otherwise freeze the wheels after driving
      // has begun.
      CancelInvoke("LockWheels");
      ForWheels(unfreeze, 0);
      break;
    case CarDriveState::Brake:
      // Heavy drag slows the wheels first, and the full lock follows 0.2 seconds later.
      ForWheels([](eng::Rigidbody2D& w, float d) { w.setAngularDrag(d); }, 100);
      Invoke("LockWheels", 0.2f);
      break;
  }
}

void Car::FixedUpdate() {
  if (state_ != CarDriveState::LeftMove && state_ != CarDriveState::RightMove) return;
  // With driveSpeed 8, torque stops while the front wheel spins faster than 800 either way.
  // Without a front wheel neither wheel is driven.
  if (!frontWheel || std::abs(frontWheel->angularVelocity()) > driveSpeed * 100) return;
  float torque = state_ == CarDriveState::LeftMove ? 1000.f : -1000.f;
  ForWheels([](eng::Rigidbody2D& w, float t) { w.AddTorque(t); }, torque);
}

// A press to the right at a horizontal speed of -4 brakes, but at -2 it drives right at once. The
// left side mirrors this.
void Car::OnFingerDown(int, eng::Vec2 screen) {
  float truckX = maincamera::ScreenX(transform().position());
  float vx = body_ ? body_->velocity().x : 0;
  if (screen.x >= truckX)
    SetState(vx <= -3 ? CarDriveState::Brake : CarDriveState::RightMove);
  else
    SetState(vx >= 3 ? CarDriveState::Brake : CarDriveState::LeftMove);
}

void Car::OnFingerUp(int) {
  // Lifting the finger does not end a brake; that state holds until a later press picks another.
  if (state_ == CarDriveState::LeftMove || state_ == CarDriveState::RightMove) SetState(CarDriveState::Inertia);
}

}  // namespace ft
