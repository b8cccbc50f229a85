/*
 * Settings are kept in degrees, while the Box2D revolute joint behind them works in radians, so
 * conversion happens where values cross over. Setters store a value and call Refresh, which pushes
 * all settings to the live joint and does nothing while there is none. Create supplies only
 * bodies, anchors and reference angle; Rebuild in the base class calls Refresh straight after it
 * to add motor and limits.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

FT_REGISTER_COMPONENT(HingeJoint2D)

void HingeJoint2D::Describe(TypeBuilder<HingeJoint2D>& t) {
  t.field("useMotor", &HingeJoint2D::useMotor_);
  t.field("motor", &HingeJoint2D::motor_);
  t.field("useLimits", &HingeJoint2D::useLimits_);
  t.field("limits", &HingeJoint2D::limits_);
}

void HingeJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  Refresh();
}

void HingeJoint2D::setMotor(JointMotor2D m) {
  // One bad number rejects the whole struct, and the previous motor stays in force.
  if (!std::isfinite(m.motorSpeed) || !std::isfinite(m.maxMotorTorque)) return;
  motor_ = m;
  Refresh();
}

void HingeJoint2D::setUseLimits(bool on) {
  useLimits_ = on;
  Refresh();
}

void HingeJoint2D::setLimits(JointAngleLimits2D l) {
  if (!std::isfinite(l.min) || !std::isfinite(l.max)) return;
  limits_ = l;
  Refresh();
}

float HingeJoint2D::jointAngle() const {
  return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg : 0.f;
}

float HingeJoint2D::jointSpeed() const {
  return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRad2Deg : 0.f;
}

float HingeJoint2D::motorTorque() const {
  return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetMotorTorque(1.f / Time::fixedDeltaTime()) : 0.f;
}

b2Joint* HingeJoint2D::Create(b2Body* own, b2Body* other) {
  b2RevoluteJointDef d;
  Connect(d, own, other);
  // Makes the present pose the zero angle: own body at 30 degrees and connected body at 10 store a
  // reference of 20, so jointAngle starts at 0.
  d.referenceAngle = ReferenceAngle();
  return world()->box2d().CreateJoint(&d);
}

void HingeJoint2D::Refresh() {
  if (!joint_) return;
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
  j->SetMaxMotorTorque(std::max(motor_.maxMotorTorque, 0.f));
  j->EnableLimit(useLimits_);
  // Box2D requires lower <= upper, so a sorted copy is passed: min 90, max -45 becomes -45..90.
  // limits_ keeps the order it was given.
  float lo = std::min(limits_.min, limits_.max), hi = std::max(limits_.min, limits_.max);
  j->SetLimits(lo * kDeg2Rad, hi * kDeg2Rad);
  // Sleeping bodies are not simulated, so a new motor or limit would have no effect until
  // something else woke them.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

void JointMotor2D::Describe(StructBuilder<JointMotor2D>& b) {
  b.field("motorSpeed", &JointMotor2D::motorSpeed).unit("degrees/s");
  b.field("maxMotorTorque", &JointMotor2D::maxMotorTorque).unit("N·m").min(0);
}

void JointAngleLimits2D::Describe(StructBuilder<JointAngleLimits2D>& b) {
  b.field("min", &JointAngleLimits2D::min).unit("degrees");
  b.field("max", &JointAngleLimits2D::max).unit("degrees");
}

}  // namespace eng
