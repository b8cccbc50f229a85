/*
 * Keeps a Box2D joint in step with a component whose bodies can move, disappear or return. Edits
 * that need a new joint only queue it through Changed; Rebuild later drops the old joint, checks
 * both bodies, then calls the subclass's Create and Refresh. LetGoOf and NeedsRebuildFor take the
 * news that a body is leaving or has changed. joint_ is null whenever nothing is built, so code
 * that reads it tests it first. The anchored class works out both anchor points from the
 * transforms.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

FT_REGISTER_COMPONENT(Joint2D)
FT_REGISTER_COMPONENT(AnchoredJoint2D)

namespace {
// Puts each parent's name in front while walking up, so "Arm" under "Robot" becomes "Robot/Arm".
std::string PathOf(const Object& o) {
  std::string p = o.name();
  for (const Object* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}
}  // namespace

void Joint2D::Describe(TypeBuilder<Joint2D>& t) {
  t.field("connectedBody", &Joint2D::connectedBody_);
  t.field("enableCollision", &Joint2D::enableCollision_);
}

Joint2D::~Joint2D() {
  // world_ is first set in OnEnable, so a joint that was never enabled has nothing to release or
  // unregister.
  if (!world_) return;
  Release();
  world_->RemoveJoint(this);
}

void Joint2D::OnEnable() {
  if (!world_) world_ = &PhysicsWorld::Get();
  world_->AddJoint(this);
  Changed();
}

void Joint2D::OnDisable() { Release(); }

Rigidbody2D* Joint2D::connectedBody() const { return connectedBody_.get(); }

void Joint2D::setConnectedBody(Rigidbody2D* body) {
  // get() gives null for a body destroyed meanwhile while raw() still holds its old pointer.
  // Setting null over such a stale reference therefore counts as a change and clears it.
  if (body == connectedBody_.get() && (body || !connectedBody_.raw())) return;
  connectedBody_ = Ref<Rigidbody2D>(body);
  Changed();
}

void Joint2D::setEnableCollision(bool on) {
  if (on == enableCollision_) return;
  enableCollision_ = on;
  Changed();
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

Vec2 Joint2D::reactionForce() const {
  if (!joint_) return {};
  b2Vec2 f = joint_->GetReactionForce(1.f / Time::fixedDeltaTime());
  return {f.x, f.y};
}

float Joint2D::reactionTorque() const { return joint_ ? joint_->GetReactionTorque(1.f / Time::fixedDeltaTime()) : 0.f; }

void Joint2D::Changed() {
  // Nothing is queued while disabled; OnEnable calls this again, so edits made in between are
  // picked up then.
  if (world_ && isActiveAndEnabled() && !destroyed()) world_->QueueJoint(this);
}

void Joint2D::Release() {
  if (!joint_) return;
  // Cleared before the destroy call, so the dying Box2D joint no longer points back at this
  // component.
  joint_->GetUserData().pointer = 0;
  world_->box2d().DestroyJoint(joint_);
  joint_ = nullptr;
}

bool Joint2D::LetGoOf(Rigidbody2D& rb, bool destroyed) {
  b2Body* body = rb.bodyIfAny();
  bool connected = connectedBody_.raw() == &rb;
  bool touches = connected || gameObject() == rb.gameObject();
  // A built joint can still hold a body that connectedBody_ no longer names, when the reference
  // was changed but the rebuild has not run yet. Box2D frees a body's joints along with it, which
  // would leave joint_ dangling.
  if (joint_ && body && (joint_->GetBodyA() == body || joint_->GetBodyB() == body)) touches = true;
  if (!touches) return false;
  // Must come before Release: the anchored override reads the last anchor position from the live
  // joint.
  if (destroyed && connected) ConnectedBodyLost(rb);
  Release();
  return true;
}

bool Joint2D::NeedsRebuildFor(Rigidbody2D& rb, bool rebuild) {
  if (connectedBody_.raw() != &rb && gameObject() != rb.gameObject()) return false;
  // Without a built joint there is nothing to refresh, so a rebuild is asked for even when only
  // settings changed.
  if (rebuild || !joint_) return true;
  Refresh();
  return false;
}

void Joint2D::Rebuild() {
  // Releasing first means that each early return below leaves the joint cleanly unbuilt.
  Release();
  if (destroyed() || !isActiveAndEnabled()) return;
  Rigidbody2D* own = GetComponent<Rigidbody2D>();
  if (!own) {
    if (!reported_)
      Log::Error(typeInfo().name + " on \"" + PathOf(object()) + "\" needs a Rigidbody2D on the same object");
    reported_ = true;
    return;
  }
  b2Body* ob = own->body();
  if (!ob) return;
  b2Body* other = world_->ground();
  if (connectedBody_.raw() && !connectedBody_) connectedBody_.reset();  // destroyed meanwhile
  if (Rigidbody2D* cb = connectedBody_.get()) {
    other = cb->body();
    if (!other || !cb->object().activeInHierarchy()) return;  // built once that body is active again
    // Box2D does not allow a joint between a body and itself. reported_ limits the message to one
    // until a later rebuild gets past these checks.
    if (other == ob) {
      if (!reported_)
        Log::Error(typeInfo().name + " on \"" + PathOf(object()) +
                   "\": field \"connectedBody\": cannot be its own body");
      reported_ = true;
      return;
    }
  }
  // A joint built from a broken pose would poison the solver.
  Vec3 p = transform().position();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(transform().rotation())) return;
  reported_ = false;
  joint_ = Create(ob, other);
  if (joint_) {
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    // Create sets up the geometry only; motor, limits and similar settings arrive here.
    Refresh();
  }
}

// ---- anchored ----

void AnchoredJoint2D::Describe(TypeBuilder<AnchoredJoint2D>& t) {
  t.field("anchor", &AnchoredJoint2D::anchor_);
  t.field("connectedAnchor", &AnchoredJoint2D::connectedAnchor_);
  t.field("autoConfigureConnectedAnchor", &AnchoredJoint2D::autoConnected_);
}

void AnchoredJoint2D::setAnchor(Vec2 a) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y)) return;
  anchor_ = a;
  Changed();
}

void AnchoredJoint2D::setConnectedAnchor(Vec2 a) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y)) return;
  connectedAnchor_ = a;
  // Left on, the next Anchors call would overwrite the point just given.
  autoConnected_ = false;
  Changed();
}

void AnchoredJoint2D::setAutoConfigureConnectedAnchor(bool on) {
  autoConnected_ = on;
  Changed();
}

Vec2 AnchoredJoint2D::worldAnchor() const { return transform().TransformPoint(Vec3(anchor_)).xy(); }

Vec2 AnchoredJoint2D::worldConnectedAnchor() const {
  if (joint_) {
    // Anchor A is the connected side, because Connect makes the other body A and our own body B.
    b2Vec2 a = joint_->GetAnchorA();
    return {a.x, a.y};
  }
  Rigidbody2D* cb = connectedBody();
  return cb ? cb->transform().TransformPoint(Vec3(connectedAnchor_)).xy() : connectedAnchor_;
}

void AnchoredJoint2D::Anchors(b2Body* own, b2Body* other, b2Vec2& localOwn, b2Vec2& localOther) {
  // Frames from the transforms: the bodies may not have caught up with code moves yet.
  Rigidbody2D* cb = connectedBody();
  Vec2 wa = worldAnchor();
  // The computed point is stored, so connectedAnchor() reports it after a build. It is in the
  // connected object's local space, or in world space without a connected body.
  if (autoConnected_) connectedAnchor_ = cb ? cb->transform().InverseTransformPoint(Vec3(wa)).xy() : wa;
  Vec2 wc = cb ? cb->transform().TransformPoint(Vec3(connectedAnchor_)).xy() : connectedAnchor_;
  // Undoes position and rotation only, since a Box2D body has no scale. For an object at (2, 0)
  // turned 90 degrees, world point (2, 1) becomes (1, 0). A null transform stands for the ground,
  // where world and local points are the same.
  auto local = [](const Transform* t, Vec2 w) {
    if (!t) return w;
    return (w - t->position().xy()).Rotated(-t->rotation());
  };
  Vec2 lo = local(&transform(), wa);
  Vec2 lc = local(cb ? &cb->transform() : nullptr, wc);
  auto finite = [](Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
  // A non-finite anchor falls back to the body's origin rather than reaching the solver.
  if (!finite(lo)) lo = {};
  if (!finite(lc)) lc = {};
  localOwn.Set(lo.x, lo.y);
  localOther.Set(lc.x, lc.y);
}

void AnchoredJoint2D::ConnectedBodyLost(Rigidbody2D& lost) {
  // Read before the reference is dropped: the conversion needs the joint or the body's transform,
  // and without a connected body connectedAnchor_ is taken as a world point.
  connectedAnchor_ = worldConnectedAnchor();
  DropConnectedBody();
}

float AnchoredJoint2D::ReferenceAngle() const {
  Rigidbody2D* cb = connectedBody();
  float a = (transform().rotation() - (cb ? cb->transform().rotation() : 0.f)) * kDeg2Rad;
  return std::isfinite(a) ? a : 0.f;
}

}  // namespace eng
