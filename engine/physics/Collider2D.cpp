/*
 * Keeps a collider's Box2D fixtures in step with its component state. Enabling it or changing its
 * geometry queues it with the physics world, which later calls back into the rebuild; that either
 * keeps the fixtures, reshapes them in place, or detaches and attaches them to the nearest
 * Rigidbody2D or to a static body of its own. Detaching ends the touching pairs and flushes exit
 * messages, whose handlers may destroy this collider, so callers that go on afterwards hold a Ref
 * and test it. Position queries sync transforms first, and touch queries read Box2D's contact
 * lists.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <memory>

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

FT_REGISTER_COMPONENT(Collider2D)

namespace {
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

bool Close(Vec2 a, Vec2 b) {
  // The tolerance grows with the first vector but never drops below 1e-5: for (100, 0) it is 0.001
  // on both axes.
  float tol = 1e-5f * std::max({1.f, std::fabs(a.x), std::fabs(a.y)});
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

std::string PathOf(const Object& o) {
  std::string p = o.name();
  for (const Object* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}

/// Collects shapes as copies, for building fixtures or reshaping them in place.
class ShapeList : public ShapeSink {
 public:
  // Builders pass shapes that live on their own stack, so each one is copied by its concrete type.
  // Unknown types are dropped.
  void Add(const b2Shape& s) override {
    switch (s.GetType()) {
      case b2Shape::e_circle:
        shapes.push_back(std::make_unique<b2CircleShape>(static_cast<const b2CircleShape&>(s)));
        break;
      case b2Shape::e_polygon:
        shapes.push_back(std::make_unique<b2PolygonShape>(static_cast<const b2PolygonShape&>(s)));
        break;
      case b2Shape::e_edge: shapes.push_back(std::make_unique<b2EdgeShape>(static_cast<const b2EdgeShape&>(s))); break;
      case b2Shape::e_chain: {
        auto& c = static_cast<const b2ChainShape&>(s);
        auto copy = std::make_unique<b2ChainShape>();
        // A chain owns its vertex array, so a plain copy would leave two owners of one allocation.
        // A loop survives this route because its stored vertices already repeat the first point at
        // the end.
        copy->CreateChain(c.m_vertices, c.m_count, c.m_prevVertex, c.m_nextVertex);
        shapes.push_back(std::move(copy));
        break;
      }
      default: break;
    }
  }
  std::vector<std::unique_ptr<b2Shape>> shapes;
};
}  // namespace

bool ShapeFrame::Near(const ShapeFrame& o) const {
  return Close(origin, o.origin) && Close(ex, o.ex) && Close(ey, o.ey);
}

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
  t.field("isTrigger", &Collider2D::isTrigger_);
  t.field("offset", &Collider2D::offset_);
  t.field("density", &Collider2D::density_).unit("kg/units²").min(0);
  t.field("sharedMaterial", &Collider2D::material_);
}

Collider2D::~Collider2D() {
  if (!world_) return;
  PhysicsWorld::Silence quiet(*world_);
  // Detaching still needs the world's pair records for this collider, so it comes before the world
  // forgets it.
  Detach();
  world_->ForgetCollider(this);
}

// Makes no shapes here: it queues the collider, and the rebuild finds the body and builds them.
void Collider2D::OnEnable() {
  if (!world_) world_ = &PhysicsWorld::Get();
  layer_ = object().layer();
  world_->QueueCollider(this);
}

void Collider2D::OnDisable() {
  // Shapes of a parked body stay on it: their pairs ended when it left the simulation.
  if (rb_ && rb_->parked_ && !object().activeInHierarchy() && !destroyed()) return;
  if (!world_) return;
  // Without fixtures there is nothing to keep for a quick return, so the body link is dropped at
  // once instead of at the next flush.
  if (destroyed() || fixtures_.empty()) {
    Detach();
    return;
  }
  // Out of play now; the shapes leave Box2D at the next flush, unless it is back by then.
  world_->Withdraw(*this);
  world_->QueueCollider(this);
  world_->FlushExits();
}

bool Collider2D::inPlay() const { return isActiveAndEnabled() && (!rb_ || rb_->inSimulation()); }

// A queued collider may be about to change bodies, so the queue is flushed before answering.
// hostRigidbody gives the current link without that.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (world_ && queued_) world_->Flush();
  return rb_;
}

void Collider2D::setIsTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  // A pair changes kind only by ending: the shapes start afresh.
  Ref<Collider2D> self(this);
  // With its fixtures gone, the queued rebuild has to attach again, and that is where the sensor
  // flag and density are chosen.
  if (!fixtures_.empty()) Detach();  // exit handlers may destroy this collider
  if (self && world_ && isActiveAndEnabled()) world_->QueueCollider(this);
}

void Collider2D::setOffset(Vec2 o) {
  offset_ = o;
  GeometryChanged();
}

// Non-finite values are ignored and negative ones become 0. A trigger's fixtures stay at density 0
// whatever is stored. Box2D does not recompute a body's mass when a fixture's density changes,
// hence the queued mass update.
void Collider2D::setDensity(float d) {
  if (!std::isfinite(d)) return;
  density_ = std::max(d, 0.f);
  for (b2Fixture* f : fixtures_) f->SetDensity(isTrigger_ ? 0 : density_);
  if (rb_) world_->QueueMass(rb_);
}

void Collider2D::setSharedMaterial(PhysicsMaterial2D m) {
  // One non-finite value rejects the whole material, so friction and bounciness change together or
  // not at all.
  if (!std::isfinite(m.friction) || !std::isfinite(m.bounciness)) return;
  m.friction = std::max(m.friction, 0.f);
  m.bounciness = std::max(m.bounciness, 0.f);
  material_ = m;
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
  // Touching pairs keep mixed values until they restart.
  if (body_)
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
    }
}

void Collider2D::GeometryChanged() {
  if (world_ && isActiveAndEnabled() && !destroyed()) {
    // The flag makes the rebuild reshape a collider that already sits on the right body; without
    // it the rebuild would return with the old fixtures.
    geometryDirty_ = true;
    world_->QueueCollider(this);
  }
}

void Collider2D::ShapeError(const std::string& field, const std::string& what) const {
  if (reported_) return;
  reported_ = true;
  Log::Error(typeInfo().name + " on \"" + PathOf(object()) + "\": field \"" + field + "\": " + what);
}

// Finds where the collider's local origin and axes land in the body frame. On the body's own
// object, position and rotation are already in the body, so scale alone remains; the same holds
// for an own static body.
ShapeFrame Collider2D::ComputeFrame() const {
  const Transform& t = transform();
  ShapeFrame f;
  if (!rb_ || rb_->gameObject() == gameObject()) {
    Vec3 s = t.lossyScale();
    f.ex = {s.x, 0};
    f.ey = {0, s.y};
    return f;
  }
  const Transform& bt = rb_->transform();
  Vec2 bp = bt.position().xy();
  float br = bt.rotation();
  // Undoes the body's position and rotation but not its scale, as a Box2D body has none. With the
  // body at (10, 0) turned 90 degrees, an unrotated child at (10, 2) gets origin (2, 0) and ex (0,
  // -1).
  auto toBody = [&](Vec3 w) { return (w.xy() - bp).Rotated(-br); };
  f.origin = toBody(t.TransformPoint({0, 0, 0}));
  f.ex = toBody(t.TransformPoint({1, 0, 0})) - f.origin;
  f.ey = toBody(t.TransformPoint({0, 1, 0})) - f.origin;
  return f;
}

bool Collider2D::MarkQueued() { return !std::exchange(queued_, true); }

void Collider2D::RebuildQueued() {
  // Cleared before the rebuild, so that a change made while it runs can queue the collider again.
  queued_ = false;
  Rebuild();
}

void Collider2D::SyncStatic() {
  // An unchanged transform stamp skips both the parent search and the pose comparison.
  if (transform().stamp() == stamp_) return;
  if (GetComponentInParent<Rigidbody2D>())
    world_->QueueCollider(this);  // a body came above it: it moves onto that body
  else
    PullStaticPose();
}

void Collider2D::Refilter(bool takeLayer) {
  if (takeLayer) layer_ = object().layer();
  for (b2Fixture* f : fixtures_) {
    f->Refilter();
    PhysicsWorld::WakeAround(f->GetBody(), f);
  }
}

// Brings the fixtures in line with the current state. A collider that is off is detached; one
// already on the right body is reshaped if dirty; any other is detached and attached afresh.
void Collider2D::Rebuild() {
  reported_ = false;
  if (destroyed() || !isActiveAndEnabled()) {
    Detach();
    return;
  }
  Rigidbody2D* rb = GetComponentInParent<Rigidbody2D>();
  if (rb) {
    rb->EnsureBody();
    // A Rigidbody2D that still has no body counts as absent, and the collider falls back to a
    // static body of its own.
    if (!rb->bodyIfAny()) rb = nullptr;
  }
  // The component and its b2Body must both match, because fixtures belong to the b2Body.
  bool hosted = rb ? (rb_ == rb && body_ == rb->bodyIfAny()) : (ownStatic_ != nullptr);
  if (hosted && !fixtures_.empty()) {
    if (geometryDirty_) UpdateShapes();
    geometryDirty_ = false;
    return;
  }
  Ref<Collider2D> self(this);
  Detach();
  if (!self) return;  // an exit handler destroyed it
  if (rb && !rb->bodyIfAny()) rb = nullptr;
  Attach(rb);
  geometryDirty_ = false;
}

// Expects a detached collider. Links it to the given body, or creates a static body at its
// transform when given null, then builds one fixture for each shape.
void Collider2D::Attach(Rigidbody2D* rb) {
  layer_ = object().layer();
  if (rb) {
    rb_ = rb;
    body_ = rb->bodyIfAny();
    rb->colliders_.push_back(this);
    if (rb->gameObject() != gameObject()) rb->childColliders_++;
  } else {
    const Transform& t = transform();
    Vec3 p = t.position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(t.rotation())) {
      ShapeError("position", "the transform is not a finite position or rotation");
      return;
    }
    b2BodyDef d;
    d.type = b2_staticBody;
    d.position.Set(p.x, p.y);
    d.angle = t.rotation() * kDeg2Rad;
    ownStatic_ = world_->box2d().CreateBody(&d);
    body_ = ownStatic_;
    world_->AddStatic(this);
  }
  stamp_ = transform().stamp();
  // Must follow the assignment of rb_, which ComputeFrame reads. The stored frame is what
  // PullStaticPose later compares against.
  frame_ = ComputeFrame();
  ShapeList list;
  BuildShapes(frame_, list);
  for (auto& s : list.shapes) {
    b2FixtureDef fd;
    fd.shape = s.get();
    // A trigger gets density 0, so it adds no mass to its body.
    fd.density = isTrigger_ ? 0 : std::max(density_, 0.f);
    fd.friction = std::max(material_.friction, 0.f);
    fd.restitution = std::max(material_.bounciness, 0.f);
    fd.isSensor = isTrigger_;
    // Leads from a Box2D contact back to this collider; the touch queries depend on it.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateFixture clones the shape, so the list can go out of scope afterwards.
    fixtures_.push_back(body_->CreateFixture(&fd));
  }
  if (rb_) world_->QueueMass(rb_);
}

// Removes every trace of the collider from its body. Pairs end first, while the fixtures still
// exist, and the links are cleared before any exit message goes out.
void Collider2D::Detach() {
  if (!body_) return;
  world_->EndPairsOf(*this);
  for (b2Fixture* f : fixtures_) {
    PhysicsWorld::WakeAround(body_, f);
    // Destroying a fixture can make Box2D report the end of a contact; a zero pointer keeps such a
    // report from naming this collider.
    f->GetUserData().pointer = 0;
    body_->DestroyFixture(f);
  }
  fixtures_.clear();
  if (rb_) {
    std::erase(rb_->colliders_, this);
    if (rb_->gameObject() != gameObject()) rb_->childColliders_--;
    world_->QueueMass(rb_);
  }
  rb_ = nullptr;
  body_ = nullptr;
  if (ownStatic_) {
    world_->RemoveStatic(this);
    world_->DestroyBody(ownStatic_);
    ownStatic_ = nullptr;
  }
  // Comes last because handlers run here and may destroy this collider: no member may be touched
  // after it.
  world_->FlushExits();
}

// Reshapes fixtures where they stand if the number and types of shapes are unchanged, which keeps
// the touching pairs alive. A box going from [1, 1] to [2, 1] stays one polygon; at [0, 1] it
// yields no shape, so 0 against 1 forces a detach and attach.
void Collider2D::UpdateShapes() {
  if (!body_) return;
  frame_ = ComputeFrame();
  ShapeList list;
  BuildShapes(frame_, list);
  bool inPlace = ReshapeInPlace() && list.shapes.size() == fixtures_.size();
  for (size_t i = 0; inPlace && i < fixtures_.size(); ++i) {
    auto type = fixtures_[i]->GetShape()->GetType();
    inPlace = type == list.shapes[i]->GetType() && type != b2Shape::e_chain;
  }
  if (!inPlace) {
    // Taken before Detach, which clears rb_ and may run handlers that destroy the body's
    // component.
    Ref<Rigidbody2D> rb(rb_);
    Ref<Collider2D> self(this);
    Detach();
    if (!self) return;  // an exit handler destroyed it
    Attach(rb && rb->bodyIfAny() ? rb.get() : nullptr);
    return;
  }
  for (size_t i = 0; i < fixtures_.size(); ++i) {
    b2Shape* dst = fixtures_[i]->GetShape();
    switch (dst->GetType()) {
      case b2Shape::e_circle: *static_cast<b2CircleShape*>(dst) = static_cast<b2CircleShape&>(*list.shapes[i]); break;
      case b2Shape::e_polygon:
        *static_cast<b2PolygonShape*>(dst) = static_cast<b2PolygonShape&>(*list.shapes[i]);
        break;
      case b2Shape::e_edge: *static_cast<b2EdgeShape*>(dst) = static_cast<b2EdgeShape&>(*list.shapes[i]); break;
      default: break;
    }
  }
  // Refresh the broad-phase boxes without moving the body.
  body_->SetTransform(body_->GetPosition(), body_->GetAngle());
  PhysicsWorld::WakeAround(body_);
  // A new shape means a new area, and so a new mass at the same density.
  if (rb_) world_->QueueMass(rb_);
}

void Collider2D::PullStaticPose() {
  const Transform& t = transform();
  Vec3 p = t.position();
  float a = t.rotation() * kDeg2Rad;
  // Stored before the check, so a non-finite pose is reported once for each change of the
  // transform and not at every sync.
  stamp_ = t.stamp();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(a)) {
    reported_ = false;
    ShapeError("position", "the transform is not a finite position or rotation; the collider stays where it was");
    return;
  }
  // Exact comparison works here because the body holds the very values set last time; an unmoved
  // body wakes nothing.
  if (ownStatic_->GetPosition().x != p.x || ownStatic_->GetPosition().y != p.y || ownStatic_->GetAngle() != a) {
    PhysicsWorld::WakeAround(ownStatic_);
    ownStatic_->SetTransform(b2Vec2(p.x, p.y), a);
  }
  // Moves and turns went into the body above, so the frame differs only when the scale has
  // changed.
  if (!ComputeFrame().Near(frame_)) UpdateShapes();
}

ColliderBounds Collider2D::bounds() const {
  if (world_) world_->SyncTransforms();
  ColliderBounds out;
  bool any = false;
  for (b2Fixture* f : fixtures_) {
    const b2Shape* s = f->GetShape();
    for (int i = 0; i < s->GetChildCount(); ++i) {
      b2AABB box;
      s->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
      // The first box is taken as it is, so the starting values of the result never count. Box2D
      // pads polygon boxes by its polygon radius, so a 1 by 1 box measures slightly more than 1.
      if (!any) {
        out.min = {box.lowerBound.x, box.lowerBound.y};
        out.max = {box.upperBound.x, box.upperBound.y};
        any = true;
      } else {
        out.min = {std::min(out.min.x, box.lowerBound.x), std::min(out.min.y, box.lowerBound.y)};
        out.max = {std::max(out.max.x, box.upperBound.x), std::max(out.max.y, box.upperBound.y)};
      }
    }
  }
  if (!any) out.min = out.max = transform().position().xy();
  return out;
}

// Edge and chain shapes have no inside, so Box2D's point test is false for them everywhere.
bool Collider2D::OverlapPoint(Vec2 p) const {
  if (world_) world_->SyncTransforms();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  if (!inPlay() || !other.inPlay()) return false;
  for (b2Fixture* f : fixtures_)
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact* k = e->contact;
      if (!k->IsTouching()) continue;
      // The contact list covers the whole body, including sibling colliders. A contact with this
      // fixture on neither side gives null and is passed over.
      b2Fixture* o = k->GetFixtureA() == f ? k->GetFixtureB() : (k->GetFixtureB() == f ? k->GetFixtureA() : nullptr);
      if (o && reinterpret_cast<Collider2D*>(o->GetUserData().pointer) == &other) return true;
    }
  return false;
}

bool Collider2D::IsTouchingLayers(std::uint32_t mask) const {
  if (!inPlay()) return false;
  for (b2Fixture* f : fixtures_)
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact* k = e->contact;
      if (!k->IsTouching()) continue;
      b2Fixture* o = k->GetFixtureA() == f ? k->GetFixtureB() : (k->GetFixtureB() == f ? k->GetFixtureA() : nullptr);
      auto* c = o ? reinterpret_cast<Collider2D*>(o->GetUserData().pointer) : nullptr;
      // Masking with 31 keeps the shift within 32 bits. Mask 6 (binary 110) accepts layers 1 and
      // 2: 6 >> 2 is 1, whose low bit is set.
      if (c && c->inPlay() && ((mask >> (c->layer_ & 31)) & 1u)) return true;
    }
  return false;
}

void PhysicsMaterial2D::Describe(StructBuilder<PhysicsMaterial2D>& b) {
  b.field("friction", &PhysicsMaterial2D::friction).min(0);
  b.field("bounciness", &PhysicsMaterial2D::bounciness).min(0);
}

}  // namespace eng
