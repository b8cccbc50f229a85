#pragma once
// A pin: the two bodies share the anchor point and turn freely about it, optionally
// driven by a motor and held between angle limits.
//
// Angles and speeds are those of the joint's own body relative to the connected body
// (or the world), counter-clockwise positive, in degrees and degrees per second, measured
// from the pose the joint was built in. The motor drives jointSpeed towards motorSpeed
// with at most maxMotorTorque (N·m).
//
// Content fields: those of AnchoredJoint2D, useMotor, motor {"motorSpeed", "maxMotorTorque"},
// useLimits, limits {"min", "max"} (degrees).
#include "engine/physics/Joint2D.h"

namespace eng {

struct JointMotor2D {
  float motorSpeed = 0;          // degrees per second
  float maxMotorTorque = 10000;  // N·m
  static void Describe(StructBuilder<JointMotor2D>& b);
};

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 359;
  static void Describe(StructBuilder<JointAngleLimits2D>& b);
};

class HingeJoint2D : public AnchoredJoint2D {
  FT_COMPONENT(HingeJoint2D, AnchoredJoint2D)
 public:
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void setMotor(JointMotor2D m);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void setLimits(JointAngleLimits2D l);

  /// Degrees, relative to the pose at build time.
  float jointAngle() const;
  /// Degrees per second.
  float jointSpeed() const;
  /// Torque the motor applied in the last step, N·m.
  float motorTorque() const;

  static void Describe(TypeBuilder<HingeJoint2D>& t);

 protected:
  b2Joint* Create(b2Body* own, b2Body* other) override;
  void Refresh() override;

 private:
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

}  // namespace eng
