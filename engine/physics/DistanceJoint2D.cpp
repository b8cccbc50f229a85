/*
 * Ties two anchors together with a Box2D distance joint. Creation connects the bodies and settles
 * the length, measuring it first if asked to; the setters store their value and refresh a live
 * joint, or stop there when none exists.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

FT_REGISTER_COMPONENT(DistanceJoint2D)

void DistanceJoint2D::Describe(TypeBuilder<DistanceJoint2D>& t) {
  t.field("distance", &DistanceJoint2D::distance_).unit("units").min(0);
  t.field("maxDistanceOnly", &DistanceJoint2D::maxOnly_);
  t.field("autoConfigureDistance", &DistanceJoint2D::autoDistance_);
}

void DistanceJoint2D::setDistance(float d) {
  if (!std::isfinite(d)) return;
  distance_ = std::max(d, 0.f);
  Refresh();
}

void DistanceJoint2D::setMaxDistanceOnly(bool on) {
  maxOnly_ = on;
  Refresh();
}

b2Joint* DistanceJoint2D::Create(b2Body* own, b2Body* other) {
  b2DistanceJointDef d;
  Connect(d, own, other);
  // The measured length replaces the stored one: anchors 3 units apart make distance() return 3
  // from then on.
  if (autoDistance_) distance_ = (worldAnchor() - worldConnectedAnchor()).Length();
  // A distance of 0 is raised to b2_linearSlop, so the joint never gets a zero length.
  d.length = std::max(distance_, b2_linearSlop);
  d.minLength = d.maxLength = d.length;
  return world()->box2d().CreateJoint(&d);
}

void DistanceJoint2D::Refresh() {
  if (!joint_) return;
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  float len = std::max(distance_, b2_linearSlop);
  j->SetLength(len);
  j->SetMaxLength(len);
  j->SetMinLength(maxOnly_ ? 0.f : len);
  j->SetStiffness(0);
  j->SetDamping(0);
  // Box2D does not solve sleeping bodies, so both are woken to respond to the new settings.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

}  // namespace eng
