/*
 * Passes game code's calls on to the single PhysicsWorld and shapes the answers; no state is kept
 * here. Each query syncs transforms, then lets the world fill a vector, with the last argument
 * telling it whether the first hit is enough. Single-result queries return the front entry, or
 * null or an empty hit when the vector is empty. Collision2D and RaycastHit2D find their object
 * through the rigid body first and fall back to the collider.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

namespace {
PhysicsWorld& W() { return PhysicsWorld::Get(); }
}  // namespace

Object* Collision2D::gameObject() const {
  // When a collider sits on a different object from its body, the body's object is the one
  // reported.
  if (rigidbody) return rigidbody->gameObject();
  return collider ? collider->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
  Object* o = gameObject();
  return o ? &o->transform() : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit2D::transform() const {
  if (!collider) return nullptr;
  if (Rigidbody2D* rb = collider->attachedRigidbody()) return &rb->transform();
  // A collider without a body still has a transform of its own to give.
  return &collider->transform();
}

Vec2 Physics2D::gravity() { return W().settings().gravity; }
void Physics2D::setGravity(Vec2 g) { W().setGravity(g); }
int Physics2D::velocityIterations() { return W().settings().velocityIterations; }
// The world sets both counts in one call, so the other one is read back and passed along
// unchanged.
void Physics2D::setVelocityIterations(int n) { W().setIterations(n, W().settings().positionIterations); }
int Physics2D::positionIterations() { return W().settings().positionIterations; }
void Physics2D::setPositionIterations(int n) { W().setIterations(W().settings().velocityIterations, n); }
bool Physics2D::queriesHitTriggers() { return W().settings().queriesHitTriggers; }
void Physics2D::setQueriesHitTriggers(bool on) { W().setQueriesHitTriggers(on); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { W().IgnoreLayerCollision(a, b, ignore); }
// The settings store which layers collide, while this asks which are ignored, hence the negation.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !W().settings().Collide(a, b); }
void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) { W().IgnoreCollision(a, b, ignore); }
bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) { return W().GetIgnoreCollision(a, b); }

std::string Physics2D::LayerToName(int layer) {
  // The range check keeps the index inside the 32 names, so the -1 that NameToLayer gives for an
  // unknown name yields an empty string.
  return layer >= 0 && layer < 32 ? W().settings().layerNames[layer] : std::string();
}

int Physics2D::NameToLayer(const std::string& name) { return W().settings().LayerOf(name); }

std::uint32_t Physics2D::GetMask(const std::vector<std::string>& names) {
  // With the default names, "Default" (layer 0) and "Ignore Raycast" (layer 2) give 1 | 4 = 5. An
  // empty list, or one with only unknown names, gives 0. The shift uses 1u because layer 31 would
  // overflow a signed int.
  std::uint32_t m = 0;
  for (auto& n : names)
    if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
  return m;
}

void Physics2D::SyncTransforms() { W().SyncTransforms(); }

Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t mask) {
  W().SyncTransforms();
  std::vector<Collider2D*> out;
  W().OverlapPoint(point, mask, out, true);
  return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, std::uint32_t mask) {
  W().SyncTransforms();
  std::vector<Collider2D*> out;
  W().OverlapPoint(point, mask, out, false);
  return out;
}

namespace {
std::vector<Collider2D*> Circle(Vec2 c, float r, std::uint32_t mask, bool first) {
  W().SyncTransforms();
  std::vector<Collider2D*> out;
  // Written as !(r > 0) so that NaN is refused as well; r <= 0 is false for NaN and would let it
  // through. Bad input gives an empty list, not an error.
  if (!(r > 0) || !std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y)) return out;
  b2CircleShape s;
  s.m_radius = r;
  b2Transform xf;
  xf.Set(b2Vec2(c.x, c.y), 0);
  W().OverlapShape(s, xf, mask, out, first);
  return out;
}
}  // namespace

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, std::uint32_t mask) {
  auto out = Circle(center, radius, mask, true);
  return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, std::uint32_t mask) {
  return Circle(center, radius, mask, false);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, std::uint32_t mask) {
  W().SyncTransforms();
  std::vector<Collider2D*> out;
  // Zero, negative or non-finite sizes never reach Box2D, whose polygon needs a real area. The
  // caller gets null, the same as for no hit.
  if (!(size.x > 0 && size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(angle) ||
      !std::isfinite(center.x) || !std::isfinite(center.y))
    return nullptr;
  b2PolygonShape s;
  // SetAsBox takes half extents: a size of 4 by 2 is passed as 2 and 1.
  s.SetAsBox(size.x * 0.5f, size.y * 0.5f);
  b2Transform xf;
  xf.Set(b2Vec2(center.x, center.y), angle * kDeg2Rad);
  W().OverlapShape(s, xf, mask, out, true);
  return out.empty() ? nullptr : out.front();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
  W().SyncTransforms();
  std::vector<RaycastHit2D> out;
  W().Raycast(origin, direction, distance, mask, out, true);
  // The empty hit has a null collider and so tests false.
  return out.empty() ? RaycastHit2D{} : out.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
  W().SyncTransforms();
  std::vector<RaycastHit2D> out;
  W().Raycast(origin, direction, distance, mask, out, false);
  return out;
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, std::uint32_t mask) {
  // Split into a unit direction and a length for Raycast: from (1, 1) to (4, 5) d is (3, 4), the
  // length 5 and the direction (0.6, 0.8).
  Vec2 d = end - start;
  float len = d.Length();
  // Equal end points have no direction, and dividing by the length would give NaN, so this becomes
  // a point test. Normal, distance and fraction keep their defaults, and point is filled in even
  // on a miss, so callers should test the hit itself.
  if (len <= 0) {
    auto* c = OverlapPoint(start, mask);
    RaycastHit2D h;
    h.collider = c;
    h.point = start;
    return h;
  }
  return Raycast(start, d / len, len, mask);
}
}  // namespace eng
