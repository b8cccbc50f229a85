/*
 * Joins two bodies with a Box2D weld joint. Creation fixes the anchors and the reference angle;
 * frequency and damping reach a live joint through the refresh, which does nothing while there is
 * no joint.
 */
#include "engine/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

FT_REGISTER_COMPONENT(FixedJoint2D)

void FixedJoint2D::Describe(TypeBuilder<FixedJoint2D>& t) {
  t.field("frequency", &FixedJoint2D::frequency_).unit("Hz").min(0);
  t.field("dampingRatio", &FixedJoint2D::dampingRatio_).min(0);
}

void FixedJoint2D::setFrequency(float hz) {
  if (!std::isfinite(hz)) return;
  frequency_ = std::max(hz, 0.f);
  Refresh();
}

void FixedJoint2D::setDampingRatio(float r) {
  if (!std::isfinite(r)) return;
  dampingRatio_ = std::max(r, 0.f);
  Refresh();
}

b2Joint* FixedJoint2D::Create(b2Body* own, b2Body* other) {
  b2WeldJointDef d;
  Connect(d, own, other);
  d.referenceAngle = ReferenceAngle();
  return world()->box2d().CreateJoint(&d);
}

void FixedJoint2D::Refresh() {
  if (!joint_) return;
  auto* j = static_cast<b2WeldJoint*>(joint_);
  float stiffness = 0, damping = 0;
  // At frequency 0 both values stay 0, which Box2D treats as a rigid weld. Above 0 they are
  // derived from the two bodies' inertia, and stiffness grows with the square of the frequency: 4
  // Hz is four times as stiff as 2 Hz.
  if (frequency_ > 0)
    b2AngularStiffness(stiffness, damping, frequency_, std::max(dampingRatio_, 0.f), j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
  // Wakes both bodies, as a sleeping pair would not react to the new spring values.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

}  // namespace eng
