/*
 * Ties a scene object to a Box2D body: the body is created on enabling, parked while the object is
 * inactive and destroyed with the component. Setters store their value and, where a body exists,
 * pass it on at once or queue work for the world's flush. Transform stamps tell which side moved:
 * one that differs from stamp_ means the object was moved and the body follows, while writing a
 * pose back takes the stamp again. Poses shown ahead of the body are remembered, so that moves
 * made on top of them can be measured.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <string>

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

// Constraints are flags: content names one, or gives their sum as a number, as
// "FreezePositionX|FreezeRotation", or as a list of names or numbers.
template <>
struct FieldCodec<RigidbodyConstraints2D> {
  static void Read(const Json& j, RigidbodyConstraints2D& out, ReadContext& ctx) {
    int flags = 0;
    if (j.is_array()) {
      for (const Json& item : j) flags |= Flags(item, ctx);
    } else if (j.is_string()) {
      std::string s = j.get<std::string>();
      // The test is <= so that a trailing bar, as in "FreezePositionX|", still yields an empty
      // last part, which Flags then rejects instead of it passing unnoticed.
      for (size_t start = 0; start <= s.size();) {
        size_t bar = std::min(s.find('|', start), s.size());
        flags |= Flags(Json(Trim(s.substr(start, bar - start))), ctx);
        start = bar + 1;
      }
    } else {
      flags = Flags(j, ctx);
    }
    out = RigidbodyConstraints2D(flags);
  }

 private:
  static int Flags(const Json& j, ReadContext& ctx) {
    constexpr int kAll = int(RigidbodyConstraints2D::FreezeAll);
    // The range is checked as long long, before the cast, so a huge number cannot wrap round into
    // 0 to 7.
    if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() <= kAll) return int(j.get<long long>());
    if (j.is_string())
      for (auto& e : EnumTraits<RigidbodyConstraints2D>::Entries())
        if (j.get<std::string>() == e.name) return e.value;
    std::string names;
    for (auto& e : EnumTraits<RigidbodyConstraints2D>::Entries())
      names += (names.empty() ? "" : ", ") + std::string(e.name);
    ctx.Fail("expected one of " + names + ", a sum of them from 0 to 7, names joined by \"|\" or a list of them, got " +
             Excerpt(j));
  }
  static std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  }
};

FT_REGISTER_COMPONENT(Rigidbody2D)

namespace {
b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
  t.field("bodyType", &Rigidbody2D::bodyType_);
  t.field("simulated", &Rigidbody2D::simulated_);
  t.field("useAutoMass", &Rigidbody2D::useAutoMass_);
  t.field("mass", &Rigidbody2D::mass_).unit("kg").min(1e-4);
  t.field("drag", &Rigidbody2D::drag_).unit("1/s").min(0);
  t.field("angularDrag", &Rigidbody2D::angularDrag_).unit("1/s").min(0);
  t.field("gravityScale", &Rigidbody2D::gravityScale_);
  t.field("constraints", &Rigidbody2D::constraints_);
  t.field("sleepMode", &Rigidbody2D::sleepMode_);
  t.field("collisionDetectionMode", &Rigidbody2D::detection_);
  t.field("interpolation", &Rigidbody2D::interpolation_);
  t.method("WakeUp", &Rigidbody2D::WakeUp);
  t.method("Sleep", &Rigidbody2D::Sleep);
}

// Silenced, so detaching colliders sends no exit messages during teardown. If OnDestroy ran
// before, the body and the registration are already gone and just the joints are told again.
Rigidbody2D::~Rigidbody2D() {
  if (!world_) return;
  PhysicsWorld::Silence quiet(*world_);
  DestroyBody();
  if (registered_ || switchQueued_) world_->RemoveBody(this);
  world_->BodyGoing(*this, false);  // the scene is being torn down: no anchors to keep
}

void Rigidbody2D::Awake() { world_ = &PhysicsWorld::Get(); }

// Handles three cases: a kept body coming back from deactivation is unparked, a component that was
// merely disabled has its body switched on again, and without a body one is created and the
// colliders below are gathered. Registration happens once and outlasts disabling.
void Rigidbody2D::OnEnable() {
  if (!world_) world_ = &PhysicsWorld::Get();
  if (!registered_) {
    world_->AddBody(this);
    registered_ = true;
  }
  if (body_) {
    if (parked_) Unpark();
    SetBodyEnabled(simulated_ && enabled());
    return;
  }
  EnsureBody();
  // Colliders below (down to the next body) move onto this body.
  for (Collider2D* c : object().GetComponentsInChildren<Collider2D>()) world_->QueueCollider(c);
  world_->BodyChanged(*this, true);
}

void Rigidbody2D::OnDisable() {
  // A disabled component on an active object keeps its body, out of the simulation.
  if (!enabled() && object().activeInHierarchy()) {
    SetBodyEnabled(false);
    return;
  }
  if (!destroyed()) {
    Park();
    return;
  }
  DestroyBody();
}

void Rigidbody2D::Park() {
  // A deactivated object keeps its body and shapes out of the simulation: pooled objects
  // come back without Box2D rebuilding them. Joints let go as if the body had gone.
  if (!body_) return;
  shown_ = false;
  // Switching off sends exit messages, and a handler may destroy this component or its body; the
  // mark is set only if both are still there.
  Ref<Rigidbody2D> self(this);
  world_->BodyGoing(*this, false);
  SetBodyEnabled(false);
  if (self && body_) parked_ = true;
}

void Rigidbody2D::Unpark() {
  parked_ = false;
  // Shapes switched off or moved away while the object was inactive leave this body first.
  std::vector<Ref<Collider2D>> leaving;
  for (Collider2D* c : colliders_)
    if (!c->isActiveAndEnabled()) leaving.emplace_back(c);
  for (auto& c : leaving)
    if (c) c->Detach();
  // The handlers run by Detach may have destroyed the body.
  if (!body_) return;
  // The object may have moved while parked; the body catches up before the joints are rebuilt
  // against its pose.
  if (transform().stamp() != stamp_) PullFromTransform();
  body_->SetAwake(sleepMode_ != RigidbodySleepMode2D::StartAsleep);
  world_->BodyChanged(*this, true);
}

void Rigidbody2D::OnDestroy() {
  if (!world_) return;
  DestroyBody();
  if (registered_ || switchQueued_) world_->RemoveBody(this);
  registered_ = false;
  switchQueued_ = false;
  // DestroyBody may have told the joints already, but that was about the Box2D body; this call
  // tells them that the component itself goes away.
  world_->BodyGoing(*this, true);
}

namespace {
bool FinitePose(const Transform& t, Vec3 p, float degrees, const char* what) {
  // A NaN or infinite pose would spread from the body into its contacts and joints, so callers
  // leave the body alone when this returns false. The log names the object by its path from the
  // root, such as "Root/Arm/Hand".
  if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(degrees)) return true;
  std::string path = t.object().name();
  for (const Object* q = t.object().parent(); q; q = q->parent()) path = q->name() + "/" + path;
  Log::Error(std::string(what) + " on \"" + path +
             "\": the transform is not a finite position or rotation; "
             "the body stays where it was");
  return false;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

// A transform that is not finite leaves body_ null; body() tries again on its next call.
void Rigidbody2D::EnsureBody() {
  if (body_ || !world_ || destroyed() || !object().activeInHierarchy()) return;
  Transform& t = transform();
  Vec3 p = t.position();
  if (!FinitePose(t, p, t.rotation(), "Rigidbody2D")) return;
  b2BodyDef d;
  d.type = ToBox2D(bodyType_);
  d.position.Set(p.x, p.y);
  d.angle = t.rotation() * kDeg2Rad;
  // Velocities set before the body existed, or kept by DestroyBody from an earlier one, start it
  // off. The pending angular velocity is in degrees per second.
  d.linearVelocity = B(pendingVelocity_);
  d.angularVelocity = pendingAngular_ * kDeg2Rad;
  d.linearDamping = std::max(drag_, 0.f);
  d.angularDamping = std::max(angularDrag_, 0.f);
  d.gravityScale = gravityScale_;
  d.fixedRotation = freezeRotation();
  d.bullet = detection_ == CollisionDetectionMode2D::Continuous;
  d.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
  d.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
  // inSimulation_ is what was asked for, IsEnabled() what Box2D has. They start equal and may
  // differ later until ApplyQueuedSwitch runs.
  d.enabled = inSimulation_ = simulated_ && enabled();
  d.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->box2d().CreateBody(&d);
  stamp_ = t.stamp();
  world_->BodiesChanged();
  // Queued rather than applied, because the colliders attach later and their shapes decide the
  // mass.
  world_->QueueMass(this);
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  parked_ = false;
  // Box2D deletes a body's joints along with it, so the joint components and the locks here must
  // let go first or they would hold dangling pointers.
  world_->BodyGoing(*this, false);
  DropConstraintJoints();
  // Each detach may run exit handlers that destroy other colliders (they leave the list)
  // or this body itself (its destructor then finishes the job).
  Ref<Rigidbody2D> self(this);
  // The check on self in the loop is meant for a component that was alive on entry; in its own
  // destruction an empty reference says nothing new.
  bool tearingDown = destroyed();
  while (!colliders_.empty()) {
    Collider2D* c = colliders_.back();
    Ref<Collider2D> alive(c);
    c->Detach();
    if (!tearingDown && !self) return;
    // The collider may live on after this body, so it goes back in the queue to be attached again.
    if (alive) world_->QueueCollider(c);
    if (!colliders_.empty() && colliders_.back() == c) colliders_.pop_back();  // never loop on one
  }
  if (!body_) return;  // a message handler got here first
  b2Body* b = body_;
  pendingVelocity_ = V(b->GetLinearVelocity());
  pendingAngular_ = b->GetAngularVelocity() * kRad2Deg;
  body_ = nullptr;
  // The Box2D body can outlive this component until the messages are done, so its way back here is
  // cut.
  b->GetUserData().pointer = 0;
  world_->DestroyBody(b);
  world_->BodiesChanged();
}

void Rigidbody2D::SetBodyEnabled(bool on) {
  // Compares with the last request, not with Box2D's state, so switching off and on before a flush
  // is recorded as two changes that cancel out.
  if (!body_ || inSimulation_ == on) return;
  inSimulation_ = on;
  world_->QueueSwitch(this);
  if (on) return;
  // Out of play at once: its pairs end now and it raises no more messages.
  world_->Withdraw(*this);
  world_->FlushExits();
}

// True for the first call until ApplyQueuedSwitch clears the mark, so the caller can tell whether
// the body is already in its queue.
bool Rigidbody2D::MarkSwitchQueued() { return !std::exchange(switchQueued_, true); }

void Rigidbody2D::ApplyQueuedSwitch() {
  switchQueued_ = false;
  if (!body_ || body_->IsEnabled() == inSimulation_) return;  // off and on again: nothing to do
  if (!inSimulation_) {
    // Neighbours are woken while the contacts still exist: SetEnabled(false) destroys them, and a
    // box asleep on this body would then stay hanging in the air.
    PhysicsWorld::WakeAround(body_);
    world_->EndPairsOf(*this);
    DropConstraintJoints();
    body_->SetEnabled(false);
  } else {
    body_->SetEnabled(true);
    // The queued ApplyMass also puts back the position locks, which ApplyConstraints does not
    // build on a disabled body.
    world_->QueueMass(this);
  }
}

void Rigidbody2D::setSimulated(bool on) {
  simulated_ = on;
  // While parked just the flag is kept; OnEnable applies it after Unpark.
  if (body_ && !parked_) SetBodyEnabled(on && enabled());
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
  if (t == bodyType_) return;
  bodyType_ = t;
  if (!body_) return;
  // Neighbours, pairs and locks are dealt with while the old type still holds. SetType resets
  // Box2D's mass data, so the queued ApplyMass restores ours and builds the locks again if the
  // body is now dynamic.
  PhysicsWorld::WakeAround(body_);
  world_->EndPairsOf(*this);
  DropConstraintJoints();
  body_->SetType(ToBox2D(t));
  world_->QueueMass(this);
  world_->BodyChanged(*this, false);
  world_->FlushExits();
}

// ---- mass ----

void Rigidbody2D::ApplyMass() {
  // For a dynamic body this starts from the figures of its shapes and overrides mass, centre and
  // inertia where they were set. Other types go straight on to the locks and joints.
  if (!body_) return;
  if (body_->GetType() == b2_dynamicBody) {
    // Box2D's own figures from the solid shapes (triggers have no density).
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float m0 = md.mass;
    bool shaped = false;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) shaped = shaped || f->GetDensity() > 0;
    // Without a dense shape there is nothing to derive from, so zero mass sends the choices below
    // to their fallbacks: mass 1 if automatic, and the inertia of a unit square.
    if (!shaped) m0 = 0;
    b2Vec2 c0 = shaped ? md.center : b2Vec2_zero;
    // Box2D reports the inertia about the body origin. With mass 2, centre (3, 0) and I = 20, the
    // share about the centroid is 20 - 2 * 9 = 2.
    float i0 = shaped ? md.I - m0 * b2Dot(c0, c0) : 0;  // about the centroid
    float m = useAutoMass_ ? (m0 > 0 ? m0 : 1.f) : std::max(mass_, 1e-4f);
    float ic;
    if (customInertia_)
      ic = std::max(inertia_, 0.f);
    else if (m0 > 0 && i0 > 0)
      ic = i0 * (m / m0);
    else
      ic = m / 6.f;  // unit square
    b2Vec2 c = customCenter_ ? B(center_) : c0;
    if (!c.IsValid()) c = c0;
    md.mass = m;
    md.center = c;
    // Box2D takes the inertia about the body origin and subtracts m|c|^2 again; it must
    // come out positive there or the body may not turn at all.
    float base = m * b2Dot(c, c);
    // An inertia of 0 or less is passed on as 0; Box2D then keeps the inverse inertia at 0 and no
    // torque turns the body.
    md.I = std::isfinite(ic) && ic > 0 ? base + ic : 0.f;
    // Far from the origin the offset swamps the inertia in float: with base 1e8 and ic 1 the sum
    // rounds back to base, and Box2D would be left with 0 after subtracting. A share of base, here
    // 1000, is added instead.
    if (md.I > 0 && !(md.I - base > 0)) md.I = base + std::max(ic, base * 1e-5f);
    if (md.I > 0 && !(md.I - base > 0)) md.I = 0;
    body_->SetMassData(&md);
  }
  // The locks are anchored at the centre of mass, which may just have moved, so they are built
  // anew.
  DropConstraintJoints();
  ApplyConstraints();
  world_->BodyChanged(*this, false);
}

float Rigidbody2D::mass() const {
  // Colliders and mass changes still in the queues would make Box2D's figure stale, so they are
  // applied first, as in the other mass getters.
  if (world_) world_->Flush();
  // Box2D keeps kinematic and static bodies at mass 0, so for them the stored value is returned.
  if (useAutoMass_ && body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
  return mass_;
}

void Rigidbody2D::setMass(float m) {
  if (!std::isfinite(m)) return;
  mass_ = std::max(m, 1e-4f);
  // With automatic mass left on, ApplyMass would replace the value by that of the shapes.
  useAutoMass_ = false;
  if (body_) {
    world_->QueueMass(this);
    body_->SetAwake(true);
  }
}

void Rigidbody2D::setUseAutoMass(bool on) {
  useAutoMass_ = on;
  if (body_) world_->QueueMass(this);
}

Vec2 Rigidbody2D::centerOfMass() const {
  if (world_) world_->Flush();
  if (body_ && body_->GetType() == b2_dynamicBody) return V(body_->GetLocalCenter());
  return customCenter_ ? center_ : Vec2{};
}

void Rigidbody2D::setCenterOfMass(Vec2 local) {
  if (!Finite(local)) return;
  customCenter_ = true;
  center_ = local;
  if (body_) {
    world_->QueueMass(this);
    world_->Flush();
    body_->SetAwake(true);
  }
}

void Rigidbody2D::ResetCenterOfMass() {
  customCenter_ = false;
  if (body_) world_->QueueMass(this);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (world_) world_->Flush();
  return body_ ? V(body_->GetWorldCenter()) : Vec2(transform().position().xy());
}

float Rigidbody2D::inertia() const {
  if (world_) world_->Flush();
  if (body_ && body_->GetType() == b2_dynamicBody) {
    b2MassData md;
    body_->GetMassData(&md);
    // Takes off the share that ApplyMass added for the origin, so the result is about the centre
    // of mass, as setInertia takes it.
    return md.I - md.mass * b2Dot(md.center, md.center);
  }
  return inertia_;
}

void Rigidbody2D::setInertia(float i) {
  customInertia_ = true;
  inertia_ = i;
  if (body_) world_->QueueMass(this);
}

// ---- settings ----

void Rigidbody2D::setDrag(float d) {
  if (!std::isfinite(d)) return;
  drag_ = std::max(d, 0.f);
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float d) {
  if (!std::isfinite(d)) return;
  angularDrag_ = std::max(d, 0.f);
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setGravityScale(float g) {
  if (!std::isfinite(g)) return;
  gravityScale_ = g;
  if (body_) {
    body_->SetGravityScale(g);
    // Box2D applies no gravity to a sleeping body, so without this one at rest would not react to
    // the new scale.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::setConstraints(RigidbodyConstraints2D c) {
  if (c == constraints_) return;
  constraints_ = c;
  if (!body_) return;
  DropConstraintJoints();
  // Both branches put the dropped locks back: the first through the queued ApplyMass, the second
  // directly.
  if (body_->IsFixedRotation() != freezeRotation()) {
    body_->SetFixedRotation(freezeRotation());  // resets Box2D's mass data: ours goes back on
    world_->QueueMass(this);
    world_->Flush();
  } else {
    ApplyConstraints();
  }
  body_->SetAwake(true);
}

void Rigidbody2D::setFreezeRotation(bool on) {
  int c = int(constraints_);
  c = on ? (c | int(RigidbodyConstraints2D::FreezeRotation)) : (c & ~int(RigidbodyConstraints2D::FreezeRotation));
  setConstraints(RigidbodyConstraints2D(c));
}

void Rigidbody2D::setSleepMode(RigidbodySleepMode2D m) {
  sleepMode_ = m;
  if (body_) body_->SetSleepingAllowed(m != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D m) {
  detection_ = m;
  if (body_) body_->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::setInterpolation(RigidbodyInterpolation2D i) {
  interpolation_ = i;
  if (world_) world_->BodiesChanged();
}

void Rigidbody2D::DropConstraintJoints() {
  if (lockX_) world_->box2d().DestroyJoint(lockX_);
  lockX_ = nullptr;
  if (lockY_) world_->box2d().DestroyJoint(lockY_);
  lockY_ = nullptr;
}

// Position locks are joints to the ground at the centre of mass: a pin for both axes,
// a line for one (rotation stays free unless frozen too).
void Rigidbody2D::ApplyConstraints() {
  // lockX_ holds the one lock joint whichever axes are frozen, so a set pointer means there is
  // nothing to add. To move or change a lock, drop it first.
  if (!body_ || lockX_ || body_->GetType() != b2_dynamicBody || !body_->IsEnabled()) return;
  bool fx = HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX);
  bool fy = HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY);
  if (!fx && !fy) return;
  b2Vec2 c = body_->GetWorldCenter();
  if (fx && fy) {
    b2RevoluteJointDef d;
    d.Initialize(world_->ground(), body_, c);
    d.collideConnected = true;
    lockX_ = world_->box2d().CreateJoint(&d);
  } else {
    b2WheelJointDef d;
    // The axis is the direction left free: freezing x gives (0, 1), so the centre can slide up and
    // down. With stiffness and damping at 0 no spring resists that sliding.
    d.Initialize(world_->ground(), body_, c, fx ? b2Vec2(0, 1) : b2Vec2(1, 0));
    d.stiffness = 0;
    d.damping = 0;
    d.collideConnected = true;
    lockX_ = world_->box2d().CreateJoint(&d);
  }
}

// ---- pose and motion ----

Vec2 Rigidbody2D::position() const { return body_ ? V(body_->GetPosition()) : transform().position().xy(); }

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

void Rigidbody2D::setPosition(Vec2 p) {
  shown_ = false;  // exactly there, whatever was shown
  Vec3 now = transform().position();
  transform().setPosition({p.x, p.y, now.z});
  // Moves the body now instead of at the next sync, so position() reads back the new place.
  if (body_) PullFromTransform();
}

void Rigidbody2D::setRotation(float degrees) {
  shown_ = false;
  transform().setRotation(degrees);
  if (body_) PullFromTransform();
}

void Rigidbody2D::MovePosition(Vec2 p) {
  if (!Finite(p)) return;
  // Just the target is recorded, and a later call before the step replaces it. BeginMove turns it
  // into a velocity, so the body travels there through the step and meets what is in its way
  // instead of jumping.
  moveTarget_ = p;
  movePos_ = moving_ = true;
  if (world_) world_->QueueMove(this);
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  moveAngle_ = degrees;
  moveRot_ = moving_ = true;
  if (world_) world_->QueueMove(this);
}

Vec2 Rigidbody2D::velocity() const {
  // During a move Box2D's velocity is the one driving it; callers get the body's own, which
  // EndMove puts back.
  if (body_) return restoreVelocity_ ? savedVelocity_ : V(body_->GetLinearVelocity());
  return pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (!Finite(v)) return;
  if (body_) {
    body_->SetLinearVelocity(B(v));
    // Without this, EndMove would overwrite the new velocity with the one saved before the move.
    if (restoreVelocity_) savedVelocity_ = v;
  } else {
    pendingVelocity_ = v;
  }
}

float Rigidbody2D::angularVelocity() const {
  // savedAngular_ is in radians per second, as in Box2D, while pendingAngular_ is already in
  // degrees per second.
  if (body_) return (restoreVelocity_ ? savedAngular_ : body_->GetAngularVelocity()) * kRad2Deg;
  return pendingAngular_;
}

void Rigidbody2D::setAngularVelocity(float dps) {
  if (!std::isfinite(dps)) return;
  if (body_) {
    body_->SetAngularVelocity(dps * kDeg2Rad);
    if (restoreVelocity_) savedAngular_ = dps * kDeg2Rad;
  } else {
    pendingAngular_ = dps;
  }
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 p) const {
  return body_ ? V(body_->GetLinearVelocityFromWorldPoint(B(p))) : Vec2{};
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  // body() creates a missing body and flushes, so an impulse works against the mass of colliders
  // that were still waiting in the queue.
  b2Body* b = Finite(f) ? body() : nullptr;
  if (!b) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulseToCenter(B(f), true);
  else
    b->ApplyForceToCenter(B(f), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 f, ForceMode2D mode) {
  b2Body* b = body();
  if (!b) return;
  // The force is given in the body's own axes: on a body turned by 90 degrees, (1, 0) pushes along
  // the world's (0, 1).
  AddForce(V(b->GetWorldVector(B(f))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
  b2Body* b = Finite(f) && Finite(p) ? body() : nullptr;
  if (!b) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulse(B(f), B(p), true);
  else
    b->ApplyForce(B(f), B(p), true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
  b2Body* b = std::isfinite(t) ? body() : nullptr;
  if (!b) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyAngularImpulse(t, true);
  else
    b->ApplyTorque(t, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

Vec2 Rigidbody2D::GetPoint(Vec2 worldPoint) const {
  return body_ ? V(body_->GetLocalPoint(B(worldPoint))) : worldPoint;
}

Vec2 Rigidbody2D::GetRelativePoint(Vec2 localPoint) const {
  return body_ ? V(body_->GetWorldPoint(B(localPoint))) : localPoint;
}

bool Rigidbody2D::IsTouching(const Collider2D& other) const {
  for (Collider2D* c : colliders_)
    if (c->IsTouching(other)) return true;
  return false;
}

bool Rigidbody2D::IsTouchingLayers(std::uint32_t mask) const {
  for (Collider2D* c : colliders_)
    if (c->IsTouchingLayers(mask)) return true;
  return false;
}

// The result can still be null, for an inactive or destroyed object or a transform that is not
// finite, so callers check it.
b2Body* Rigidbody2D::body() {
  if (!body_) EnsureBody();
  if (world_) world_->Flush();
  return body_;
}

// Makes the body follow its transform, then looks after the attached colliders: those that now
// belong to another body are queued, and those whose frame against this body changed are reshaped.
void Rigidbody2D::PullFromTransform() {
  Transform& t = transform();
  Vec3 p = t.position();
  float a = t.rotation() * kDeg2Rad;
  if (!FinitePose(t, p, a, "Rigidbody2D")) {
    // Taking the stamp even on failure keeps the same bad pose from being logged again at each
    // sync.
    stamp_ = t.stamp();
    return;
  }
  if (shown_) {
    // Code moved the pose it saw, which was ahead of the body: the body moves by as much.
    shown_ = false;
    // A body at x 10 that was shown at 10.4 and then moved by code to 12.4 ends at 10 + (12.4 -
    // 10.4) = 12.
    p.x = body_->GetPosition().x + (p.x - shownPos_.x);
    p.y = body_->GetPosition().y + (p.y - shownPos_.y);
    a = body_->GetAngle() + (a - shownAngle_);
  }
  const b2Vec2& now = body_->GetPosition();
  // An unchanged pose wakes nobody, so a resting stack stays asleep.
  if (now.x != p.x || now.y != p.y || body_->GetAngle() != a) {
    PhysicsWorld::WakeAround(body_);
    body_->SetTransform(b2Vec2(p.x, p.y), a);
    // The locks are anchored to the ground at the old place and would pull the body back there.
    if (lockX_) {
      DropConstraintJoints();
      ApplyConstraints();
    }
  }
  stamp_ = t.stamp();
  int depth = 0;
  for (const Object* o = object().parent(); o; o = o->parent()) ++depth;
  if (depth != depth_) world_->BodiesChanged();  // reparented: write-back order changes
  std::vector<Ref<Collider2D>> reshape;          // rarely filled: reshaping may change the list
  for (Collider2D* c : colliders_) {
    // These colliders moved along with the body's object; taking their stamps keeps
    // SyncChildColliders from reading that as a move of their own.
    c->stamp_ = c->transform().stamp();
    if (c->gameObject() != gameObject() && c->GetComponentInParent<Rigidbody2D>() != this) {
      world_->QueueCollider(c);
      continue;
    }
    if (!c->ComputeFrame().Near(c->frame_)) reshape.emplace_back(c);
  }
  for (auto& c : reshape)
    if (c) c->UpdateShapes();
}

// Works like MarkSwitchQueued: true until the mass is queued, and again after ApplyQueuedMass.
bool Rigidbody2D::MarkMassQueued() { return !std::exchange(massDirty_, true); }

void Rigidbody2D::ApplyQueuedMass() {
  massDirty_ = false;
  ApplyMass();
}

void Rigidbody2D::SyncWithTransform() {
  if (!body_) return;
  // PullFromTransform handles the child colliders itself, so they are checked separately just when
  // the body's own transform has not changed.
  if (transform().stamp() != stamp_)
    PullFromTransform();
  else if (childColliders_ > 0)
    SyncChildColliders();
}

// Ancestors count as something to ride on only if they have a Box2D body. The walk goes on to the
// root all the same, because depth_ is the full depth in the hierarchy.
void Rigidbody2D::UpdateNesting() {
  depth_ = 0;
  hasBodyAncestor_ = false;
  for (Object* p = object().parent(); p; p = p->parent()) {
    ++depth_;
    if (auto* other = p->GetComponent<Rigidbody2D>(); other && other->bodyIfAny()) hasBodyAncestor_ = true;
  }
}

void Rigidbody2D::BeginMove(float dt) {
  if (!body_ || !moving_) return;
  float inv = dt > 0 ? 1.f / dt : 0.f;
  // When one move follows straight on another, the velocity saved first is kept; saving again
  // would store the driving velocity as the body's own.
  if (!restoreVelocity_) {
    savedVelocity_ = V(body_->GetLinearVelocity());
    savedAngular_ = body_->GetAngularVelocity();
  }
  // The velocity covers the distance in exactly one step: from x 1 to x 1.5 with dt 0.02 it is 0.5
  // * 50 = 25 units per second.
  if (movePos_) body_->SetLinearVelocity(inv * (B(moveTarget_) - body_->GetPosition()));
  if (moveRot_) body_->SetAngularVelocity((moveAngle_ * kDeg2Rad - body_->GetAngle()) * inv);
  body_->SetAwake(true);
  restoreVelocity_ = true;
  moving_ = movePos_ = moveRot_ = false;
}

// Returns true while there is more to do: a new move is waiting, or a saved velocity has yet to be
// put back.
bool Rigidbody2D::EndMove() {
  // Moved again inside the step? Keep going.
  if (body_ && restoreVelocity_ && !moving_) {
    body_->SetLinearVelocity(B(savedVelocity_));
    body_->SetAngularVelocity(savedAngular_);
    restoreVelocity_ = false;
  }
  return moving_ || restoreVelocity_;
}

void Rigidbody2D::WriteBack(ParentFrame& frames) {
  if (!body_ || !body_->IsEnabled()) return;
  // A sleeping or static body has not moved, so its write is skipped, unless a body above may have
  // carried the object along or a pose shown ahead still has to be taken back.
  if (!hasBodyAncestor_ && !shown_ && (!body_->IsAwake() || body_->GetType() == b2_staticBody)) return;
  WritePose(frames);
}

void ParentFrame::Take(const Transform& parent) {
  std::uint64_t s = parent.stamp();
  // Children of the same parent written one after another share a single read of its world pose; a
  // new stamp means the parent has changed and is read again.
  if (&parent == parent_ && s == stamp_) return;
  parent_ = &parent;
  stamp_ = s;
  position_ = parent.position().xy();
  Vec3 scale = parent.lossyScale();
  scale_ = {scale.x, scale.y};
  rotation_ = parent.rotation();
  // The angle is negated so that ToLocal turns world offsets back into the parent's axes.
  float r = -rotation_ * kDeg2Rad;
  cos_ = std::cos(r);
  sin_ = std::sin(r);
}

Vec2 ParentFrame::ToLocal(Vec2 world) const {
  // As Transform::InverseTransformPoint: unrotate, then unscale (a zero scale gives 0).
  Vec2 d = world - position_;
  // With the parent at (10, 0), turned by 90 degrees and scaled by 2, the world point (10, 4)
  // gives d = (0, 4), then r = (4, 0), then the local point (2, 0).
  Vec2 r{d.x * cos_ - d.y * sin_, d.x * sin_ + d.y * cos_};
  auto divide = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.f : a / b; };
  return {divide(r.x, scale_.x), divide(r.y, scale_.y)};
}

void Rigidbody2D::SyncChildColliders() {
  // A child collider moved against its body: reshape it (or move it to another body).
  std::vector<Ref<Collider2D>> reshape;  // rarely filled: reshaping may change the list
  for (Collider2D* c : colliders_) {
    // A collider on the body's own object shares its transform, whose stamp the caller has already
    // compared.
    if (c->gameObject() == gameObject()) continue;
    std::uint64_t cs = c->transform().stamp();
    if (cs == c->stamp_) continue;
    c->stamp_ = cs;
    if (c->GetComponentInParent<Rigidbody2D>() != this)
      world_->QueueCollider(c);
    else if (!c->ComputeFrame().Near(c->frame_))
      reshape.emplace_back(c);
  }
  for (auto& c : reshape)
    if (c) c->UpdateShapes();
}

// A dynamic body under another body keeps its simulated world pose and is not taken along.
bool Rigidbody2D::carried() const { return hasBodyAncestor_ && body_ && body_->GetType() != b2_dynamicBody; }

void Rigidbody2D::MarkStepStart() {
  if (!carried()) return;
  // WriteCarriedPose compares with this pose after the step to find the body's own motion.
  stepStart_ = V(body_->GetPosition());
  stepStartAngle_ = body_->GetAngle();
}

// A kinematic or static body under another body rides on it: its own motion in the step
// changes its local pose, and the parent (written back first) takes it along.
void Rigidbody2D::WriteCarriedPose() {
  Transform& t = transform();
  const Transform& parent = *t.parent();
  Vec2 p1 = V(body_->GetPosition());
  float a1 = body_->GetAngle();
  if (p1 != stepStart_) {
    // Both points go through the parent's present pose, so the parent's own motion drops out of
    // the difference. A body that went from x 5 to 6 under an unrotated parent with scale 2 gains
    // 0.5 in local x.
    Vec3 moved =
        parent.InverseTransformPoint({p1.x, p1.y, 0}) - parent.InverseTransformPoint({stepStart_.x, stepStart_.y, 0});
    Vec3 lp = t.localPosition();
    t.setLocalPosition({lp.x + moved.x, lp.y + moved.y, lp.z});
  }
  if (a1 != stepStartAngle_) {
    Vec3 e = t.localEulerAngles();
    t.setLocalEulerAngles({e.x, e.y, e.z + (a1 - stepStartAngle_) * kRad2Deg});
  }
  // The world pose now includes the parent's motion, and the body is moved to match. In the same
  // example, a parent that went 3 to the right puts the body at x 9: 5, plus 1 of its own, plus 3.
  Vec3 w = t.position();
  float a = t.rotation() * kDeg2Rad;
  if (w.x != p1.x || w.y != p1.y || a != a1) {
    body_->SetTransform(b2Vec2(w.x, w.y), a);
    body_->SetAwake(true);
  }
  stamp_ = t.stamp();
  if (childColliders_)
    for (Collider2D* c : colliders_) c->stamp_ = c->transform().stamp();
}

void Rigidbody2D::WritePose(ParentFrame& frames) {
  shown_ = false;
  if (carried()) {
    WriteCarriedPose();
    return;
  }
  WritePoseAt(V(body_->GetPosition()), body_->GetAngle() * kRad2Deg, frames);
}

void Rigidbody2D::ShowAhead(float ahead, ParentFrame& frames) {
  // A carried body is left out because its object follows the parent's shown pose anyway.
  if (!body_ || !inSimulation_ || !body_->IsAwake() || body_->GetType() == b2_staticBody || carried()) return;
  if (movedSinceStep_) return;  // moved by code since the step: the move stands
  // Only the object is shown ahead: with the body at x 2, velocity 5 and 0.01 s ahead it appears
  // at 2.05, while the body stays at 2.
  Vec2 p = V(body_->GetPosition() + ahead * body_->GetLinearVelocity());
  float a = body_->GetAngle() + ahead * body_->GetAngularVelocity();
  WritePoseAt(p, a * kRad2Deg, frames);
  shown_ = true;
  // PullFromTransform measures later moves by code from this pose.
  shownPos_ = p;
  shownAngle_ = a;
}

// Has to run before ShowAhead or ReturnToBody: they write the transform and take a new stamp,
// which would hide a move made by code.
void Rigidbody2D::NoteMovesSinceStep() { movedSinceStep_ = body_ && transform().stamp() != stamp_; }

bool Rigidbody2D::ShowsAhead() const { return shown_; }

void Rigidbody2D::ReturnToBody(ParentFrame& frames) {
  // If code moved the object, shown_ stays set, so that PullFromTransform can still work out how
  // far it went from the shown pose.
  if (!shown_ || movedSinceStep_ || !body_) return;
  WritePoseAt(V(body_->GetPosition()), body_->GetAngle() * kRad2Deg, frames);
  shown_ = false;
}

void Rigidbody2D::HoldBodiesAboveIfMoved() {
  if (!movedSinceStep_) return;
  // Writing the pose of a body above would drag along the child that code has just placed, so the
  // bodies above are held as well.
  for (Object* p = object().parent(); p; p = p->parent())
    if (auto* above = p->GetComponent<Rigidbody2D>()) above->movedSinceStep_ = true;
}

void Rigidbody2D::KeepOnParent() {
  if (!body_ || movedSinceStep_ || transform().stamp() == stamp_) return;
  Object* up = object().parent();
  Rigidbody2D* above = up ? up->GetComponentInParent<Rigidbody2D>() : nullptr;
  if (!above || !above->shown_) return;
  // The stamp differs because the body above was shown ahead, not because code moved this object.
  // Accepting it keeps the next sync from pushing this body ahead too.
  stamp_ = transform().stamp();
  if (childColliders_)
    for (Collider2D* c : colliders_) c->stamp_ = c->transform().stamp();
}

void Rigidbody2D::WritePoseAt(Vec2 p, float deg, ParentFrame& frames) {
  Transform& t = transform();
  if (!t.parent()) {
    Vec3 lp = t.localPosition();
    // Position and rotation are each set only when they differ, so a resting object's transform is
    // not touched. Depth and the other two angles keep their values.
    if (lp.x != p.x || lp.y != p.y) t.setLocalPosition({p.x, p.y, lp.z});
    Vec3 e = t.localEulerAngles();
    if (e.z != deg) t.setLocalEulerAngles({e.x, e.y, deg});
  } else {
    // In the parent's frame directly: each world read walks the parents again.
    frames.Take(*t.parent());
    Vec3 lp = t.localPosition();
    Vec2 local = frames.ToLocal({p.x, p.y});
    if (local.x != lp.x || local.y != lp.y) t.setLocalPosition({local.x, local.y, lp.z});
    Vec3 e = t.localEulerAngles();
    // A body at 90 degrees under a parent at 30 gets a local angle of 60.
    float z = deg - frames.rotation();
    if (e.z != z) t.setLocalEulerAngles({e.x, e.y, z});
  }
  // This pose came from the body, so the stamps are taken here; otherwise the next sync would push
  // it, with its rounding from the local frame, back into the body as a move.
  stamp_ = t.stamp();
  if (childColliders_)
    for (Collider2D* c : colliders_) c->stamp_ = c->transform().stamp();
}

}  // namespace eng
