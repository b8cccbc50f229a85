#pragma once
// The player's fire truck: a finger left or right of the dividing line drives, a finger
// against a fast motion brakes, lifting it coasts. The drive runs every physics step.
// Exactly one is live in a level (`_instacne`); mechanisms write `carmovestate`.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "src/driving/CarParrentBody.h"
#include "src/services/Selection.h"

namespace ft {

class CarMove : public CarParrentBody {
  FT_COMPONENT(CarMove, CarParrentBody)
  TruckColor carType = TruckColor::BlueCar;
  int UpForce = 0, RightForce = 0;
  float speed = 0;      // wheel torque factor
  float MaxSpeed = 15;  // the camera rig lowers it to 5 at the left border
  eng::Ref<eng::Object> goldTexiao;
  eng::Ref<eng::Rigidbody2D> CarBodyRigibody, CarBehindRigibody;
  bool IsCanPointCar = true;
  bool IsInWater = false;
  float force = 150;  // anti-tip torque in the air
  bool canStop = true;
  // Each truck's own voice: the drive is the same for all, the sound is not.
  float enginePitch = 1;
  std::string horn;  // clip name; "" = none

  static eng::Ref<CarMove> _instacne;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  /// Screen x (pixels) of the controller's position through the main camera.
  float TruckScreenX() const;
  void JumpImpulse();
  void RearmJump() { IsCanPointCar = true; }
  /// The truck's own horn, at its own pitch.
  void Honk();

  // The per-finger handlers (also called by the gesture events).
  void OnFingerDown(int finger, eng::Vec2 screen);
  void OnFingerUp(int finger);

  static void Describe(eng::TypeBuilder<CarMove>& t);

  float skidSeconds() const { return skidTimer; }
  /// The engine loop's source (null when its clip is missing).
  eng::AudioSource* engine() const { return engineSource.get(); }

 private:
  // Step actions, in the words of the drive table.
  void PulseDownForce(float step);
  void IdleStep(float step);
  void CoastStep(float step);
  void BrakeStep(float step);
  void DriveRight(float step);
  void DriveLeft(float step);
  void AutoDriveRight(float step);
  void StabilizeInAir();
  void UpdateSkidTimer(float step);
  void ApplyDriveState(float step);
  void UpdateBelowMaxSpeed();
  void ApplyWheelTorque(float sign);
  void Drive(float sign, float step);
  bool BothWheelsGrounded() const;
  bool WheelGrounded(const eng::Ref<eng::Object>& wheel) const;
  void SetEngineVolume(float v);

  std::vector<float> wheelRadii;
  float driveAcceleration = 50;
  float rawDrive = 0, driveAmount = 0;
  eng::Ref<eng::Object> forwardPoint;
  float downForceTimer = 0;
  float downForce = 45;
  bool belowMaxSpeed = true;
  float skidTimer = 0;
  eng::Ref<eng::AudioSource> engineSource;
};

}  // namespace ft
