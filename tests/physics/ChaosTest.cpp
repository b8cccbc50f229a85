/*
 * Fills a world with random bodies, triggers, child colliders and hinges, then lets the physics
 * messages alter it while it runs. What Make creates carries a recorder whose hook calls Act, so a
 * message can destroy, move, re-layer or re-parent an object, or make another. After a step the
 * count of touching pairs is held against Box2D's own contact list, and once the world is emptied
 * it must be zero.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace ft::test {
namespace {

using eng::Collider2D;
using eng::Object;
using eng::Rigidbody2D;
using eng::RigidbodyType2D;

// Message handlers that change the world in every way the game might, at random: the
// physics must neither crash nor lose track of its pairs (run under the sanitizers too).
class Chaos : public PhysicsTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  std::mt19937 rng{GetParam()};
  int acted = 0;
  bool calm = false;  // handlers stop acting
  std::vector<eng::Ref<Object>> things;

  // Both ends are inclusive, so Pick(3) gives 0, 1 or 2. n must be at least 1, which is why Any
  // tests for an empty list first.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  Object* Any() {
    std::erase_if(things, [](auto& r) { return !r; });
    return things.empty() ? nullptr : things[Pick(int(things.size()))].get();
  }

  Object* Make() {
    float x = float(Pick(20)) - 10, y = float(Pick(10)) + 1;
    Object* o = Pick(2) ? Ball("Ball", {x, y}, 0.3f + 0.1f * Pick(3)) : Box("Box", {x, y}, {0.6f, 0.8f});
    if (Pick(3) == 0) o->GetComponent<Collider2D>()->setIsTrigger(true);
    if (Pick(3) == 0) {
      Object* child = Object::Create("Child", o);
      // The child gets no body of its own, so its circle belongs to the parent's body. It is not
      // put in things, but Act can still reach it as the other collider's object.
      child->transform().setLocalPosition({0.5f, 0, 0});
      child->AddComponent<eng::CircleCollider2D>()->setRadius(0.2f);
      child->AddComponent<Recorder>()->then = [this](Recorder&, const std::string& k, Collider2D& c) { Act(k, c); };
    }
    if (Pick(4) == 0) {
      auto* hinge = o->AddComponent<eng::HingeJoint2D>();
      if (Object* other = Any(); other && other != o) hinge->setConnectedBody(other->GetComponent<Rigidbody2D>());
    }
    o->setLayer(Pick(3) == 0 ? 8 : 0);
    o->AddComponent<Recorder>()->then = [this](Recorder&, const std::string& k, Collider2D& c) { Act(k, c); };
    things.emplace_back(o);
    return o;
  }

  // Calls can nest: disabling a collider or switching an object off sends exits at once, and those
  // may come back here before the outer call returns.
  void Act(const std::string& kind, Collider2D& other) {
    if (calm || Pick(4) != 0) return;
    Object* o = Pick(2) ? other.gameObject() : Any();
    // An object already on its way out is left alone (destroying it again from its own
    // exit messages is not safe in the core).
    if (!o || o->destroyed()) return;
    // Counts attempts: a case that finds no matching component still adds one.
    ++acted;
    switch (Pick(17)) {
      case 0: Object::DestroyImmediate(o); break;
      case 1: Object::Destroy(o); break;
      case 2: o->SetActive(!o->activeSelf()); break;
      case 3: o->setLayer(o->layer() == 8 ? 0 : 8); break;
      case 4:
        if (auto* c = o->GetComponent<Collider2D>()) c->setIsTrigger(!c->isTrigger());
        break;
      case 5:
        if (auto* c = o->GetComponent<Collider2D>()) c->setEnabled(!c->enabled());
        break;
      case 6:
        if (auto* rb = o->GetComponent<Rigidbody2D>())
          rb->setBodyType(rb->bodyType() == RigidbodyType2D::Dynamic ? RigidbodyType2D::Kinematic
                                                                     : RigidbodyType2D::Dynamic);
        break;
      case 7:
        if (auto* rb = o->GetComponent<Rigidbody2D>()) eng::Component::Destroy(rb);
        break;
      case 8:
        if (auto* j = o->GetComponent<eng::HingeJoint2D>()) {
          Object* to = Any();
          j->setConnectedBody(to && to != o ? to->GetComponent<Rigidbody2D>() : nullptr);
        }
        break;
      case 9: Make(); break;
      case 10: o->transform().Translate({0.5f, 0.5f, 0}); break;
      case 11:
        if (auto* rb = o->GetComponent<Rigidbody2D>()) rb->setEnabled(!rb->enabled());
        break;
      case 12: {
        Object* to = Any();
        // The IsChildOf test keeps an object from being hung under its own descendant, which would
        // close a loop in the hierarchy.
        if (to && to != o && !to->IsChildOf(o) && !to->destroyed()) o->SetParent(Pick(2) ? to : nullptr);
        break;
      }
      case 13: o->transform().setLocalScale({0.5f + 0.5f * Pick(3), 1, 1}); break;
      case 14: o->AddComponent<eng::BoxCollider2D>()->setSize({0.3f, 0.3f}); break;
      case 15:
        if (auto* c = o->GetComponent<Collider2D>()) eng::Component::Destroy(c);
        break;
      case 16:
        if (auto* rb = o->GetComponent<Rigidbody2D>()) rb->MovePosition(rb->position() + eng::Vec2{0.2f, 0});
        break;
    }
  }
};

TEST_P(Chaos, HandlersThatChangeEverythingAreSafe) {
  Floor(0, 30);
  // Lets two objects on layer 8 meet, so that re-layering does not simply take them out of play.
  eng::Physics2D::IgnoreLayerCollision(8, 8, false);
  for (int i = 0; i < 40; ++i) Make();
  for (int step = 0; step < 400; ++step) {
    if (step % 20 == 0) Make();
    if (step % 7 == 0)
      if (Object* o = Any()) o->SetActive(true);
    Steps(1);
    // Every pair the physics counts as touching is one Box2D still has.
    size_t touching = 0;
    for (b2Contact* k = physics_->box2d().GetContactList(); k; k = k->GetNext()) touching += k->IsTouching();
    // One collider pair can rest on several Box2D contacts, so the count may be lower than Box2D's
    // but not higher.
    ASSERT_LE(physics_->touchingPairs(), touching) << "step " << step;
  }
  EXPECT_GT(acted, 20) << "the handlers did change things";
  // Everything gone: no pairs left behind.
  calm = true;
  auto all = things;
  // Case 12 may have hung one object under another, so a reference can go empty while the loop
  // runs and is tested just before use.
  for (auto& r : all)
    if (r) Object::DestroyImmediate(r.get());
  Object::DestroyImmediate(world().Find("Floor"));
  Steps(1);
  EXPECT_EQ(physics_->touchingPairs(), 0u);
}

// The end of the range is left out: seeds 1 to 32.
INSTANTIATE_TEST_SUITE_P(Seeds, Chaos, ::testing::Range(1u, 33u));

}  // namespace
}  // namespace ft::test
