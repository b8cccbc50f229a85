/*
 * Drives a Box2D distance joint from the stored settings. Create builds it with a length and a
 * wide range but no stiffness, so the spring exerts no pull until Refresh has run. The setters
 * ignore non-finite values, raise negatives to zero and call Refresh; without a joint they only
 * store the value.
 */
#include "engine/physics/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

FT_REGISTER_COMPONENT(SpringJoint2D)

namespace {
constexpr float kFar = 1e5f;  // "no upper limit" that keeps the solver's arithmetic finite
}

void SpringJoint2D::Describe(TypeBuilder<SpringJoint2D>& t) {
  t.field("distance", &SpringJoint2D::distance_).unit("units").min(0);
  t.field("frequency", &SpringJoint2D::frequency_).unit("Hz").min(0);
  t.field("dampingRatio", &SpringJoint2D::dampingRatio_).min(0);
  t.field("autoConfigureDistance", &SpringJoint2D::autoDistance_);
}

void SpringJoint2D::setDistance(float d) {
  if (!std::isfinite(d)) return;
  distance_ = std::max(d, 0.f);
  Refresh();
}

void SpringJoint2D::setFrequency(float hz) {
  if (!std::isfinite(hz)) return;
  frequency_ = std::max(hz, 0.f);
  Refresh();
}

void SpringJoint2D::setDampingRatio(float r) {
  if (!std::isfinite(r)) return;
  dampingRatio_ = std::max(r, 0.f);
  Refresh();
}

float SpringJoint2D::currentLength() const {
  if (joint_) return static_cast<b2DistanceJoint*>(joint_)->GetCurrentLength();
  return (worldAnchor() - worldConnectedAnchor()).Length();
}

b2Joint* SpringJoint2D::Create(b2Body* own, b2Body* other) {
  b2DistanceJointDef d;
  Connect(d, own, other);
  // Overwrites the stored distance, so later calls to Refresh keep the measured length.
  if (autoDistance_) distance_ = (worldAnchor() - worldConnectedAnchor()).Length();
  d.length = std::max(distance_, b2_linearSlop);
  d.minLength = 0;
  d.maxLength = kFar;
  return world()->box2d().CreateJoint(&d);
}

void SpringJoint2D::Refresh() {
  if (!joint_) return;
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  float len = std::max(distance_, b2_linearSlop);
  j->SetLength(len);
  if (frequency_ > 0) {
    j->SetMinLength(0);
    j->SetMaxLength(kFar);
    float stiffness = 0, damping = 0;
    // Stiffness depends on the masses of both bodies as well as the frequency: mass 1 hung from a
    // static body at 1 Hz gives about 39.5 N/m. A later mass change needs another Refresh to keep
    // the same frequency.
    b2LinearStiffness(stiffness, damping, frequency_, std::max(dampingRatio_, 0.f), j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
  } else {
    j->SetMinLength(len);
    j->SetMaxLength(len);
    j->SetStiffness(0);
    j->SetDamping(0);
  }
  // Sleeping bodies are not solved, so without waking them a new length would have no visible
  // effect.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

}  // namespace eng
