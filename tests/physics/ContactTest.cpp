/*
 * Checks which messages colliders send when they meet, stay together and part, and what those
 * messages carry. The tests build a small scene, advance it with Steps (0.02 s a step) and read
 * the recorders put on the objects; a recorder's hook lets a test change the world from inside a
 * message. Folded merges a run of equal messages, so it shows their order, while Count shows how
 * many came. Tests that loop over cases destroy their objects at the end of a pass, so the next
 * case starts without them.
 */
#include <gtest/gtest.h>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace ft::test {
namespace {

using eng::Collider2D;
using eng::Object;
using eng::Rigidbody2D;
using eng::RigidbodyType2D;
using eng::Vec2;
using Events = std::vector<std::string>;

class Contacts : public PhysicsTest {
 protected:
  // Layer 9 ("Ground") leaves the default layer alone in these tests.
  void Physics2D_IgnoreGround() { physics_->IgnoreLayerCollision(9, 0, true); }
};

// The box has no body and the drop has one; both sides must still hear the same sequence. The
// 2.4-unit fall brings the drop in at about 6.9 units a second, or 0.14 a step, so the upper bound
// below shows that the stays end with the overlap.
TEST_F(Contacts, ABodyFallingThroughATriggerGetsEnterThenStaysThenExit) {
  Object* fire = Object::Create("Fire");
  fire->transform().setPosition({0, 5, 0});
  fire->AddComponent<eng::BoxCollider2D>()->setIsTrigger(true);
  auto* fireLog = fire->AddComponent<Recorder>();
  Object* drop = Ball("Drop", {0, 8}, 0.1f);
  auto* dropLog = drop->AddComponent<Recorder>();
  Steps(100);
  EXPECT_EQ(fireLog->Folded(), (Events{"trigger-enter:Drop", "trigger-stay:Drop", "trigger-exit:Drop"}));
  EXPECT_EQ(dropLog->Folded(), (Events{"trigger-enter:Fire", "trigger-stay:Fire", "trigger-exit:Fire"}));
  // From y = 5.6 down to y = 3.9 the drop overlaps the 1-unit box; it crosses that in a few steps.
  EXPECT_GE(fireLog->Count("trigger-stay"), 2);
  EXPECT_LE(fireLog->Count("trigger-stay"), 10);
  EXPECT_EQ(fireLog->Count("trigger-stay"), dropLog->Count("trigger-stay"));
  EXPECT_EQ(physics_->touchingPairs(), 0u);
}

// The same hit is read from both sides: normal and relative velocity change sign with the
// receiver, and collider names the other side while otherCollider names the receiver's own.
TEST_F(Contacts, CollisionRecordsPointFromTheOtherColliderToTheReceiver) {
  Object* floor = Floor(0);
  auto* floorLog = floor->AddComponent<Recorder>();
  Object* ball = Ball("Ball", {0.3f, 3}, 0.5f);
  auto* ballLog = ball->AddComponent<Recorder>();
  Steps(60);
  ASSERT_FALSE(ballLog->records.empty());
  ASSERT_EQ(ballLog->events.front(), "enter:Floor");
  const eng::Collision2D& hit = ballLog->records.front();
  ASSERT_GE(hit.contactCount, 1);
  EXPECT_NEAR(hit.contacts[0].normal.x, 0, 1e-4f);
  EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-4f) << "from the floor up into the ball";
  EXPECT_NEAR(hit.contacts[0].point.x, 0.3f, 0.01f);
  EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.05f);
  // The ball's centre falls from 3 to 0.5, which gives about 7 units a second on impact, so 5
  // leaves a margin. The value is the other side's velocity minus the receiver's, hence positive
  // here.
  EXPECT_GT(hit.relativeVelocity.y, 5) << "the floor rushes up at the ball";
  EXPECT_EQ(hit.collider, floor->GetComponent<Collider2D>());
  EXPECT_EQ(hit.otherCollider, ball->GetComponent<Collider2D>());
  EXPECT_EQ(hit.rigidbody, nullptr) << "the floor has no body";
  EXPECT_EQ(hit.otherRigidbody, ball->GetComponent<Rigidbody2D>());
  EXPECT_EQ(hit.gameObject(), floor);

  ASSERT_FALSE(floorLog->records.empty());
  const eng::Collision2D& seen = floorLog->records.front();
  EXPECT_NEAR(seen.contacts[0].normal.y, -1, 1e-4f) << "from the ball down into the floor";
  EXPECT_LT(seen.relativeVelocity.y, -5);
  EXPECT_EQ(seen.gameObject(), ball);
  // Resting: stays every step, the solver's impulse holds the ball up.
  EXPECT_EQ(floorLog->events.back(), "stay:Ball");
  // To cancel gravity for one step the impulse must be mass times 9.81 times 0.02, about 0.196 for
  // each unit of mass.
  EXPECT_NEAR(floorLog->records.back().contacts[0].normalImpulse,
              9.81f * 0.02f * ball->GetComponent<Rigidbody2D>()->mass(), 0.02f);
}

// The truck object has a body but no collider; its two shapes sit on children without bodies. The
// test follows that link as it is made, reshaped and finally cut.
TEST_F(Contacts, CollidersOnChildObjectsBelongToTheParentBody) {
  Floor(0);
  Object* truck = Body("Truck", {0, 5});
  auto* truckLog = truck->AddComponent<Recorder>();
  Object* wheel = Object::Create("Wheel", truck);
  wheel->transform().setLocalPosition({1, -1, 0});
  wheel->AddComponent<eng::CircleCollider2D>()->setRadius(0.5f);
  auto* wheelLog = wheel->AddComponent<Recorder>();
  Object* other = Object::Create("OtherWheel", truck);
  other->transform().setLocalPosition({-1, -1, 0});
  other->AddComponent<eng::CircleCollider2D>()->setRadius(0.5f);
  Steps(150);
  auto* rb = truck->GetComponent<Rigidbody2D>();
  EXPECT_EQ(wheel->GetComponent<Collider2D>()->attachedRigidbody(), rb);
  EXPECT_EQ(rb->attachedColliders().size(), 2u);
  // The wheels hang 1 below the truck and have radius 0.5, so the truck comes to rest at 1 + 0.5 =
  // 1.5.
  EXPECT_NEAR(truck->transform().position().y, 1.5f, 0.02f) << "the wheels' bottoms rest on the floor";
  EXPECT_NEAR(wheel->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(wheelLog->events.front(), "enter:Floor") << "the collider's own object hears it";
  EXPECT_EQ(truckLog->Count("enter"), 2) << "and the body's object hears it for each collider";

  // Moving a child collider in code reshapes the body.
  wheel->transform().setLocalPosition({1, -2, 0});
  Steps(100);
  EXPECT_NEAR(wheel->transform().position().y, 0.5f, 0.05f);
  // The wheel centres are now 2 apart sideways and 1 apart in height, so the truck must turn about
  // 27 degrees (the arctangent of 1/2) for both to stand on the floor. The bound of 5 just asks
  // for a clear tilt.
  EXPECT_GT(std::fabs(truck->transform().rotation()), 5) << "one wheel is now longer: the truck tilts";

  // Without the body, the child colliders stand on their own (static) and stop moving.
  Object::DestroyImmediate(other);
  truck->GetComponent<Rigidbody2D>();
  eng::Component::Destroy(rb);
  Steps(1);
  EXPECT_EQ(wheel->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
  EXPECT_TRUE(wheel->GetComponent<Collider2D>()->attached());
}

struct DestroyCase {
  const char* name;
  bool immediate;  // DestroyImmediate inside the callback, else Object::Destroy
  bool self;       // the receiver destroys its own object, else the other one
};

class DestroyInCallback : public PhysicsTest, public ::testing::WithParamInterface<DestroyCase> {};

// Drop and Neighbour start at the same height with the same radius, so they reach the fire in the
// same step. The drop is therefore destroyed while the messages of a second pair are still due,
// and that pair must come through unharmed.
TEST_P(DestroyInCallback, IsSafeAndTheSurvivorHearsTheExit) {
  const DestroyCase& c = GetParam();
  Object* fire = Object::Create("Fire");
  fire->AddComponent<eng::BoxCollider2D>()->setIsTrigger(true);
  auto* fireLog = fire->AddComponent<Recorder>();
  Object* drop = Ball("Drop", {0, 1}, 0.1f);
  auto* dropLog = drop->AddComponent<Recorder>();
  // The balls are 0.5 apart with radii of 0.1, so they do not touch each other and the fire is the
  // one thing both meet.
  Object* neighbour = Ball("Neighbour", {0.5f, 1}, 0.1f);
  auto* neighbourLog = neighbour->AddComponent<Recorder>();
  // Turns false once the drop is gone, which lets the test check for its end without touching a
  // dead pointer.
  eng::Ref<Object> dropRef(drop);

  Recorder* actor = c.self ? dropLog : fireLog;
  actor->then = [&](Recorder& r, const std::string& kind, Collider2D& other) {
    if (kind != "trigger-enter") return;
    // The fire also hears Neighbour enter; without this test it would destroy the ball that is
    // meant to survive.
    if (!c.self && other.gameObject() != drop) return;
    Object* victim = c.self ? r.gameObject() : other.gameObject();
    if (c.immediate)
      Object::DestroyImmediate(victim);
    else
      Object::Destroy(victim);
  };
  Steps(40);
  EXPECT_FALSE(dropRef);
  EXPECT_EQ(fireLog->Count("trigger-enter"), 2);
  // Exactly one exit, whether the drop goes inside the message or later: none would leave the fire
  // believing it is still occupied, and two would mean the pair was closed twice.
  EXPECT_EQ(fireLog->Count("trigger-exit:Drop"), 1) << ::testing::PrintToString(fireLog->Folded());
  EXPECT_EQ(fireLog->Folded().back(), "trigger-exit:Neighbour") << "the other drop went on through";
  EXPECT_EQ(neighbourLog->Folded(), (Events{"trigger-enter:Fire", "trigger-stay:Fire", "trigger-exit:Fire"}));
  EXPECT_EQ(physics_->touchingPairs(), 0u);
}

// The name generator makes each case's name part of the test's name, so names must be unique and
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, DestroyInCallback,
                         ::testing::Values(DestroyCase{"SelfNow", true, true}, DestroyCase{"SelfLater", false, true},
                                           DestroyCase{"OtherNow", true, false},
                                           DestroyCase{"OtherLater", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The drop takes itself out of the fire's reach during its own enter message. In both cases the
// pair must close without a stay in between.
TEST_F(Contacts, DeactivatingOrReLayeringInsideACallbackTakesEffect) {
  Physics2D_IgnoreGround();
  struct Case {
    const char* what;
    bool deactivate;  // else re-layer out of the fire's reach
  };
  for (Case c : {Case{"deactivate", true}, Case{"re-layer", false}}) {
    Object* fire = Object::Create("Fire");
    fire->AddComponent<eng::BoxCollider2D>()->setIsTrigger(true);
    auto* fireLog = fire->AddComponent<Recorder>();
    Object* drop = Ball("Drop", {0, 1}, 0.1f);
    auto* dropLog = drop->AddComponent<Recorder>();
    dropLog->then = [&](Recorder& r, const std::string& kind, Collider2D&) {
      if (kind != "trigger-enter") return;
      if (c.deactivate)
        r.gameObject()->SetActive(false);
      else
        r.gameObject()->setLayer(9);
    };
    Steps(40);
    EXPECT_EQ(fireLog->Folded(), (Events{"trigger-enter:Drop", "trigger-exit:Drop"})) << c.what;
    EXPECT_EQ(physics_->touchingPairs(), 0u) << c.what;
    // A re-layered drop is still simulated: 40 steps are 0.8 s, a fall of about 3.1 from y = 1.
    // The deactivated one is not checked for movement.
    if (!c.deactivate) EXPECT_LT(drop->transform().position().y, -1) << "fell on through";
    Object::DestroyImmediate(fire);
    Object::DestroyImmediate(drop);
  }
}

TEST_F(Contacts, DisablingOrDeactivatingAColliderSendsTheExitAtOnce) {
  Floor(0);
  Object* ball = Ball("Ball", {0, 0.5f}, 0.5f);
  auto* log = ball->AddComponent<Recorder>();
  Steps(5);
  ASSERT_EQ(log->events.back(), "stay:Floor");
  auto* col = ball->GetComponent<Collider2D>();
  col->setEnabled(false);
  // No step lies between the switch and this check: the exit is sent from inside the setter.
  EXPECT_EQ(log->events.back(), "exit:Floor");
  Steps(20);
  EXPECT_LT(ball->transform().position().y, 0) << "nothing holds it now";
  col->setEnabled(true);
  // The ball has sunk below the floor's surface and picked up speed, so both position and velocity
  // are put back before the second landing.
  ball->transform().setPosition({0, 0.5f, 0});
  ball->GetComponent<Rigidbody2D>()->setVelocity({0, 0});
  Steps(3);
  EXPECT_EQ(log->Count("enter"), 2);
  // Deactivating the floor: the ball's side hears the exit.
  Object* floor = world().Find("Floor");
  floor->SetActive(false);
  EXPECT_EQ(log->events.back(), "exit:Floor");
}

// The change has two halves: the collision's exit comes at once from the setter, while the
// trigger's enter waits for the next step to find the overlap.
TEST_F(Contacts, SwitchingToATriggerEndsTheCollisionAndStartsATriggerPair) {
  Object* wall = Floor(0);
  auto* wallCol = wall->GetComponent<Collider2D>();
  Object* ball = Ball("Ball", {0, 0.5f}, 0.5f);
  auto* log = ball->AddComponent<Recorder>();
  Steps(5);
  wallCol->setIsTrigger(true);
  EXPECT_EQ(log->events.back(), "exit:Floor");
  Steps(1);
  EXPECT_EQ(log->events.back(), "trigger-enter:Floor");
  Steps(60);
  EXPECT_LT(ball->transform().position().y, -1.5f) << "falls through the trigger";
  EXPECT_EQ(log->events.back(), "trigger-exit:Floor");
  wallCol->setIsTrigger(false);
  ball->transform().setPosition({0, 2, 0});
  Steps(60);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "solid again";
}

TEST_F(Contacts, AColliderPairIsOnePairHoweverManyShapesTouch) {
  // A concave ground (split into pieces inside) with a ball rolling across the seams.
  Object* ground = Object::Create("Ground");
  // Flat on top; the notch underneath makes the split's seams reach the surface.
  ground->AddComponent<eng::PolygonCollider2D>()->setPoints(
      {{-10, -2}, {-1, -2}, {0, -0.5f}, {1, -2}, {10, -2}, {10, 0}, {-10, 0}});
  Object* ball = Ball("Ball", {-6, 0.5f}, 0.5f);
  ball->GetComponent<Rigidbody2D>()->setVelocity({4, 0});
  auto* log = ball->AddComponent<Recorder>();
  Steps(150);
  EXPECT_GT(ball->transform().position().x, 0);
  // If pairs were counted by shape, rolling over a seam would bring a second enter, or an exit for
  // the piece left behind.
  EXPECT_EQ(log->Count("enter"), 1) << ::testing::PrintToString(log->Folded());
  EXPECT_EQ(log->Count("exit"), 0);
}

// A sleeping body is skipped by the solver, so each way of removing the support has to wake the
// crate as well; otherwise it would go on hanging in the air.
TEST_F(Contacts, ASleepingBodyFallsWhenWhatHoldsItGoesAway) {
  struct Case {
    const char* what;
    std::function<void(Object& platform, Object& crate)> act;
  };
  const Case cases[] = {
      {"platform switched off", [](Object& p, Object&) { p.SetActive(false); }},
      {"its collider disabled", [](Object& p, Object&) { p.GetComponent<Collider2D>()->setEnabled(false); }},
      {"moved away in code",
       [](Object& p, Object&) {
         // The platform's top drops from 0.5 to -2.5, so the crate lands on it again with its
         // centre at -2, still under the limit of -1 checked below.
         p.transform().Translate({0, -3, 0});
       }},
      {"turned into a trigger", [](Object& p, Object&) { p.GetComponent<Collider2D>()->setIsTrigger(true); }},
      {"re-layered out of reach",
       [](Object& p, Object& c) {
         // Layer 8 does not collide with itself in this setup, so both objects have to move there
         // to lose each other.
         c.setLayer(8);
         p.setLayer(8);
       }},
  };
  for (const Case& c : cases) {
    Object* platform = Object::Create("Platform");
    platform->AddComponent<eng::BoxCollider2D>()->setSize({4, 1});
    Object* crate = Box("Crate", {0, 1}, {1, 1});
    auto* rb = crate->GetComponent<Rigidbody2D>();
    // Box2D lets a body sleep after about half a second at rest; 100 steps are two seconds.
    Steps(100);
    ASSERT_TRUE(rb->IsSleeping()) << c.what;
    c.act(*platform, *crate);
    Steps(50);
    EXPECT_LT(crate->transform().position().y, -1) << c.what;
    Object::DestroyImmediate(platform);
    Object::DestroyImmediate(crate);
  }
}

// A sliding crate measures friction and a dropped ball measures bounce, both on the same floor.
// The ball stands at x = -20, out of the crate's way.
TEST_F(Contacts, MaterialsSetFrictionAndBounce) {
  struct Case {
    const char* what;
    eng::PhysicsMaterial2D material;
    bool slides;     // a sliding crate keeps most of its speed
    float bounceUp;  // lowest peak after the first bounce, as a share of the drop height
  };
  const Case cases[] = {
      {"ice", {0, 0}, true, 0},
      {"rubber", {0.9f, 0.9f}, false, 0.6f},
  };
  for (const Case& c : cases) {
    Object* floor = Floor(0, 200);
    floor->GetComponent<Collider2D>()->setSharedMaterial(c.material);
    Object* crate = Box("Crate", {0, 0.5f}, {1, 1});
    crate->GetComponent<Collider2D>()->setSharedMaterial(c.material);
    crate->GetComponent<Rigidbody2D>()->setVelocity({5, 0});
    Object* ball = Ball("Ball", {-20, 5}, 0.5f);
    ball->GetComponent<Collider2D>()->setSharedMaterial(c.material);
    float peak = 0;
    bool bounced = false;
    // The 4.5-unit fall takes about 0.96 s and the rise after a 0.9 bounce about 0.86 s, so the
    // two seconds of this loop are just enough to see the first peak. Fewer steps could miss it.
    for (int i = 0; i < 100; ++i) {
      Steps(1);
      float vy = ball->GetComponent<Rigidbody2D>()->velocity().y;
      if (vy > 0) bounced = true;
      // Heights count once the ball has moved upwards; otherwise the starting height would pass
      // for the peak. The 0.5 taken off is the radius, so a ball lying on the floor reads 0.
      if (bounced) peak = std::max(peak, ball->transform().position().y - 0.5f);
    }
    float v = crate->GetComponent<Rigidbody2D>()->velocity().x;
    if (c.slides)
      EXPECT_NEAR(v, 5, 0.1f) << c.what;
    else
      EXPECT_LT(v, 1) << c.what;
    // For rubber this asks for 0.6 * 4.5 = 2.7 units. A bounce that keeps 0.9 of the speed would
    // ideally reach 0.81 of the height, about 3.6.
    EXPECT_GE(peak, c.bounceUp * 4.5f) << c.what;
    if (c.bounceUp == 0) EXPECT_LT(peak, 0.05f) << c.what;
    Object::DestroyImmediate(floor);
    Object::DestroyImmediate(crate);
    Object::DestroyImmediate(ball);
  }
}

// Objects whose components leave the stay messages empty are no longer offered them; a
// handler added later, or enabled again, gets them from the next step on.
class Idle : public eng::Component {
  FT_COMPONENT(Idle, eng::Component)
};
FT_REGISTER_COMPONENT(Idle)

TEST_F(Contacts, StaysReachAHandlerAddedOrEnabledWhileThePairTouches) {
  // Idle stands on all three objects, so they have a component but nobody who handles stays. The
  // 20 steps give the physics time to stop offering them before the recorders arrive.
  Object* floor = Floor(0);
  floor->AddComponent<Idle>();
  Object* ball = Ball("Ball", {0, 0.6f}, 0.5f);
  ball->AddComponent<Idle>();
  Object* zone = Object::Create("Zone");
  zone->AddComponent<eng::BoxCollider2D>()->setIsTrigger(true);
  zone->AddComponent<Idle>();
  Steps(20);
  auto* ballLog = ball->AddComponent<Recorder>();
  auto* zoneLog = zone->AddComponent<Recorder>();
  Steps(3);
  EXPECT_EQ(ballLog->Count("stay:Floor"), 3);
  EXPECT_EQ(ballLog->Count("trigger-stay:Zone"), 3);
  // Three records beside six stay messages: the trigger messages add no collision record.
  ASSERT_EQ(ballLog->records.size(), 3u);
  EXPECT_NEAR(ballLog->records.back().contacts[0].normal.y, 1, 1e-4f) << "a full record, built for the newcomer";
  // The recorder came after the overlap began, so it sees no enter: a late handler is not told
  // again about the start.
  EXPECT_EQ(zoneLog->events, (Events{"trigger-stay:Ball", "trigger-stay:Ball", "trigger-stay:Ball"}));
  ballLog->setEnabled(false);
  Steps(2);
  ballLog->setEnabled(true);
  Steps(2);
  // Three before the pause, none during the two disabled steps, and two after it.
  EXPECT_EQ(ballLog->Count("stay:Floor"), 5);
}

// Both recorders sit on the same object, which shows that the filter works on the single component
// and not on the whole object.
TEST_F(Contacts, MessagesGoOnlyToEnabledComponents) {
  Floor(0);
  Object* ball = Ball("Ball", {0, 0.5f}, 0.5f);
  auto* on = ball->AddComponent<Recorder>();
  auto* off = ball->AddComponent<Recorder>();
  off->setEnabled(false);
  Steps(3);
  EXPECT_GT(on->events.size(), 0u);
  EXPECT_TRUE(off->events.empty());
}

// Covers both kinds of edge from both sides; of the four cases, the one-sided edge met from below
// is the one that lets the ball through.
TEST_F(Contacts, EdgesAreSmoothTwoSidedOrOneSided) {
  struct Case {
    bool oneSided;
    float startY;
    bool held;
  };
  for (Case c : {Case{false, 1, true}, Case{false, -1, true}, Case{true, 1, true}, Case{true, -1, false}}) {
    Object* road = Object::Create("Road");
    auto* edge = road->AddComponent<eng::EdgeCollider2D>();
    // Uneven segments put joins at x = -3, 0 and 4. A held ball must end beyond 4, so it has
    // crossed all of them without being stopped.
    edge->setPoints({{-10, 0}, {-3, 0}, {0, 0}, {4, 0}, {10, 0}});
    edge->setOneSided(c.oneSided);
    Object* ball = Ball("Ball", {-8, c.startY}, 0.4f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    if (c.startY < 0) rb->setGravityScale(-1);  // falls upwards onto the road's underside
    rb->setVelocity({8, 0});
    Steps(150);
    float y = ball->transform().position().y;
    std::string what =
        std::string(c.oneSided ? "one-sided" : "two-sided") + (c.startY > 0 ? " from above" : " from below");
    if (c.held) {
      // The ball rests at +0.4 on top or at -0.4 against the underside, hence the absolute value.
      EXPECT_NEAR(std::fabs(y), 0.4f, 0.02f) << what;
      EXPECT_GT(ball->transform().position().x, 4) << what << ": rolled over the joins";
    } else {
      EXPECT_GT(y, 1) << what << ": passes through";
    }
    Object::DestroyImmediate(road);
    Object::DestroyImmediate(ball);
  }
}

TEST_F(Contacts, ALoopedEdgeHoldsWhatIsInsideAndKeepsOutWhatIsOutside) {
  Object* tank = Object::Create("Tank");
  auto* edge = tank->AddComponent<eng::EdgeCollider2D>();
  edge->setPoints({{-2, 0}, {2, 0}, {2, 3}, {-2, 3}});
  edge->setLoop(true);
  // Four points give three edges in an open chain; the loop adds the fourth, here the left wall
  // from (-2, 3) back to (-2, 0).
  EXPECT_EQ(edge->edgeCount(), 4);
  Object* inside = Ball("Inside", {0, 1}, 0.3f);
  // Sent up and to the right, so that the ball runs into the walls and does not just settle on the
  // bottom.
  inside->GetComponent<Rigidbody2D>()->setVelocity({6, 3});
  Object* outside = Ball("Outside", {0, 5}, 0.3f);
  Steps(150);
  Vec2 p = inside->transform().position().xy();
  EXPECT_TRUE(p.x > -2 && p.x < 2 && p.y > 0 && p.y < 3) << p.x << ", " << p.y;
  // The lid lies at y = 3 and the radius is 0.3, which puts the resting centre at 3.3.
  EXPECT_NEAR(outside->transform().position().y, 3.3f, 0.02f) << "rests on the lid";
}

}  // namespace
}  // namespace ft::test
