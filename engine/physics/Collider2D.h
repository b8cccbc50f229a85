#pragma once
// Base of the 2D colliders. A collider becomes shapes of the nearest Rigidbody2D on its
// object or a parent object; without one it gets a static body of its own that follows
// its transform. Geometry is in the collider object's local space (scaled by it).
//
// Content fields (all colliders): isTrigger, offset [x, y], density (used with
// useAutoMass), sharedMaterial {"friction", "bounciness"}.
//
// Messages go, after each physics step, to the enabled components of the collider's
// object and of its body's object: OnCollisionEnter2D/Stay2D/Exit2D with a Collision2D
// for solid pairs, OnTriggerEnter2D/Stay2D/Exit2D with the other collider when either is
// a trigger. Stay comes every step after the enter step while the pair touches. A pair is
// one message however many shapes of the two colliders touch. Disabling, destroying or
// deactivating a collider (or its body) sends the exits at once; so does switching
// isTrigger, which starts the pair afresh on the next step.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

/// Axis-aligned box in world units.
struct ColliderBounds {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Maps collider-local points into the body frame (offset applied by the caller).
struct ShapeFrame {
  Vec2 origin, ex{1, 0}, ey{0, 1};
  Vec2 Map(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
  float RadiusScale() const { return std::max(ex.Length(), ey.Length()); }
  bool Near(const ShapeFrame& o) const;
  bool Mirrors() const { return Vec2::Cross(ex, ey) < 0; }
};

/// Shapes a collider hands to its body.
class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  virtual void Add(const b2Shape& shape) = 0;
};

class Collider2D : public Component {
  FT_COMPONENT(Collider2D, Component)
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);
  float density() const { return density_; }
  void setDensity(float d);
  PhysicsMaterial2D sharedMaterial() const { return material_; }
  void setSharedMaterial(PhysicsMaterial2D m);
  float friction() const { return material_.friction; }
  float bounciness() const { return material_.bounciness; }

  /// The body this collider belongs to, or null for one standing on its own.
  Rigidbody2D* attachedRigidbody() const;
  /// World bounds of its shapes (empty box at the object while it has none).
  ColliderBounds bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  bool IsTouching(const Collider2D& other) const;
  bool IsTouchingLayers(std::uint32_t mask = layers::kAll) const;
  /// The layer the filtering uses (its object's layer).
  int layer() const { return layer_; }
  /// True while it has shapes in the world.
  bool attached() const { return !fixtures_.empty(); }
  /// Switched on as far as the game can tell, and so is its body (see PhysicsWorld.h):
  /// its shapes may still be in Box2D until the next flush, but nothing reports them.
  bool inPlay() const;

  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  // ---- for the physics world ----
  /// Marks the collider as waiting for a rebuild; false when it already waits.
  bool MarkQueued();
  /// Rebuilds a waiting collider: attaches it, moves it to another body or reshapes it.
  void RebuildQueued();
  /// A collider on its own static body follows its transform, if that moved.
  void SyncStatic();
  /// Filters its shapes again (after a layer or ignore change) and wakes what they touch;
  /// `takeLayer` reads its object's layer first.
  void Refilter(bool takeLayer);
  /// Touching pairs naming this collider: the world's indices, kept here for it.
  std::vector<int>& pairSlots() { return pairs_; }
  /// The body it is attached to now (pending attachments not applied).
  Rigidbody2D* hostRigidbody() const { return rb_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Collider2D>& t);

 protected:
  /// Writes this collider's shapes through `frame` (collider-local to body frame).
  /// Report content mistakes with ShapeError and add nothing for them.
  virtual void BuildShapes(const ShapeFrame& frame, ShapeSink& out) const = 0;
  /// True when the shapes can be updated in place (same count and kinds).
  virtual bool ReshapeInPlace() const { return true; }
  /// Geometry changed: rebuild at the next sync.
  void GeometryChanged();
  void ShapeError(const std::string& field, const std::string& what) const;

 private:
  friend class Rigidbody2D;
  void Rebuild();
  void Attach(Rigidbody2D* rb);
  void Detach();
  void UpdateShapes();
  ShapeFrame ComputeFrame() const;
  b2Body* hostBody() const { return body_; }
  void PullStaticPose();

  bool isTrigger_ = false;
  Vec2 offset_;
  float density_ = 1;
  PhysicsMaterial2D material_;

  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* rb_ = nullptr;    // attached body, or null
  b2Body* body_ = nullptr;       // the body holding the fixtures
  b2Body* ownStatic_ = nullptr;  // own static body when there is no Rigidbody2D
  std::vector<b2Fixture*> fixtures_;
  std::vector<int> pairs_;  // touching pairs naming this collider (world's indices)
  ShapeFrame frame_;
  std::uint64_t stamp_ = ~0ull;
  int layer_ = 0;
  bool queued_ = false;  // in the world's rebuild list
  bool geometryDirty_ = false;
  mutable bool reported_ = false;  // one error per rebuild
};

}  // namespace eng
