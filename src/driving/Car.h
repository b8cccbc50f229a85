/*
 * Declares a truck whose behaviour hangs on one drive state, set by finger input and read by the
 * physics step.
 */
#pragma once
// A simpler single-body truck: the wheels are spun with a fixed torque and locked to brake.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"

namespace ft {

enum class CarDriveState { Inertia = 0, LeftMove = 1, RightMove = 2, Brake = 3 };

class Car : public eng::Component {
  FT_COMPONENT(Car, eng::Component)
  eng::Ref<eng::Rigidbody2D> frontWheel, backWheel;
  // Its local position becomes the body's centre of mass in Start; later moves are not picked up.
  eng::Ref<eng::Object> carCOM;
  // Multiplied by 100 to give the front wheel's spin limit.
  float driveSpeed = 8;

  CarDriveState state() const { return state_; }
  void SetState(CarDriveState s);
  void LockWheels();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnFingerDown(int finger, eng::Vec2 screen);
  void OnFingerUp(int finger);

  static void Describe(eng::TypeBuilder<Car>& t);

 private:
  void ForWheels(void (*fn)(eng::Rigidbody2D&, float), float value);
  CarDriveState state_ = CarDriveState::Inertia;
  eng::Ref<eng::Rigidbody2D> body_;
};

}  // namespace ft

#include "engine/core/FieldEnum.h"
// Names and numbers here must match the enum above.
FT_ENUM(ft::CarDriveState, {"Inertia", 0}, {"LeftMove", 1}, {"RightMove", 2}, {"Brake", 3})
