#pragma once
// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties that body
// to `connectedBody`, or to the world when there is none. Changing the connected body,
// the anchors or the bodies themselves rebuilds the joint before the next step; a joint
// whose connected body is destroyed stays anchored to the world where that body was.
//
// Content fields: connectedBody {"ref": "Path"} or null, enableCollision (the two bodies
// collide with each other; off by default). Anchored joints add anchor [x, y] (in the
// joint object's local space), connectedAnchor [x, y] (in the connected object's local
// space, or a world point without a connected body) and autoConfigureConnectedAnchor
// (put the connected anchor where the anchor is when the joint is built).
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Joint;
struct b2Vec2;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
  FT_COMPONENT(Joint2D, Component)
 public:
  ~Joint2D() override;

  Rigidbody2D* connectedBody() const;
  /// Null anchors the joint to the world.
  void setConnectedBody(Rigidbody2D* body);
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);
  /// The Rigidbody2D on the joint's object.
  Rigidbody2D* attachedRigidbody() const;
  /// Force and torque the joint applied in the last step (N, N·m).
  Vec2 reactionForce() const;
  float reactionTorque() const;
  /// The Box2D joint, null while not built. For engine code.
  b2Joint* joint() const { return joint_; }

  // ---- for the physics world ----
  /// Builds the Box2D joint afresh (the world calls it for joints it queued).
  void Rebuild();
  /// `rb`'s Box2D body is about to go: a joint tied to it lets go (keeping a destroyed
  /// connected body's anchor as a world point). True when it did and needs building again.
  bool LetGoOf(Rigidbody2D& rb, bool destroyed);
  /// `rb` came back or changed: true when this joint must be built again; a built joint
  /// that only needs its settings refreshed gets them now.
  bool NeedsRebuildFor(Rigidbody2D& rb, bool rebuild);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Joint2D>& t);

 protected:
  /// Creates the Box2D joint between `own` (body B) and `other` (body A, possibly the ground).
  virtual b2Joint* Create(b2Body* own, b2Body* other) = 0;
  /// Settings that need no rebuild (motor, limits, lengths, stiffness).
  virtual void Refresh() {}
  /// Called when a connected body goes away: keep its anchor as a world point.
  virtual void ConnectedBodyLost(Rigidbody2D& lost) {}
  /// Rebuild at the next sync.
  void Changed();
  PhysicsWorld* world() const { return world_; }
  void DropConnectedBody() { connectedBody_.reset(); }
  b2Joint* joint_ = nullptr;

 private:
  void Release();

  Ref<Rigidbody2D> connectedBody_;
  bool enableCollision_ = false;
  PhysicsWorld* world_ = nullptr;
  mutable bool reported_ = false;
};

class AnchoredJoint2D : public Joint2D {
  FT_COMPONENT(AnchoredJoint2D, Joint2D)
 public:
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 a);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 a);
  bool autoConfigureConnectedAnchor() const { return autoConnected_; }
  void setAutoConfigureConnectedAnchor(bool on);

  /// World position of the anchor / of the connected anchor.
  Vec2 worldAnchor() const;
  Vec2 worldConnectedAnchor() const;

  static void Describe(TypeBuilder<AnchoredJoint2D>& t);

 protected:
  /// Fills body-local anchors for Create (configures the connected anchor first if asked).
  void Anchors(b2Body* own, b2Body* other, b2Vec2& localOwn, b2Vec2& localOther);
  /// What every joint definition of ours shares: the connected body (or the world's
  /// ground) is A, our own body B, both anchors, and whether the two collide.
  template <class Def>
  void Connect(Def& d, b2Body* own, b2Body* other) {
    d.bodyA = other;
    d.bodyB = own;
    Anchors(own, other, d.localAnchorB, d.localAnchorA);
    d.collideConnected = enableCollision();
  }
  /// This body's rotation relative to the connected body (or the world), radians; 0 if not finite.
  float ReferenceAngle() const;
  void ConnectedBodyLost(Rigidbody2D& lost) override;

  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConnected_ = true;
};

}  // namespace eng
