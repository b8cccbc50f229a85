#pragma once
// A simulated body. Colliders on its object and on child objects (down to the next
// Rigidbody2D) become its shapes. Its object's transform and the body stay in sync:
// moving the transform in code teleports the body before the next step (velocity kept);
// each step writes the body's pose back to the object.
//
// Units: world units, seconds, degrees; velocity in units/s, angular velocity in
// degrees/s; forces in N, torques in N·m, impulses in N·s. The centre of mass is a point
// in the body's own frame (object position and rotation, not scaled).
//
// Content fields: bodyType ("Dynamic", "Kinematic", "Static"), simulated, useAutoMass,
// mass, drag, angularDrag, gravityScale, constraints ("None", "FreezePositionX",
// "FreezePositionY", "FreezePosition", "FreezeRotation", "FreezeAll" or the flag sum),
// sleepMode ("NeverSleep", "StartAwake", "StartAsleep"), collisionDetectionMode
// ("Discrete", "Continuous"), interpolation ("None", "Interpolate").
//
// Interpolation: physics steps at its fixed rate, frames come at their own; with
// "Interpolate" each frame shows the object where the body's velocity carries it in the
// time the frame is past the last step (the body's own pose at step boundaries), so it
// moves every frame. Only the object's transform shows it: position(), velocity() and
// the simulation are the body's. Code moving the transform moves the body by as much.
//
// With useAutoMass off (the default) the body has `mass` and an inertia that follows the
// shape of its solid colliders; triggers add no mass. A body without solid colliders gets
// the inertia of a unit square of that mass.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Joint;

namespace eng {

class Collider2D;
class PhysicsWorld;

/// The world frame of one parent transform, worked out once for all the bodies below it
/// that write their poses back in a row (droplets under one spray).
class ParentFrame {
 public:
  /// Takes `parent`'s frame unless it already holds it unchanged.
  void Take(const Transform& parent);
  Vec2 ToLocal(Vec2 world) const;
  float rotation() const { return rotation_; }

 private:
  const Transform* parent_ = nullptr;
  std::uint64_t stamp_ = 0;
  Vec2 position_;
  Vec2 scale_{1, 1};
  float rotation_ = 0, cos_ = 1, sin_ = 0;
};

class Rigidbody2D : public Component {
  FT_COMPONENT(Rigidbody2D, Component)
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void setBodyType(RigidbodyType2D t);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void setIsKinematic(bool k) { setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  /// A body that is not simulated keeps its colliders but takes part in nothing.
  bool simulated() const { return simulated_; }
  void setSimulated(bool on);

  // Pose (world)
  Vec2 position() const;
  /// Degrees.
  float rotation() const;
  /// Teleports the body (and its object) now.
  void setPosition(Vec2 p);
  void setRotation(float degrees);
  /// Moves to `p` during the next step with the velocity that gets it there, carrying what
  /// rests on it (kinematic carriers). The body's own velocity is restored after the step.
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);

  // Motion
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  Vec2 GetPointVelocity(Vec2 worldPoint) const;

  // Mass
  float mass() const;
  void setMass(float m);
  bool useAutoMass() const { return useAutoMass_; }
  void setUseAutoMass(bool on);
  /// Local centre of mass (body frame).
  Vec2 centerOfMass() const;
  void setCenterOfMass(Vec2 local);
  /// Back to the centre of the colliders.
  void ResetCenterOfMass();
  Vec2 worldCenterOfMass() const;
  /// Rotational inertia about the centre of mass, kg·units².
  float inertia() const;
  void setInertia(float i);

  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float g);
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints2D c);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
  void setFreezeRotation(bool on);
  RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
  void setSleepMode(RigidbodySleepMode2D m);
  CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
  void setCollisionDetectionMode(CollisionDetectionMode2D m);
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  void setInterpolation(RigidbodyInterpolation2D i);

  // Forces
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Sleep
  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void Sleep();
  void WakeUp();

  /// Points between world space and the body frame.
  Vec2 GetPoint(Vec2 worldPoint) const;
  Vec2 GetRelativePoint(Vec2 localPoint) const;

  bool IsTouching(const Collider2D& other) const;
  bool IsTouchingLayers(std::uint32_t mask = layers::kAll) const;
  /// Colliders attached to this body.
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  /// The Box2D body (null while the object is inactive). For engine code.
  b2Body* body();
  b2Body* bodyIfAny() const { return body_; }
  /// Takes part in the simulation as the game last asked (active, enabled, simulated);
  /// Box2D's body follows at the world's next flush.
  bool inSimulation() const { return body_ && inSimulation_; }

  // ---- for the physics world ----
  /// Marks a switch on or off as waiting; false when one already waits.
  bool MarkSwitchQueued();
  /// Switches the Box2D body on or off as last asked (nothing when it already is).
  void ApplyQueuedSwitch();
  /// Marks the mass as waiting to be worked out again; false when it already waits.
  bool MarkMassQueued();
  void ApplyQueuedMass();
  /// Before a step: a transform moved by code teleports the body; child colliders moved
  /// against the body are reshaped.
  void SyncWithTransform();
  /// Works out the depth below the root and whether a body sits above this one.
  void UpdateNesting();
  int depth() const { return depth_; }
  bool nested() const { return hasBodyAncestor_; }
  /// A queued MovePosition/MoveRotation becomes this step's velocity, the body's own kept aside.
  void BeginMove(float dt);
  /// After the step the velocity kept aside comes back; false once nothing is left to do.
  bool EndMove();
  /// Notes the pose before the step of a body carried by the one above it.
  void MarkStepStart();
  /// After the step: the body's pose goes to its object (`frames` keeps its parent's frame).
  void WriteBack(ParentFrame& frames);
  /// Before any body shows itself ahead: notes whether code moved this one since the step.
  void NoteMovesSinceStep();
  /// Moved by code: the bodies above do not show themselves ahead (they would carry it off).
  void HoldBodiesAboveIfMoved();
  /// After the frame's steps, an interpolated body shows its object `ahead` seconds on.
  void ShowAhead(float ahead, ParentFrame& frames);
  /// A body below one that showed itself ahead keeps its place on it (no pull next step).
  void KeepOnParent();
  /// Before the frame's steps: the object goes back to the body's pose, so that the steps'
  /// callbacks read where the body is (unless code moved it: then the move stands).
  void ReturnToBody(ParentFrame& frames);
  bool ShowsAhead() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<Rigidbody2D>& t);

 private:
  friend class Collider2D;
  void EnsureBody();
  void DestroyBody();
  void Park();
  void Unpark();
  void ApplyMass();
  void ApplyConstraints();
  void DropConstraintJoints();
  void PullFromTransform();
  void WritePose(ParentFrame& frames);
  void WritePoseAt(Vec2 p, float degrees, ParentFrame& frames);
  void SyncChildColliders();
  /// Kinematic or static under another body: follows it (see WriteCarriedPose).
  bool carried() const;
  void WriteCarriedPose();
  void ApplyType();
  void SetBodyEnabled(bool on);

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  bool useAutoMass_ = false;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
  CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
  bool shown_ = false;  // the object shows a pose ahead of the body (ShowAhead)
  bool movedSinceStep_ = false;
  Vec2 shownPos_;
  float shownAngle_ = 0;  // radians

  bool customCenter_ = false;
  Vec2 center_;
  bool customInertia_ = false;
  float inertia_ = 0;
  Vec2 pendingVelocity_;
  float pendingAngular_ = 0;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  b2Joint* lockX_ = nullptr;  // position constraints are joints to the ground
  b2Joint* lockY_ = nullptr;
  std::vector<Collider2D*> colliders_;
  int childColliders_ = 0;       // attached colliders on other objects
  std::uint64_t stamp_ = ~0ull;  // transform stamp last synced
  int depth_ = 0;
  bool hasBodyAncestor_ = false;
  Vec2 stepStart_;  // pose before the step, for bodies carried by a parent body
  float stepStartAngle_ = 0;
  bool registered_ = false;
  bool parked_ = false;  // inactive object: body kept, out of the simulation
  bool inSimulation_ = true;
  bool switchQueued_ = false;
  bool massDirty_ = false;
  // MovePosition / MoveRotation for the next step
  bool moving_ = false, movePos_ = false, moveRot_ = false;
  Vec2 moveTarget_;
  float moveAngle_ = 0;
  Vec2 savedVelocity_;
  float savedAngular_ = 0;
  bool restoreVelocity_ = false;
};

}  // namespace eng
