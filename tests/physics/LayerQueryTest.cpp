/*
 * Checks which colliders may touch and which ones a query finds. The first group drops balls on a
 * floor and changes layers, the layer matrix or single pairs while the simulation runs, then reads
 * heights and recorded contact messages. The second group mostly places colliders and asks points,
 * circles, boxes and rays about them without a step in between, so a query has to see the latest
 * shapes by itself. The layer names and the rule that water ignores water are in place before the
 * tests start. The end feeds in malformed shapes and non-finite numbers and expects a log message
 * or an empty answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace ft::test {
namespace {

using eng::Collider2D;
using eng::Object;
using eng::Physics2D;
using eng::Rigidbody2D;
using eng::Vec2;

constexpr int kWater = 8, kGround = 9;

class Layers : public PhysicsTest {};

TEST_F(Layers, DropletsPassThroughEachOtherButNotThroughTheGround) {
  Object* floor = Floor(0);
  floor->setLayer(kGround);
  // The centre is one radius above the floor's top at 0, so this droplet is already at rest.
  Object* low = Ball("Low", {0, 0.2f}, 0.2f);
  Object* high = Ball("High", {0, 1}, 0.2f);
  low->setLayer(kWater);
  high->setLayer(kWater);
  Steps(100);
  EXPECT_NEAR(low->transform().position().y, 0.2f, 0.02f);
  // Both droplets end at the same spot. Had they collided, the upper one could not have come to
  // rest inside the lower.
  EXPECT_NEAR(high->transform().position().y, 0.2f, 0.02f) << "water on water does not collide";
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kWater, kWater));
  EXPECT_EQ(Physics2D::NameToLayer("Water"), kWater);
  EXPECT_EQ(Physics2D::LayerToName(kGround), "Ground");
  // A name that is no layer adds no bit, so the mask is 256 + 512 = 768.
  EXPECT_EQ(Physics2D::GetMask({"Water", "Ground", "Nothing"}), (1u << kWater) | (1u << kGround));
}

TEST_F(Layers, ReLayeringADropletRefiltersAtOnce) {
  Floor(0)->setLayer(kGround);
  Object* low = Ball("Low", {0, 0.2f}, 0.2f);
  low->setLayer(kWater);
  Object* drop = Ball("Drop", {0, 2}, 0.2f);
  drop->setLayer(kWater);
  auto* log = drop->AddComponent<Recorder>();
  // In 0.2 s the droplet falls only about 0.2 units, so it is still well above the other one when
  // its layer changes.
  Steps(10);
  drop->setLayer(0);  // falls onto the other droplet now
  Steps(100);
  // The lower centre is at 0.2 and the two radii add 0.4, so a droplet resting on top sits at 0.6.
  EXPECT_NEAR(drop->transform().position().y, 0.6f, 0.05f);
  EXPECT_EQ(log->events.front(), "enter:Low");
  // And back: the pair ends on the next step and the droplet sinks through.
  drop->setLayer(kWater);
  Steps(1);
  EXPECT_EQ(log->events.back(), "exit:Low");
  Steps(50);
  EXPECT_NEAR(drop->transform().position().y, 0.2f, 0.05f);
}

TEST_F(Layers, TheMatrixChangesAtRunTime) {
  Object* floor = Floor(0);
  floor->setLayer(kGround);
  Object* drop = Ball("Drop", {0, 0.2f}, 0.2f);
  drop->setLayer(kWater);
  auto* log = drop->AddComponent<Recorder>();
  Steps(5);
  Physics2D::IgnoreLayerCollision(kWater, kGround);
  // Asked with the layers swapped, because the rule holds for the pair and not for an order.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kGround, kWater));
  // The droplet was resting, so the new rule also has to end a contact that already exists. In 0.6
  // s it then falls about 1.8 units.
  Steps(30);
  EXPECT_EQ(log->events.back(), "exit:Floor");
  EXPECT_LT(drop->transform().position().y, -0.5f);
  Physics2D::IgnoreLayerCollision(kWater, kGround, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kWater, kGround));
}

TEST_F(Layers, APairOfCollidersCanIgnoreEachOther) {
  Object* floor = Floor(0);
  Object* ghost = Ball("Ghost", {0, 0.5f}, 0.5f);
  Object* crate = Box("Crate", {3, 0.5f}, {1, 1});
  auto* log = ghost->AddComponent<Recorder>();
  Steps(5);
  auto* a = ghost->GetComponent<Collider2D>();
  auto* b = floor->GetComponent<Collider2D>();
  // This rule belongs to the two colliders and not to their layers, so the crate keeps its contact
  // with the same floor.
  Physics2D::IgnoreCollision(*a, *b);
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(*b, *a));
  Steps(30);
  EXPECT_EQ(log->events.back(), "exit:Floor");
  EXPECT_LT(ghost->transform().position().y, -1) << "drops through the floor";
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f) << "the others still stand on it";
  Physics2D::IgnoreCollision(*a, *b, false);
  // The ball is lifted before the next step runs, so it meets the floor from above and not from
  // within.
  ghost->transform().setPosition({0, 2, 0});
  Steps(60);
  EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.02f);
}

class Queries : public PhysicsTest {};

// Gives a null result a name, so a failed comparison prints "none" where reading the name directly
// would crash.
std::string NameOf(const Collider2D* c) { return c ? c->name() : "none"; }

TEST_F(Queries, PointCircleAndBoxFindCollidersByLayerAndDepth) {
  Object* back = Object::Create("Back");
  back->transform().setPosition({0, 0, 5});
  back->AddComponent<eng::BoxCollider2D>()->setSize({4, 4});
  Object* front = Object::Create("Front");
  front->transform().setPosition({0, 0, -1});
  front->AddComponent<eng::BoxCollider2D>()->setSize({2, 2});
  Object* button = Object::Create("Button");
  button->transform().setPosition({10, 0, 0});
  button->setLayer(5);
  auto* trigger = button->AddComponent<eng::CircleCollider2D>();
  trigger->setIsTrigger(true);

  // Both boxes cover this point. The one with the smaller z, -1 against 5, comes first, and the
  // list below keeps the same order.
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.5f, 0.5f})), front->name()) << "nearest to the camera first";
  auto all = Physics2D::OverlapPointAll({0.5f, 0.5f});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->gameObject(), back);
  // The front box reaches only to 1 and the back one to 2, so this point is in the back box alone.
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({1.5f, 1.5f})), back->name());
  EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({10, 0})), button->name()) << "triggers are hit";
  // Every layer bit but the button's is set.
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}, ~(1u << 5)), nullptr) << "masked out";
  Physics2D::setQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
  // The setting applies to every query, and the ones below that look for the button need triggers
  // to be found.
  Physics2D::setQueriesHitTriggers(true);

  // The circle reaches left to 1.9, just over the back box's edge at 2 and far from the front
  // one's at 1.
  EXPECT_EQ(Physics2D::OverlapCircleAll({2.5f, 0}, 0.6f).size(), 1u);
  EXPECT_EQ(NameOf(Physics2D::OverlapCircle({2.3f, 0}, 0.6f)), back->name());
  EXPECT_EQ(Physics2D::OverlapCircle({3, 3}, 0.5f), nullptr);
  // The box ends at x 9.6, which is 0.4 short of the button's centre, so a hit relies on the
  // circle's default radius being larger than that.
  EXPECT_EQ(NameOf(Physics2D::OverlapBox({9, 0}, {1.2f, 0.2f}, 0)), button->name());
  EXPECT_EQ(Physics2D::OverlapBox({8.7f, 0.7f}, {0.4f, 0.4f}, 45), nullptr);

  // A collider moved by code is found at its new place right away (UI widgets do this).
  button->transform().setPosition({20, 0, 0});
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({20, 0})), button->name());
  EXPECT_TRUE(trigger->OverlapPoint({20.2f, 0.2f}));
  EXPECT_NEAR(trigger->bounds().center().x, 20, 1e-4f);
  // Scaled with its object (a pressed button pops).
  button->transform().setLocalScale({3, 3, 1});
  // This point is 1.2 from the centre and is covered only because the scale of 3 widens the
  // radius.
  EXPECT_TRUE(trigger->OverlapPoint({21.2f, 0}));
}

TEST_F(Queries, RaycastsReportTheFirstHitAndAllHits) {
  Object* wall = Object::Create("Wall");
  wall->transform().setPosition({5, 0, 0});
  wall->AddComponent<eng::BoxCollider2D>()->setSize({1, 4});
  Object* far = Object::Create("Far");
  far->transform().setPosition({9, 0, 0});
  far->AddComponent<eng::CircleCollider2D>()->setRadius(1);

  auto hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), wall);
  // The wall is 1 wide around x 5, so its near face is at 4.5, and the normal points back towards
  // the ray's start.
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  // A length of 4 ends before the face at 4.5.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  // The direction has length 2, yet distances are still in world units: the far circle begins at 9
  // - 1 = 8.
  auto all = Physics2D::RaycastAll({0, 0}, {2, 0});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].collider->gameObject(), far);
  EXPECT_NEAR(all[1].distance, 8, 1e-3f);
  auto inside = Physics2D::Raycast({5, 1}, {1, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.collider->gameObject(), wall);
  EXPECT_FLOAT_EQ(inside.distance, 0) << "a ray that starts inside hits at once";
  EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {12, 0}).collider), wall->name());
  // A mask of 0 holds no layer, so the ray reports nothing even though the wall is in its way.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, -1, 0u).collider, nullptr);
}

TEST_F(Queries, ConcavePolygonsKeepTheirNotch) {
  Object* l = Object::Create("L");
  // Box2D's polygon shapes are convex, so this outline can keep its notch only when it is split
  // into several pieces.
  l->AddComponent<eng::PolygonCollider2D>()->setPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  EXPECT_TRUE(Physics2D::OverlapPoint({2.5f, 0.5f}));
  EXPECT_TRUE(Physics2D::OverlapPoint({0.5f, 2.5f}));
  EXPECT_FALSE(Physics2D::OverlapPoint({2, 2})) << "the notch of the L is empty";
  // Many corners, clockwise: still fine.
  std::vector<Vec2> star;
  for (int i = 0; i < 20; ++i) {
    // Even corners are tips at radius 3 and odd ones lie at radius 1, 18 degrees apart. The minus
    // sign makes them run clockwise. With 20 corners the star is also beyond the 8 vertices that
    // Box2D allows a polygon by default.
    float r = i % 2 ? 1.f : 3.f, a = -i * 2 * eng::kPi / 20;
    star.push_back({20 + r * std::cos(a), r * std::sin(a)});
  }
  Object* s = Object::Create("Star");
  s->AddComponent<eng::PolygonCollider2D>()->setPoints(star);
  EXPECT_TRUE(Physics2D::OverlapPoint({20, 0}));
  EXPECT_TRUE(Physics2D::OverlapPoint({22.8f, 0}));
  // At 18 degrees the outline is only 1 from the centre, so 2.5 lies in the open between two tips.
  EXPECT_FALSE(Physics2D::OverlapPoint({20 + 2.5f * std::cos(eng::kPi / 10), 2.5f * std::sin(eng::kPi / 10)}));
}

TEST_F(Queries, PolygonsWithSeveralPathsAreSeveralSolids) {
  Object* o = Object::Create("Islands");
  auto* poly = o->AddComponent<eng::PolygonCollider2D>();
  poly->SetPath(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  poly->SetPath(1, {{5, 0}, {6, 0}, {5.5f, 1}});
  EXPECT_EQ(poly->pathCount(), 2);
  EXPECT_TRUE(Physics2D::OverlapPoint({0.5f, 0.5f}));
  EXPECT_TRUE(Physics2D::OverlapPoint({5.5f, 0.3f}));
  EXPECT_FALSE(Physics2D::OverlapPoint({3, 0.5f}));
  // The second island's middle moves from x 5.5 to 11, while y keeps its scale.
  o->transform().setLocalScale({2, 1, 1});
  EXPECT_TRUE(Physics2D::OverlapPoint({11, 0.3f})) << "scaled with its object";
}

TEST_F(Queries, BadShapesAreReportedAndAddNothing) {
  struct Case {
    const char* what;
    std::function<void(Object&)> make;
    const char* message;
  };
  std::vector<Case> cases = {
      {"crossed polygon",
       [](Object& o) {
         // The edges from (0, 0) to (1, 1) and from (1, 0) to (0, 1) cross in the middle, so the
         // points enclose no single area.
         o.AddComponent<eng::PolygonCollider2D>()->setPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
       },
       "PolygonCollider2D on \"Bad\": field \"points\": expected a simple outline"},
      {"two points",
       [](Object& o) {
         o.AddComponent<eng::PolygonCollider2D>()->setPoints({{0, 0}, {1, 1}});
       },
       "field \"points\": expected at least 3 points, got 2"},
      {"flat box",
       [](Object& o) {
         o.AddComponent<eng::BoxCollider2D>()->setSize({0, 1});
       },
       "BoxCollider2D on \"Bad\": field \"size\""},
      {"no radius", [](Object& o) { o.AddComponent<eng::CircleCollider2D>()->setRadius(-1); },
       "CircleCollider2D on \"Bad\": field \"radius\""},
  };
  for (auto& c : cases) {
    // A message left by the case before must not satisfy this one.
    log_->lines.clear();
    Object* o = Object::Create("Bad");
    c.make(*o);
    Steps(1);
    EXPECT_TRUE(log_->Contains(c.message)) << c.what << ": " << ::testing::PrintToString(log_->lines);
    // The point lies in the middle of the unit square that the bad outlines span, so a shape built
    // in spite of the error would probably be found here.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), nullptr) << c.what;
    // Removed at once, so that the next object called "Bad" is alone in the world.
    Object::DestroyImmediate(o);
  }
}

}  // namespace
}  // namespace ft::test

namespace ft::test {
namespace {

// Box2D aborts the process on many bad values; none of these may reach it.
TEST_F(Queries, BadValuesNeverReachBox2D) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  Floor(0);
  Object* ball = Ball("Ball", {0, 2}, 0.5f);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  Object* arm = Box("Arm", {3, 2}, {1, 0.2f});
  auto* hinge = arm->AddComponent<eng::HingeJoint2D>();
  auto* spring = ball->AddComponent<eng::SpringJoint2D>();
  spring->setConnectedAnchor({0, 5});
  // Bodies and joints are running by now, so the values below reach live objects and not just
  // settings waiting for a start.
  Steps(2);

  rb->setVelocity({nan, 1});
  rb->setAngularVelocity(inf);
  rb->AddForce({inf, 0});
  rb->AddForceAtPosition({1, 0}, {nan, 0});
  rb->AddTorque(nan);
  rb->MovePosition({nan, nan});
  rb->setMass(nan);
  rb->setDrag(-5);
  rb->setCenterOfMass({nan, 0});
  hinge->setLimits({nan, 10});
  hinge->setMotor({inf, 10});
  hinge->setUseLimits(true);
  spring->setDistance(nan);
  spring->setFrequency(nan);
  spring->setDampingRatio(-1);
  Physics2D::setGravity({nan, 0});
  auto* col = ball->GetComponent<eng::Collider2D>();
  col->setSharedMaterial({-1, -1});
  col->setDensity(-3);
  // NaN spreads through every sum it enters, so one that got into the simulation would still show
  // in these positions after ten steps.
  Steps(10);
  EXPECT_TRUE(std::isfinite(ball->transform().position().y));
  EXPECT_TRUE(std::isfinite(arm->transform().rotation()));

  // Zero inertia about a far centre of mass, and a zero-size inertia.
  arm->GetComponent<Rigidbody2D>()->setCenterOfMass({1000, 0});
  // Box2D subtracts mass times squared distance from the inertia it is given, to get the inertia
  // about the centre of mass. At a distance of 1000 that is a million times the mass, so a small
  // inertia would end up below zero, which Box2D asserts against.
  arm->GetComponent<Rigidbody2D>()->setInertia(0);
  Steps(5);
  EXPECT_TRUE(std::isfinite(arm->transform().position().x));

  // A broken transform leaves the body where it was, with an error.
  ball->transform().setPosition({nan, 1, 0});
  Steps(2);
  EXPECT_TRUE(log_->Contains("Rigidbody2D on \"Ball\": the transform is not a finite position"));
  EXPECT_TRUE(std::isfinite(rb->position().x));
  ball->transform().setPosition({0, 2, 0});
  Steps(2);

  // Shapes Box2D would refuse: points too close for a chain, points that weld across.
  Object* road = Object::Create("Road");
  // Box2D's chains need neighbouring points more than 0.005 apart, and the first three are spaced
  // by 0.004.
  road->AddComponent<eng::EdgeCollider2D>()->setPoints({{0, 0}, {0.004f, 0}, {0.008f, 0}, {5, 0}});
  Object* sliver = Object::Create("Sliver");
  // The first and third points almost coincide but are not neighbours in the list, so comparing
  // each point only with the next would miss them.
  sliver->AddComponent<eng::PolygonCollider2D>()->setPoints({{0, 0}, {1, 0}, {0.0001f, 0.0001f}, {0, 1}});
  Object* huge = Object::Create("Huge");
  huge->AddComponent<eng::CircleCollider2D>()->setRadius(inf);
  Steps(2);
  EXPECT_TRUE(log_->Contains("CircleCollider2D on \"Huge\": field \"radius\""));
  EXPECT_FALSE(huge->GetComponent<eng::Collider2D>()->attached());

  // Queries with nothing sensible in them.
  EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
  // A zero direction cannot be normalised and a ray of length 0 goes nowhere, so both count as a
  // miss.
  EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 10}, {1, 0}, 0));
  EXPECT_EQ(Physics2D::OverlapPoint({inf, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, nan), nullptr);
  EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {inf, 1}, 0), nullptr);
  EXPECT_FALSE(Physics2D::Linecast({1, 1}, {1, 1}, 0u));
}

}  // namespace
}  // namespace ft::test
