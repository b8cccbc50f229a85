#pragma once
// The record handed to collision callbacks. It is seen from the receiving side:
// `otherCollider` is the receiver's own collider, `collider` the one it touched.
#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Object;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
  Vec2 point;               // world position
  Vec2 normal;              // unit, points from the other collider towards the receiver's
  float separation = 0;     // negative when overlapping, world units
  float normalImpulse = 0;  // solver impulse of the last step, N·s
  float tangentImpulse = 0;
};

struct Collision2D {
  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // the receiver's collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body (null for a collider without one)
  Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body
  /// Velocity of the other body relative to the receiver's (other - own), world units per second.
  Vec2 relativeVelocity;
  /// Up to two points of one touching pair of shapes; none in exit records.
  int contactCount = 0;
  ContactPoint2D contacts[2];

  /// The other body's object if it has a body, else the other collider's object.
  Object* gameObject() const;
  Transform* transform() const;
  const ContactPoint2D& GetContact(int i) const { return contacts[i]; }
};

}  // namespace eng
