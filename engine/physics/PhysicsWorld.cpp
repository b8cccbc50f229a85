/*
 * Steps a Box2D world for collider, rigidbody and joint components, and turns its contacts into
 * enter, stay and exit calls on those components. Changes are mostly queued; FixedStep applies
 * them, brings bodies in line with their transforms, steps Box2D, writes the poses back and then
 * calls the handlers. During the solver step contact callbacks only keep records, with one pair
 * for two colliders however many fixtures touch. Handlers may destroy what is being walked, so
 * queue entries are set to null instead of erased, and dead pairs and bodies are freed after
 * delivery. Queries read the fixtures as Box2D holds them at the call, so queued rebuilds show
 * only after a Flush.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

namespace {
// The collider's address is stored in the fixture's user data. Null stands for a fixture without a
// collider, which callers must allow for.
Collider2D* Owner(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Orders the two by address, so that (a, b) and (b, a) give the same key and a pair is found
// whichever fixture Box2D names first.
detail::PointerPair Key(const Collider2D* a, const Collider2D* b) {
  return a < b ? detail::PointerPair{a, b} : detail::PointerPair{b, a};
}

// Linear velocity of the body behind the first fixture, without the part that spin adds at a
// contact point. A null collider, or one without fixtures, counts as standing still.
Vec2 BodyVelocity(const Collider2D* c) {
  if (!c || c->fixtures().empty()) return {};
  b2Vec2 v = c->fixtures().front()->GetBody()->GetLinearVelocity();
  return {v.x, v.y};
}

// Longest ray in world units. Negative and infinite distances end up here, which keeps the end
// point of the ray finite.
constexpr float kMaxCast = 1e5f;
}  // namespace

PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().Service<PhysicsWorld>(); }

// Starts with the same gravity as a default PhysicsSettings, so the two agree even when no
// settings file is found.
PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0, -9.81f)) {
  world_.SetContactListener(this);
  world_.SetContactFilter(this);
  b2BodyDef gd;
  // A default body definition gives a static body at the origin. It has no fixtures, so nothing
  // can collide with it.
  ground_ = world_.CreateBody(&gd);
  pairs_.reserve(256);
  begun_.reserve(256);
  stepExits_.reserve(256);

  Engine& engine = Engine::Get();
  // The settings live beside the scenes folder (content/physics.json).
  std::vector<std::filesystem::path> candidates;
  if (!engine.config().scenesDir.empty())
    candidates.push_back(std::filesystem::path(engine.config().scenesDir).parent_path() / "physics.json");
  for (auto& root : engine.config().resourceRoots)
    candidates.push_back(std::filesystem::path(root).parent_path() / "physics.json");
  // The first file that exists is the only one tried: if it cannot be read or parsed, later
  // candidates are not used in its place.
  for (auto& c : candidates) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(c, ec)) {
      LoadSettingsFile(c.string());
      break;
    }
  }
  layerListener_ = engine.world().AddLayerListener([this](Object& o) { LayerChanged(o); });
}

PhysicsWorld::~PhysicsWorld() {
  // The scene tree is gone by now (the engine drops it before its services); the
  // components have already let go of their bodies.
  world_.SetContactListener(nullptr);
  world_.SetContactFilter(nullptr);
}

// ---- settings ----

bool PhysicsWorld::LoadSettingsFile(const std::string& path) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    Log::ContentError(path + ": cannot be read; physics keeps its defaults");
    return false;
  }
  // Parsing works on a copy. The live settings change only through ApplySettings, which also
  // passes gravity and the layer rules on to Box2D.
  PhysicsSettings s = settings_;
  std::string error;
  if (!PhysicsSettings::Parse(text, path, s, error)) {
    Log::ContentError(error + "; physics keeps its defaults");
    return false;
  }
  ApplySettings(s);
  return true;
}

void PhysicsWorld::ApplySettings(const PhysicsSettings& s) {
  // Must be compared before settings_ is overwritten. Box2D keeps contacts it has already
  // accepted, so a changed layer table takes effect on them only once their fixtures are
  // refiltered.
  bool refilter = s.collides != settings_.collides;
  settings_ = s;
  world_.SetGravity(b2Vec2(s.gravity.x, s.gravity.y));
  if (refilter)
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// Ignores a gravity that is not finite. All bodies are woken because Box2D does not apply gravity
// to sleeping ones: a crate asleep on the floor would stay there after gravity is turned upward.
void PhysicsWorld::setGravity(Vec2 g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y)) return;
  settings_.gravity = g;
  world_.SetGravity(b2Vec2(g.x, g.y));
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// Limits both counts to 1..100, so 0 becomes 1 and 500 becomes 100. The next FixedStep reads them.
void PhysicsWorld::setIterations(int velocity, int position) {
  settings_.velocityIterations = std::clamp(velocity, 1, 100);
  settings_.positionIterations = std::clamp(position, 1, 100);
}

// Layers out of range are clamped, so 40 means 31 here, whereas PhysicsSettings::Collide wraps its
// arguments with a mask.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  a = std::clamp(a, 0, 31);
  b = std::clamp(b, 0, 31);
  // Already as asked: with ignore true and the layers not colliding, both sides are false and no
  // fixture is touched.
  if (settings_.Collide(a, b) == !ignore) return;
  settings_.SetIgnore(a, b, ignore);
  for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      if (Collider2D* c = Owner(f); c && (c->layer() == a || c->layer() == b)) {
        f->Refilter();
        // A body asleep on something it no longer collides with would otherwise hang in place
        // instead of starting to fall.
        WakeAround(body, f);
      }
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  auto key = Key(&a, &b);
  auto it = std::find(ignoredPairs_.begin(), ignoredPairs_.end(), key);
  // Asking for the state the pair is already in changes nothing, so a key is stored at most once
  // and erase below always has a valid iterator.
  if (ignore == (it != ignoredPairs_.end())) return;
  if (ignore)
    ignoredPairs_.push_back(key);
  else
    ignoredPairs_.erase(it);
  // One side is enough, because a contact between the two belongs to both of them.
  a.Refilter(false);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
  return std::find(ignoredPairs_.begin(), ignoredPairs_.end(), Key(&a, &b)) != ignoredPairs_.end();
}

// Box2D asks ShouldCollide only when it creates or refilters a contact, so a new layer has no
// effect on existing contacts until the object's colliders are refiltered.
void PhysicsWorld::LayerChanged(Object& o) {
  for (auto& comp : o.components()) {
    auto* c = dynamic_cast<Collider2D*>(comp.get());
    if (c && !c->destroyed()) c->Refilter(true);
  }
}

// Wakes the body and its neighbours. With `only` set, just the neighbours that share a contact
// with that fixture are woken; with null, all of them. Box2D's contact list also holds pairs whose
// boxes overlap without touching, so a near neighbour may wake too.
void PhysicsWorld::WakeAround(b2Body* body, b2Fixture* only) {
  if (!body) return;
  if (body->GetType() != b2_staticBody) body->SetAwake(true);
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    if (only && e->contact->GetFixtureA() != only && e->contact->GetFixtureB() != only) continue;
    if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
  }
}

// ---- registry ----

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  // The body joins at the end, out of depth order, and is missing from nested_ and interpolated_
  // until SortBodies runs.
  bodies_.push_back(rb);
  bodiesUnsorted_ = true;
}

// Erasing from the first three lists keeps their parent-first order. The queues and movers_ get a
// null instead, since a queue may be in the middle of a walk by index when a handler removes a
// body.
void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  std::erase(bodies_, rb);
  std::erase(nested_, rb);
  std::erase(interpolated_, rb);
  std::replace(massQueue_.begin(), massQueue_.end(), rb, static_cast<Rigidbody2D*>(nullptr));
  std::replace(movers_.begin(), movers_.end(), rb, static_cast<Rigidbody2D*>(nullptr));
  std::replace(switchQueue_.begin(), switchQueue_.end(), rb, static_cast<Rigidbody2D*>(nullptr));
}

void PhysicsWorld::QueueCollider(Collider2D* c) {
  if (c->MarkQueued()) colliderQueue_.push_back(c);
}

// Clears the raw pointers to a collider that is going away, except its pairs, which EndPairsOf
// ends. The ignored pairs must go too: a later collider at the same address would otherwise
// inherit them.
void PhysicsWorld::ForgetCollider(Collider2D* c) {
  std::replace(colliderQueue_.begin(), colliderQueue_.end(), c, static_cast<Collider2D*>(nullptr));
  std::replace(withdrawn_.begin(), withdrawn_.end(), c, static_cast<Collider2D*>(nullptr));
  Neutralize(c);
  std::erase_if(ignoredPairs_, [c](const detail::PointerPair& p) { return p.a == c || p.b == c; });
}

void PhysicsWorld::AddStatic(Collider2D* c) { statics_.push_back(c); }

void PhysicsWorld::RemoveStatic(Collider2D* c) { std::erase(statics_, c); }

void PhysicsWorld::QueueJoint(Joint2D* j) {
  // Few joints wait at a time: a look through the queue is cheaper than a set.
  if (std::find(jointQueue_.begin(), jointQueue_.end(), j) == jointQueue_.end()) jointQueue_.push_back(j);
}

void PhysicsWorld::AddJoint(Joint2D* j) {
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint2D* j) {
  std::erase(joints_, j);
  std::replace(jointQueue_.begin(), jointQueue_.end(), j, static_cast<Joint2D*>(nullptr));
}

void PhysicsWorld::QueueMass(Rigidbody2D* rb) {
  if (rb->MarkMassQueued()) massQueue_.push_back(rb);
}

void PhysicsWorld::QueueMove(Rigidbody2D* rb) {
  if (std::find(movers_.begin(), movers_.end(), rb) == movers_.end()) movers_.push_back(rb);
}

void PhysicsWorld::QueueSwitch(Rigidbody2D* rb) {
  if (rb->MarkSwitchQueued()) switchQueue_.push_back(rb);
}

// Ends the collider's pairs and remembers it, so that RejoinWithdrawn can begin them again in the
// next step for contacts that still hold. Live pairs get an exit now and an enter then.
void PhysicsWorld::Withdraw(Collider2D& c) {
  if (c.pairSlots().empty()) return;  // nothing touching: nothing to begin again either
  EndPairsOf(c);
  withdrawn_.push_back(&c);
}

void PhysicsWorld::Withdraw(Rigidbody2D& rb) {
  for (Collider2D* c : rb.attachedColliders()) Withdraw(*c);
}

// Box2D destroys a body's joints together with the body, so joint components have to drop theirs.
// Those that answer true are queued and rebuilt in the next Flush.
void PhysicsWorld::BodyGoing(Rigidbody2D& rb, bool destroyed) {
  for (Joint2D* j : joints_)
    if (j->LetGoOf(rb, destroyed)) QueueJoint(j);
}

void PhysicsWorld::BodyChanged(Rigidbody2D& rb, bool rebuild) {
  for (Joint2D* j : joints_)
    if (j->NeedsRebuildFor(rb, rebuild)) QueueJoint(j);
}

// While handlers run the body is only set aside, because destroying it would free fixtures and
// contacts that the records being delivered still read. The outermost Dispatch destroys it at its
// end. Null is ignored.
void PhysicsWorld::DestroyBody(b2Body* body) {
  if (!body) return;
  if (dispatchDepth_ > 0)
    graveyard_.push_back(body);
  else
    world_.DestroyBody(body);
}

// Puts parents before their children; bodies of equal depth keep their order. nested_ and
// interpolated_ are refilled from the sorted list and so share that order, which the passes over
// them rely on.
void PhysicsWorld::SortBodies() {
  for (Rigidbody2D* rb : bodies_) rb->UpdateNesting();
  std::stable_sort(bodies_.begin(), bodies_.end(),
                   [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth() < b->depth(); });
  nested_.clear();
  interpolated_.clear();
  for (Rigidbody2D* rb : bodies_) {
    if (rb->nested()) nested_.push_back(rb);
    if (rb->interpolation() != RigidbodyInterpolation2D::None) interpolated_.push_back(rb);
  }
  bodiesUnsorted_ = false;
}

// ---- the step ----

void PhysicsWorld::ApplySwitches() {
  // flushing_ stops a handler from starting a second walk over the same queue, and a locked world
  // accepts no changes. In both cases the entries stay queued for a later call.
  if (switchQueue_.empty() || flushing_ || world_.IsLocked()) return;
  flushing_ = true;
  // Switches asked while switching (handlers of exits) join the end of the queue.
  for (size_t i = 0; i < switchQueue_.size(); ++i) {
    if (Rigidbody2D* rb = switchQueue_[i]) rb->ApplyQueuedSwitch();
  }
  switchQueue_.clear();
  flushing_ = false;
}

// Applies queued work in order of dependence: body switches, then shapes, then masses, which can
// depend on the shapes, and last the joints, which need their bodies in place.
void PhysicsWorld::Flush() {
  if (flushing_ || world_.IsLocked()) return;
  if (switchQueue_.empty() && colliderQueue_.empty() && massQueue_.empty() && jointQueue_.empty()) return;
  ApplySwitches();
  flushing_ = true;
  // The size is read again on each turn, so colliders queued by a rebuild are handled in this same
  // walk. Those queued later, during the mass or joint walk, stay for the next Flush.
  for (size_t i = 0; i < colliderQueue_.size(); ++i) {
    if (Collider2D* c = colliderQueue_[i]) c->RebuildQueued();
  }
  colliderQueue_.clear();
  for (size_t i = 0; i < massQueue_.size(); ++i) {
    if (Rigidbody2D* rb = massQueue_[i]) rb->ApplyQueuedMass();
  }
  massQueue_.clear();
  for (size_t i = 0; i < jointQueue_.size(); ++i) {
    // If the old entry stayed, QueueJoint would find it and add nothing, and the new request would
    // be lost when the queue is cleared.
    Joint2D* j = std::exchange(jointQueue_[i], nullptr);  // building may queue it again
    if (j) j->Rebuild();
  }
  jointQueue_.clear();
  flushing_ = false;
  // A handler called while rebuilding switched a body: Box2D hears of it before anything steps.
  ApplySwitches();
}

// The first Flush brings bodies and shapes up to date before transforms are compared with them.
// The second applies whatever the syncing itself queued, so the step does not run on stale shapes.
void PhysicsWorld::SyncTransforms() {
  Flush();
  if (bodiesUnsorted_) SortBodies();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    bodies_[i]->SyncWithTransform();
  }
  for (size_t i = 0; i < statics_.size(); ++i) statics_[i]->SyncStatic();
  Flush();
}

void PhysicsWorld::StartMoves(float dt) {
  for (Rigidbody2D* rb : movers_)
    if (rb) rb->BeginMove(dt);
}

// Drops movers whose body was removed and those whose EndMove returns false; the rest stay for the
// next step.
void PhysicsWorld::EndMoves() {
  std::erase_if(movers_, [](Rigidbody2D* rb) { return !rb || !rb->EndMove(); });
}

void PhysicsWorld::FixedStep(float dt) {
  lastDt_ = dt;
  SyncTransforms();
  StartMoves(dt);
  for (Rigidbody2D* rb : nested_) rb->MarkStepStart();
  // Counted before any pair can begin, so that pairs made by RejoinWithdrawn or by the step carry
  // this number and Dispatch can tell them from older ones.
  ++steps_;
  if (!withdrawn_.empty()) RejoinWithdrawn();  // pairs of this step
  // Lets EndContact tell a contact that ended in the simulation from one ended by code that
  // destroyed or changed a fixture.
  stepping_ = true;
  world_.Step(dt, settings_.velocityIterations, settings_.positionIterations);
  stepping_ = false;
  EndMoves();
  // Poses are written before Dispatch, so handlers see objects where the step left them.
  WriteBack();
  Dispatch();
}

namespace {
// As Box2D's own contact update will find it at the bodies' poses now.
bool StillTouching(b2Contact* k) {
  b2Fixture* fa = k->GetFixtureA();
  b2Fixture* fb = k->GetFixtureB();
  const b2Transform& xa = fa->GetBody()->GetTransform();
  const b2Transform& xb = fb->GetBody()->GetTransform();
  // Box2D computes no manifold for sensors, so only the shapes' overlap can answer for them.
  if (fa->IsSensor() || fb->IsSensor())
    return b2TestOverlap(fa->GetShape(), k->GetChildIndexA(), fb->GetShape(), k->GetChildIndexB(), xa, xb);
  // Evaluates into a local manifold, which leaves the contact's own points and impulses untouched.
  b2Manifold m;
  k->Evaluate(&m, xa, xb);
  return m.pointCount > 0;
}
}  // namespace

void PhysicsWorld::RejoinWithdrawn() {
  // Box2D kept the contacts of shapes that never left it, and will not begin them again.
  for (Collider2D* c : withdrawn_) {
    if (!c || !c->inPlay()) continue;
    for (b2Fixture* f : c->fixtures()) {
      if (!f->GetBody()->IsEnabled()) continue;
      for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        if (k->GetFixtureA() != f && k->GetFixtureB() != f) continue;
        // The touching flag dates from Box2D's last update, and a body may have been moved since;
        // beginning such a contact would send an enter and then an exit for a touch that is
        // already over. The contactPair_ check matters when both colliders were withdrawn: the
        // second one meets contacts the first has already begun.
        if (k->IsTouching() && !contactPair_.Find(k) && StillTouching(k)) BeginContact(k);
      }
    }
  }
  withdrawn_.clear();
}

// bodies_ is sorted by now, so a nested body is written after the body above it has its new pose.
void PhysicsWorld::WriteBack() {
  ParentFrame frames;
  for (Rigidbody2D* rb : bodies_) rb->WriteBack(frames);
}

// Shows interpolated objects `ahead` seconds past the last step. With zero or less they stay at
// the stepped pose.
void PhysicsWorld::FixedStepsDone(float ahead) {
  if (ahead <= 0) return;
  if (bodiesUnsorted_) SortBodies();
  if (interpolated_.empty()) return;
  // Showing a parent moves its children's objects: code moves are told apart first.
  for (Rigidbody2D* rb : interpolated_) rb->NoteMovesSinceStep();
  for (Rigidbody2D* rb : nested_) rb->NoteMovesSinceStep();
  for (Rigidbody2D* rb : nested_) rb->HoldBodiesAboveIfMoved();
  ParentFrame frames;
  for (Rigidbody2D* rb : interpolated_) rb->ShowAhead(ahead, frames);
  // Bodies without interpolation under a shown parent would be carried along by its transform, so
  // they are handled after all the parents have moved.
  for (Rigidbody2D* rb : nested_)
    if (rb->interpolation() == RigidbodyInterpolation2D::None) rb->KeepOnParent();
}

void PhysicsWorld::FrameBegin(float) {
  // Handler calls, held back since SceneUnloading, resume with this frame.
  unloading_ = false;
  if (interpolated_.empty() || bodiesUnsorted_) return;
  bool any = false;
  for (Rigidbody2D* rb : interpolated_) any = any || rb->ShowsAhead();
  if (!any) return;
  // Takes the objects back from the shown pose to the body's pose. Moves made by code are noted
  // first, as in FixedStepsDone, because returning a parent shifts its children as well.
  for (Rigidbody2D* rb : interpolated_) rb->NoteMovesSinceStep();
  for (Rigidbody2D* rb : nested_) rb->NoteMovesSinceStep();
  for (Rigidbody2D* rb : nested_) rb->HoldBodiesAboveIfMoved();
  ParentFrame frames;
  for (Rigidbody2D* rb : interpolated_) rb->ReturnToBody(frames);
}

// Until the next FrameBegin, exits are used up without being sent and Dispatch only updates the
// pairs.
void PhysicsWorld::SceneUnloading() { unloading_ = true; }

// ---- contacts ----

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2D* ca = Owner(a);
  Collider2D* cb = Owner(b);
  // This filter replaces Box2D's default one, so category and mask bits on fixtures have no say.
  // Box2D asks it for sensors as well, so the layer rules and ignored pairs also silence triggers.
  if (!ca || !cb) return false;
  if (!settings_.Collide(ca->layer(), cb->layer())) return false;
  return ignoredPairs_.empty() || !GetIgnoreCollision(*ca, *cb);
}

// Reuses freed slots before growing. Lists and maps hold indices, since growth may move the
// entries. A reused slot still has its old contents, which BeginContact resets.
int PhysicsWorld::NewPair() {
  if (!freePairs_.empty()) {
    int i = freePairs_.back();
    freePairs_.pop_back();
    return i;
  }
  pairs_.emplace_back();
  return int(pairs_.size() - 1);
}

// Counts fixture contacts into one pair per two colliders. A box sliding across a floor of two
// fixtures makes the pair with the first (touching 1) and raises it to 2 with the second; leaving
// the first brings it back to 1, and the exit comes only at 0.
void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = Owner(fa);
  Collider2D* cb = Owner(fb);
  if (!ca || !cb) return;
  auto key = Key(ca, cb);
  int index;
  int* found = colliderPair_.Find(key);
  if (found) {
    index = *found;
  } else {
    index = NewPair();
    Pair& p = pairs_[index];
    p = Pair{};
    p.a = ca;
    p.b = cb;
    p.began = steps_;
    p.trigger = fa->IsSensor() || fb->IsSensor();
    p.state = PairState::Fresh;
    // Box2D reports the contact before solving it, so this is still the speed of the approach. If
    // b falls at (0, -5) onto a resting a, impact is (0, -5): a is told that value and b its
    // negative, (0, 5).
    b2Vec2 rel = fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
    p.impact = {rel.x, rel.y};
    colliderPair_.Set(key, index);
    ca->pairSlots().push_back(index);
    cb->pairSlots().push_back(index);
    begun_.push_back(index);
    ++livePairs_;
  }
  Pair& p = pairs_[index];
  ++p.touching;
  // One touching contact stands for the pair and supplies the points and normal in BuildRecord.
  if (!p.contact) p.contact = contact;
  contactPair_.Set(contact, index);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  int* found = contactPair_.Find(contact);
  // Contacts of a pair that KillPair has already ended are no longer in the map and need no
  // further work.
  if (!found) return;
  int index = *found;
  contactPair_.Erase(contact);
  Pair& p = pairs_[index];
  if (p.state != PairState::Fresh && p.state != PairState::Live) return;
  --p.touching;
  // The ending contact must be excluded by name, because Box2D still marks it as touching when it
  // is being destroyed.
  if (p.contact == contact) p.contact = p.touching > 0 ? AnotherContact(p, contact) : nullptr;
  if (p.touching > 0) return;
  if (!stepping_) {
    KillPair(index, true);
    return;
  }
  // Removed at once, so that if the two touch again within the same step they get a new pair
  // instead of reviving this one.
  colliderPair_.Erase(Key(p.a, p.b));
  if (p.state == PairState::Fresh) {
    p.endedFresh = true;  // the enter still goes out, followed by the exit
    return;
  }
  // These go out at the start of Dispatch, before any enter. The slot is only marked dead here and
  // becomes reusable after Dispatch.
  stepExits_.push_back({p.a, p.b, p.trigger});
  Unlink(p, index);
  p.state = PairState::Dead;
  deadPairs_.push_back(index);
  --livePairs_;
}

// Calls fn for each touching contact between the two colliders, starting from the fixtures of p.a.
// It walks Box2D's own lists, so fn must not create or destroy contacts.
void PhysicsWorld::ForEachContact(const Pair& p, const std::function<void(b2Contact*)>& fn) const {
  for (b2Fixture* f : p.a->fixtures()) {
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact* k = e->contact;
      b2Fixture* other =
          k->GetFixtureA() == f ? k->GetFixtureB() : (k->GetFixtureB() == f ? k->GetFixtureA() : nullptr);
      if (other && Owner(other) == p.b && k->IsTouching()) fn(k);
    }
  }
}

b2Contact* PhysicsWorld::AnotherContact(const Pair& p, b2Contact* except) const {
  b2Contact* found = nullptr;
  ForEachContact(p, [&](b2Contact* k) {
    if (!found && k != except) found = k;
  });
  return found;
}

// Ends a pair at once; a second call finds it dead and does nothing. Only a Live pair gets an
// exit, because a Fresh one has not sent its enter yet, and SendEnter will then skip it.
void PhysicsWorld::KillPair(int index, bool sendExit) {
  Pair& p = pairs_[index];
  if (p.state != PairState::Fresh && p.state != PairState::Live) return;
  if (p.state == PairState::Live && sendExit) exits_.push_back({p.a, p.b, p.trigger});
  ForEachContact(p, [this, index](b2Contact* k) {
    // The index is compared because the contact may by now belong to a newer pair of the same
    // colliders; the key below is checked for the same reason.
    if (int* f = contactPair_.Find(k); f && *f == index) contactPair_.Erase(k);
  });
  if (int* f = colliderPair_.Find(Key(p.a, p.b)); f && *f == index) colliderPair_.Erase(Key(p.a, p.b));
  Unlink(p, index);
  p.state = PairState::Dead;
  p.contact = nullptr;
  deadPairs_.push_back(index);
  --livePairs_;
}

// The last slot takes the place of the removed one, so the order of a collider's slots means
// nothing.
void PhysicsWorld::Unlink(const Pair& p, int index) {
  for (Collider2D* c : {p.a, p.b}) {
    std::vector<int>& slots = c->pairSlots();
    auto it = std::find(slots.begin(), slots.end(), index);
    if (it == slots.end()) continue;
    *it = slots.back();
    slots.pop_back();
  }
}

void PhysicsWorld::EndPairsOf(Collider2D& c) {
  // Every pair naming the collider, whatever contacts Box2D still links to it.
  std::vector<int>& slots = c.pairSlots();
  while (!slots.empty()) {
    int i = slots.back();
    KillPair(i, true);
    if (!slots.empty() && slots.back() == i) slots.pop_back();  // never loop on one
  }
}

void PhysicsWorld::EndPairsOf(Rigidbody2D& rb) {
  for (Collider2D* c : rb.attachedColliders()) EndPairsOf(*c);
}

// Entries are blanked, not erased, because Dispatch and FlushExits go by index. The blank also
// makes `alive` in SendExit false, which stops a delivery already under way.
void PhysicsWorld::Neutralize(Collider2D* c) {
  for (auto& e : stepExits_)
    if (e.a == c || e.b == c) e.a = e.b = nullptr;
  // Including the exit being sent right now: its handler may be what destroyed `c`.
  for (auto& e : exits_)
    if (e.a == c || e.b == c) e.a = e.b = nullptr;
}

// Done only after begun_ is cleared and handlers have returned. If a slot were reused earlier, an
// old index in begun_ or an `alive` test would take the new pair for the old one.
void PhysicsWorld::FreeDeadPairs() {
  for (int i : deadPairs_) {
    pairs_[i].state = PairState::Free;
    freePairs_.push_back(i);
  }
  deadPairs_.clear();
}

// A component that left a stay message empty once is not offered it again; a pair whose
// objects have nobody else to tell needs no collision record (water droplets, floors).
static bool ObjectWants(const Object* o, Component::Callback stay) {
  if (!o || !o->activeInHierarchy()) return false;
  for (auto& c : o->components())
    if (!c->leavesEmpty(stay) && c->enabled() && !c->destroyed()) return true;
  return false;
}

bool PhysicsWorld::Wants(const Collider2D& c, Component::Callback stay) {
  Object* own = c.gameObject();
  Rigidbody2D* rb = c.hostRigidbody();
  // Asks the same two objects that SendTo would call: the collider's own, and the body's when that
  // is a different one.
  return ObjectWants(own, stay) || (rb && rb->gameObject() != own && ObjectWants(rb->gameObject(), stay));
}

// Calls the components of the collider's object, then those of its body's object if it is another
// one. `alive` is asked after each call, since a handler may have ended the pair or destroyed a
// collider, and everything after that point is dropped.
template <class Alive, class Call>
void PhysicsWorld::SendTo(Collider2D& self, Alive&& alive, Call&& call, Component::Callback skip) {
  Object* own = self.gameObject();
  Object* bodyObject = self.hostRigidbody() ? self.hostRigidbody()->gameObject() : nullptr;
  for (int pass = 0; pass < 2; ++pass) {
    Object* o = pass == 0 ? own : bodyObject;
    if (!o || (pass == 1 && o == own) || !o->activeInHierarchy()) continue;
    const auto& comps = o->components();
    // Components added by a callback wait for the next step.
    size_t n = comps.size();
    // Both bounds are needed: n leaves out components added by a callback, and the current size
    // covers a list that has become shorter.
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (c->leavesEmpty(skip) || !c->enabled() || c->destroyed()) continue;
      call(*c);
      if (!alive()) return;
    }
  }
}

// Fills the record as seen by the receiver: `collider` is the other side and `otherCollider` the
// receiver itself. sideA selects p.a as the receiver.
void PhysicsWorld::BuildRecord(const Pair& p, bool sideA, bool entering, Collision2D& out) const {
  Collider2D* self = sideA ? p.a : p.b;
  Collider2D* other = sideA ? p.b : p.a;
  out.collider = other;
  out.otherCollider = self;
  out.rigidbody = other->hostRigidbody();
  out.otherRigidbody = self->hostRigidbody();
  // Entering, the speed of the impact (before the solver stopped it); later, the present one.
  if (entering)
    out.relativeVelocity = sideA ? p.impact : -p.impact;
  else
    out.relativeVelocity = BodyVelocity(other) - BodyVelocity(self);
  out.contactCount = 0;
  // Points come from this one contact even when the pair touches through several. Without a
  // contact, or without points, the count stays 0 and the other fields are still valid.
  b2Contact* k = p.contact;
  if (!k) return;
  const b2Manifold* m = k->GetManifold();
  if (m->pointCount == 0) return;
  b2WorldManifold wm;
  k->GetWorldManifold(&wm);
  // Box2D's normal points from fixture A to fixture B; ours points at the receiver.
  bool selfIsA = Owner(k->GetFixtureA()) == self;
  Vec2 n{wm.normal.x, wm.normal.y};
  // For a floor as fixture A and a box on it as B, Box2D gives (0, 1). The box receives that,
  // pointing up at it, and the floor receives (0, -1).
  if (selfIsA) n = -n;
  out.contactCount = m->pointCount;
  for (int i = 0; i < m->pointCount; ++i) {
    ContactPoint2D& c = out.contacts[i];
    c.point = {wm.points[i].x, wm.points[i].y};
    c.normal = n;
    c.separation = wm.separations[i];
    c.normalImpulse = m->points[i].normalImpulse;
    c.tangentImpulse = m->points[i].tangentImpulse;
  }
}

void PhysicsWorld::SendEnter(int index) {
  Pair& p = pairs_[index];
  if (p.state != PairState::Fresh) return;
  // Set before the calls, so that a handler which ends the pair gets a matching exit from
  // KillPair, and so that `alive` holds until then.
  p.state = PairState::Live;
  auto alive = [&p] { return p.state == PairState::Live; };
  if (p.trigger) {
    Collider2D* a = p.a;
    Collider2D* b = p.b;
    SendTo(*a, alive, [b](Component& c) { c.OnTriggerEnter2D(*b); });
    if (alive()) SendTo(*b, alive, [a](Component& c) { c.OnTriggerEnter2D(*a); });
  } else {
    Collision2D rec;
    BuildRecord(p, true, true, rec);
    SendTo(*p.a, alive, [&rec](Component& c) { c.OnCollisionEnter2D(rec); });
    if (alive()) {
      BuildRecord(p, false, true, rec);
      SendTo(*p.b, alive, [&rec](Component& c) { c.OnCollisionEnter2D(rec); });
    }
  }
  // A touch that began and ended within one step: both sides have had their enter, and the exit is
  // queued for FlushExits. The state is checked because a handler may have ended the pair already.
  if (p.endedFresh && p.state == PairState::Live) KillPair(index, true);
}

void PhysicsWorld::SendStay(int index) {
  Pair& p = pairs_[index];
  auto alive = [&p] { return p.state == PairState::Live; };
  if (p.trigger) {
    constexpr auto kStay = Component::kTriggerStay;
    Collider2D* a = p.a;
    Collider2D* b = p.b;
    if (Wants(*a, kStay))
      SendTo(
          *a, alive, [b](Component& c) { c.OnTriggerStay2D(*b); }, kStay);
    if (alive() && Wants(*b, kStay))
      SendTo(
          *b, alive, [a](Component& c) { c.OnTriggerStay2D(*a); }, kStay);
  } else {
    constexpr auto kStay = Component::kCollisionStay;
    Collision2D rec;
    // Asked first because building a record costs more than this test, and most of the work is
    // wasted when nobody listens.
    if (Wants(*p.a, kStay)) {
      BuildRecord(p, true, false, rec);
      SendTo(
          *p.a, alive, [&rec](Component& c) { c.OnCollisionStay2D(rec); }, kStay);
    }
    if (alive() && Wants(*p.b, kStay)) {
      BuildRecord(p, false, false, rec);
      SendTo(
          *p.b, alive, [&rec](Component& c) { c.OnCollisionStay2D(rec); }, kStay);
    }
  }
}

// `guard` is the list entry being sent. Neutralize blanks it when either collider goes away, which
// stops the remaining calls.
void PhysicsWorld::SendExit(Collider2D* a, Collider2D* b, bool trigger, const Exit* guard) {
  auto alive = [guard] { return guard->a && guard->b; };
  if (trigger) {
    SendTo(*a, alive, [b](Component& c) { c.OnTriggerExit2D(*b); });
    if (alive()) SendTo(*b, alive, [a](Component& c) { c.OnTriggerExit2D(*a); });
    return;
  }
  Collision2D rec;
  // The two have parted, so only colliders, bodies and velocity are filled in, with no contact
  // points.
  rec.collider = b;
  rec.otherCollider = a;
  rec.rigidbody = b->hostRigidbody();
  rec.otherRigidbody = a->hostRigidbody();
  rec.relativeVelocity = BodyVelocity(b) - BodyVelocity(a);
  SendTo(*a, alive, [&rec](Component& c) { c.OnCollisionExit2D(rec); });
  if (!alive()) return;
  rec.collider = a;
  rec.otherCollider = b;
  rec.rigidbody = a->hostRigidbody();
  rec.otherRigidbody = b->hostRigidbody();
  rec.relativeVelocity = -rec.relativeVelocity;
  SendTo(*b, alive, [&rec](Component& c) { c.OnCollisionExit2D(rec); });
}

// May be entered again from a handler. The cursor is shared, so if the handler of the first of two
// exits calls this, the inner call sends the second and the outer one finds nothing left. Only the
// outermost call clears the list.
void PhysicsWorld::FlushExits() {
  ++exitDepth_;
  while (exitCursor_ < exits_.size()) {
    Exit& e = exits_[exitCursor_++];
    if (e.a && e.b && !unloading_ && silent_ == 0) SendExit(e.a, e.b, e.trigger, &e);
  }
  if (--exitDepth_ == 0) {
    exits_.clear();
    exitCursor_ = 0;
  }
}

// Sends the step's exits first, then enters, then the exits those handlers caused, and last the
// stays.
void PhysicsWorld::Dispatch() {
  ++dispatchDepth_;
  if (!unloading_) {
    for (size_t i = 0; i < stepExits_.size(); ++i) {
      Exit& e = stepExits_[i];
      if (e.a && e.b) SendExit(e.a, e.b, e.trigger, &e);
    }
    for (size_t i = 0; i < begun_.size(); ++i) SendEnter(begun_[i]);
    FlushExits();
    size_t n = pairs_.size();
    for (size_t i = 0; i < n; ++i) {
      const Pair& p = pairs_[i];
      // A pair gets no stay in the step of its enter: one begun in step 7 has its first stay in
      // step 8.
      if (p.state == PairState::Live && p.began != steps_) SendStay(int(i));
    }
  } else {
    // Nobody is told during unloading, but fresh pairs must still become Live, or their later end
    // would be handled as if they had never begun.
    for (int i : begun_) {
      if (pairs_[i].state != PairState::Fresh) continue;
      pairs_[i].state = PairState::Live;
      if (pairs_[i].endedFresh) KillPair(i, false);
    }
  }
  // Sends the exits caused by stay handlers. While unloading, this call just uses up the queued
  // ones.
  FlushExits();
  --dispatchDepth_;
  stepExits_.clear();
  begun_.clear();
  FreeDeadPairs();
  if (dispatchDepth_ == 0) {
    for (b2Body* b : graveyard_) world_.DestroyBody(b);
    graveyard_.clear();
  }
}

// ---- queries ----

namespace {
// Decides whether a query may report the collider. With the mask layers::kDefaultRaycast bit 2 is
// clear, so a collider on layer 2 is refused.
bool Accept(const Collider2D* c, std::uint32_t mask, bool hitTriggers) {
  if (!c || !c->inPlay()) return false;
  if (!((mask >> (c->layer() & 31)) & 1u)) return false;
  if (c->isTrigger() && !hitTriggers) return false;
  return true;
}

// Smallest z first; colliders with equal z keep the order in which Box2D reported them.
void SortByDepth(std::vector<Collider2D*>& v) {
  std::stable_sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) {
    return a->transform().position().z < b->transform().position().z;
  });
}

template <class F>
class QueryFn : public b2QueryCallback {
 public:
  explicit QueryFn(F f) : f_(std::move(f)) {}
  // Returning false would end the query early. The callers return true even for firstOnly, because
  // the first by depth is known only after sorting.
  bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

 private:
  F f_;
};
}  // namespace

void PhysicsWorld::OverlapPoint(Vec2 p, std::uint32_t mask, std::vector<Collider2D*>& out, bool firstOnly) {
  out.clear();
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  b2Vec2 point(p.x, p.y);
  b2AABB box;
  // The small box only finds candidates; TestPoint then decides exactly. In Box2D it is always
  // false for edge and chain shapes, so these are not found by a point.
  box.lowerBound = point - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = point + b2Vec2(1e-4f, 1e-4f);
  bool triggers = settings_.queriesHitTriggers;
  QueryFn q([&](b2Fixture* f) {
    Collider2D* c = Owner(f);
    if (Accept(c, mask, triggers) && f->TestPoint(point) && std::find(out.begin(), out.end(), c) == out.end())
      out.push_back(c);
    return true;
  });
  world_.QueryAABB(&q, box);
  SortByDepth(out);
  if (firstOnly && out.size() > 1) out.resize(1);
}

// Only child 0 of `shape` is tested, so it should be a shape with a single child, such as a circle
// or polygon.
void PhysicsWorld::OverlapShape(const b2Shape& shape, const b2Transform& xf, std::uint32_t mask,
                                std::vector<Collider2D*>& out, bool firstOnly) {
  out.clear();
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  // Rejects a box with values that are not finite, as from a broken transform.
  if (!box.IsValid()) return;
  bool triggers = settings_.queriesHitTriggers;
  QueryFn q([&](b2Fixture* f) {
    Collider2D* c = Owner(f);
    if (!Accept(c, mask, triggers) || std::find(out.begin(), out.end(), c) != out.end()) return true;
    int children = f->GetShape()->GetChildCount();
    // A chain has one child per segment. One overlapping child is enough, and stopping there keeps
    // the collider from being listed twice.
    for (int i = 0; i < children; ++i)
      if (b2TestOverlap(&shape, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform())) {
        out.push_back(c);
        break;
      }
    return true;
  });
  world_.QueryAABB(&q, box);
  SortByDepth(out);
  if (firstOnly && out.size() > 1) out.resize(1);
}

void PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask,
                           std::vector<RaycastHit2D>& out, bool firstOnly) {
  out.clear();
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(direction.x) ||
      !std::isfinite(direction.y) || std::isnan(distance))
    return;
  Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0) return;
  // A distance of -1 or infinity becomes kMaxCast. A distance of 0 casts no ray and reports only
  // colliders around the origin.
  float length = distance < 0 ? kMaxCast : std::min(distance, kMaxCast);
  bool triggers = settings_.queriesHitTriggers;

  // Colliders around the origin are hit at once.
  std::vector<Collider2D*> inside;
  // Box2D's ray does not report a circle or polygon that contains its start, so these are gathered
  // separately. Their normal points back along the ray.
  OverlapPoint(origin, mask, inside, false);
  for (Collider2D* c : inside) {
    RaycastHit2D h;
    h.collider = c;
    h.point = origin;
    h.normal = -dir;
    out.push_back(h);
  }
  if (!(firstOnly && !out.empty()) && length > 0) {
    struct Cast : b2RayCastCallback {
      std::vector<RaycastHit2D>* hits;
      std::uint32_t mask;
      bool triggers, first;
      float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = Owner(f);
        // For Box2D, -1 means to skip this fixture and go on as if it had not been hit.
        if (!Accept(c, mask, triggers)) return -1;
        RaycastHit2D h;
        h.collider = c;
        h.point = {point.x, point.y};
        h.normal = {normal.x, normal.y};
        h.fraction = fraction;
        hits->push_back(h);
        // Returning the fraction cuts the ray at this hit, so only nearer fixtures can follow; 1
        // keeps its full length to gather all. Hits come in no fixed order, hence the sort below.
        return first ? fraction : 1.f;
      }
    } cast;
    std::vector<RaycastHit2D> hits;
    cast.hits = &hits;
    cast.mask = mask;
    cast.triggers = triggers;
    cast.first = firstOnly;
    b2Vec2 p1(origin.x, origin.y);
    b2Vec2 p2 = p1 + length * b2Vec2(dir.x, dir.y);
    world_.RayCast(&cast, p1, p2);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    for (auto& h : hits) {
      bool seen = false;
      // Keeps one hit per collider: the nearest, as the hits are sorted, or the one at the origin
      // if the ray starts inside it.
      for (auto& o : out) seen = seen || o.collider == h.collider;
      if (!seen) out.push_back(h);
    }
  }
  // Fractions are parts of the limited length: 0.25 of a ray of length 8 gives a distance of 2.
  for (auto& h : out) h.distance = h.fraction * length;
  if (firstOnly && out.size() > 1) out.resize(1);
}

}  // namespace eng
