#pragma once
// The physics server: one Box2D world per engine. Each fixed step it
//   1. switches bodies on and off as asked, attaches colliders and builds joints that
//      changed, pushes transforms moved by code into their bodies and starts kinematic moves,
//   2. steps Box2D (contacts are recorded by the listener, nothing is called back),
//   3. writes the bodies' poses back to their objects (parents before children),
//   4. sends the contact messages: exits, then enters, then stays,
//   5. destroys the Box2D bodies that callbacks let go of.
// After the frame's steps, bodies with interpolation show their objects where their
// velocity carries them in the time the frame is past the last step; before the next
// frame's steps the objects go back to the bodies' poses.
// Components reach the world through their queue and registry calls below; the world
// reaches them through the calls each one keeps "for the physics world".
//
// Switching bodies and colliders on and off (objects deactivated, components disabled,
// `simulated` changed, pooled droplets) is a request:
//   - switched off, it is out of play at once: its pairs end and their exits go out before
//     the call returns, it raises no further message, queries and IsTouching no longer see it;
//   - Box2D's body is switched (its shapes leave) at the next flush: before the step, or when
//     a query (Physics2D) or a getter needs Box2D's view; never inside Box2D's step (the
//     world is locked there), so a handler may switch anything;
//   - off and on again before the flush is nothing for Box2D: the same body and shapes stay,
//     and pairs still touching at the next step begin afresh (enter after that step), as a
//     body switched off and on again would.
// Settings come from content/physics.json next to the scenes folder (PhysicsSettings.h).
//
// Conventions the game relies on:
//   units: world units, seconds, degrees (angular velocities in degrees per second),
//     forces in N, torques in N·m; gravity (0, -9.81) unless the settings say otherwise
//   messages go to the enabled components of the collider's object and of its body's
//     object; enter after the step the pair first touches, stay every later step, exit
//     after the step it parts, or at once when a collider is disabled, destroyed,
//     deactivated or switched between trigger and solid
//   collision normals point from the other collider towards the receiver's; an enter's
//     relativeVelocity is the other body's velocity minus the receiver's as they met
//   hinge angles and motor speeds are the joint body's relative to its connected body,
//     counter-clockwise positive
//   poses are written back before the messages, so handlers see where bodies are now;
//   a kinematic or static body on a child object of another body rides on it, adding its
//   own motion;
//   Box2D bodies let go of inside a handler are destroyed after the messages
#include <box2d/box2d.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/FlatMap.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"

namespace eng {

class Collider2D;
class Joint2D;
class Rigidbody2D;

class PhysicsWorld : public Service, private b2ContactListener, private b2ContactFilter {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The running engine's physics world (created on first use).
  static PhysicsWorld& Get();

  int order() const override { return -100; }
  void FixedStep(float dt) override;
  /// Interpolated bodies show their objects where they will be `ahead` seconds after the step.
  void FixedStepsDone(float ahead) override;
  void FrameBegin(float realDt) override;
  void SceneUnloading() override;

  const PhysicsSettings& settings() const { return settings_; }
  void ApplySettings(const PhysicsSettings& s);
  /// Reads a settings file; a broken one is logged (file, key, expectation) and ignored.
  bool LoadSettingsFile(const std::string& path);
  void setGravity(Vec2 g);
  void setIterations(int velocity, int position);
  void setQueriesHitTriggers(bool on) { settings_.queriesHitTriggers = on; }
  void IgnoreLayerCollision(int a, int b, bool ignore);
  /// Two colliders that never touch each other, whatever their layers.
  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
  bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;

  /// Attaches pending colliders, builds pending joints, applies pending mass changes and
  /// pushes transforms moved by code into their bodies.
  void SyncTransforms();
  /// Only the pending switches, attachments, joints and mass changes.
  void Flush();
  /// Sends the exit messages queued by removals (nested calls continue the same queue).
  void FlushExits();

  // Queries (Physics2D forwards here)
  void OverlapPoint(Vec2 p, std::uint32_t mask, std::vector<Collider2D*>& out, bool firstOnly);
  void OverlapShape(const b2Shape& shape, const b2Transform& xf, std::uint32_t mask, std::vector<Collider2D*>& out,
                    bool firstOnly);
  void Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask, std::vector<RaycastHit2D>& out,
               bool firstOnly);

  b2World& box2d() { return world_; }
  b2Body* ground() { return ground_; }
  std::uint64_t stepCount() const { return steps_; }
  bool dispatching() const { return dispatchDepth_ > 0; }
  /// Touching collider pairs right now.
  size_t touchingPairs() const { return livePairs_; }

  // ---- for the physics components ----
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void QueueCollider(Collider2D* c);
  void ForgetCollider(Collider2D* c);
  void AddStatic(Collider2D* c);
  void RemoveStatic(Collider2D* c);
  void QueueJoint(Joint2D* j);
  void AddJoint(Joint2D* j);
  void RemoveJoint(Joint2D* j);
  void QueueMass(Rigidbody2D* rb);
  void QueueMove(Rigidbody2D* rb);
  /// The body's Box2D body goes on or off at the next flush, as it asks then.
  void QueueSwitch(Rigidbody2D* rb);
  /// Out of play before Box2D hears of it: the pairs end now (exits queued, FlushExits sends
  /// them); pairs still touching begin afresh at the next step if it is back in play by then.
  void Withdraw(Collider2D& c);
  void Withdraw(Rigidbody2D& rb);
  /// The body list needs sorting again (a body came or went).
  void BodiesChanged() { bodiesUnsorted_ = true; }
  /// While silenced (teardown), removals send no messages.
  struct Silence {
    explicit Silence(PhysicsWorld& w) : w_(w) { ++w_.silent_; }
    ~Silence() { --w_.silent_; }
    PhysicsWorld& w_;
  };
  /// Ends every pair of `c` now (exit messages go out before this returns).
  void EndPairsOf(Collider2D& c);
  /// Ends the pairs of one body's colliders (type or simulation changes).
  void EndPairsOf(Rigidbody2D& rb);
  /// Destroys a body now, or after the messages when called from one.
  void DestroyBody(b2Body* body);
  /// Joints touching `rb` let go of it (its Box2D body is about to go); `destroyed` when
  /// the component itself goes away.
  void BodyGoing(Rigidbody2D& rb, bool destroyed);
  /// Joints attached to `rb` rebuild or refresh (its body came back or its mass changed).
  void BodyChanged(Rigidbody2D& rb, bool rebuild);
  void LayerChanged(Object& o);
  /// Wakes a body and what touches it (or only what touches `only`, one of its shapes):
  /// Box2D leaves sleeping neighbours hanging when shapes vanish or static bodies move.
  static void WakeAround(b2Body* body, b2Fixture* only = nullptr);

 private:
  // Box2D callbacks
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  enum class PairState : std::uint8_t { Free, Fresh, Live, Dead };
  struct Pair {
    Collider2D* a = nullptr;  // fixture A's collider of the first contact
    Collider2D* b = nullptr;
    b2Contact* contact = nullptr;  // one touching contact, for the records
    Vec2 impact;                   // velocity of b relative to a as they met
    int touching = 0;
    std::uint64_t began = 0;
    bool trigger = false;
    bool endedFresh = false;
    PairState state = PairState::Free;
  };
  struct Exit {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool trigger = false;
  };

  int NewPair();
  void KillPair(int index, bool sendExit);
  void Unlink(const Pair& p, int index);
  void FreeDeadPairs();
  b2Contact* AnotherContact(const Pair& p, b2Contact* except) const;
  void Dispatch();
  void ForEachContact(const Pair& p, const std::function<void(b2Contact*)>& fn) const;
  void Neutralize(Collider2D* c);
  void SendEnter(int index);
  void SendStay(int index);
  void SendExit(Collider2D* a, Collider2D* b, bool trigger, const Exit* guard);
  /// Someone on the collider's object or its body's object may handle the stay message.
  static bool Wants(const Collider2D& c, Component::Callback stay);
  void BuildRecord(const Pair& p, bool sideA, bool entering, Collision2D& out) const;
  void WriteBack();
  /// Only the pending switches on and off.
  void ApplySwitches();
  /// Withdrawn colliders back in play: their shapes' touching contacts begin pairs again.
  void RejoinWithdrawn();
  void StartMoves(float dt);
  void EndMoves();
  void SortBodies();

  template <class Alive, class Call>
  void SendTo(Collider2D& self, Alive&& alive, Call&& call, Component::Callback skip = {});

  PhysicsSettings settings_;
  b2World world_;
  b2Body* ground_ = nullptr;

  std::vector<Rigidbody2D*> bodies_;        // parents before children
  std::vector<Rigidbody2D*> nested_;        // bodies with a body above them, in the same order
  std::vector<Rigidbody2D*> interpolated_;  // bodies with interpolation, in the same order
  bool bodiesUnsorted_ = false;
  std::vector<Collider2D*> statics_;  // colliders on their own static body
  std::vector<Collider2D*> colliderQueue_;
  std::vector<Joint2D*> joints_;
  std::vector<Joint2D*> jointQueue_;
  std::vector<Rigidbody2D*> massQueue_;
  std::vector<Rigidbody2D*> movers_;
  std::vector<Rigidbody2D*> switchQueue_;
  std::vector<Collider2D*> withdrawn_;

  std::vector<Pair> pairs_;
  std::vector<int> freePairs_;
  std::vector<int> deadPairs_;
  size_t livePairs_ = 0;
  detail::FlatMap<const void*, int, detail::PointerHash> contactPair_;  // b2Contact -> pair
  detail::FlatMap<detail::PointerPair, int, detail::PointerPairHash> colliderPair_;
  std::vector<int> begun_;       // pairs begun in this step
  std::vector<Exit> stepExits_;  // pairs ended in this step
  std::deque<Exit> exits_;       // pairs ended by removals, sent at once
  size_t exitCursor_ = 0;
  int exitDepth_ = 0;
  std::vector<b2Body*> graveyard_;
  std::vector<detail::PointerPair> ignoredPairs_;

  std::uint64_t steps_ = 0;
  bool stepping_ = false;
  int dispatchDepth_ = 0;
  bool unloading_ = false;
  bool flushing_ = false;
  int silent_ = 0;
  float lastDt_ = 0.02f;
  int layerListener_ = 0;
};

}  // namespace eng
