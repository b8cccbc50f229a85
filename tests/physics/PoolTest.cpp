#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace ft::test {
namespace {

using eng::Collider2D;
using eng::Object;
using eng::Rigidbody2D;
using eng::Vec2;
using Events = std::vector<std::string>;

// Droplets are recycled the way the water spawner does it: deactivated, moved while
// inactive, reactivated and launched again.
class Pooling : public PhysicsTest {
 protected:
  void Launch(Object* drop, Vec2 from, Vec2 velocity) {
    drop->SetActive(false);
    drop->transform().setPosition({from.x, from.y, 0});
    drop->transform().setRotation(0);
    drop->SetActive(true);
    auto* rb = drop->GetComponent<Rigidbody2D>();
    rb->setPosition(from);
    rb->setVelocity(velocity);
    rb->setAngularVelocity(0);
  }
  Object* Fire(Vec2 at) {
    Object* fire = Object::Create("Fire");
    fire->transform().setPosition({at.x, at.y, 0});
    fire->AddComponent<eng::BoxCollider2D>()->setIsTrigger(true);
    fire->AddComponent<Recorder>();
    return fire;
  }
};

TEST_F(Pooling, ARecycledDropletFliesAndHearsItsContactsExactlyAsTheFirstTime) {
  auto* floorLog = Floor(0)->AddComponent<Recorder>();
  Object* fire = Fire({1, 2});
  auto* fireLog = fire->GetComponent<Recorder>();
  // Under a parent, as the spray's droplets are.
  Object* spray = Object::Create("Spray");
  spray->transform().setPosition({-3, 1, 0});
  Object* drop = Ball("Drop", {0, 0}, 0.1f);
  drop->SetParent(spray);
  auto* log = drop->AddComponent<Recorder>();
  auto* rb = drop->GetComponent<Rigidbody2D>();

  Launch(drop, {0, 4}, {1, 0});
  Steps(60);
  Events first = log->Folded();
  Events fireFirst = fireLog->Folded();
  Vec2 landed = drop->transform().position().xy();
  ASSERT_EQ(first,
            (Events{"trigger-enter:Fire", "trigger-stay:Fire", "trigger-exit:Fire", "enter:Floor", "stay:Floor"}));
  b2Body* body = rb->bodyIfAny();

  // Out of the pool: the floor hears the pair end at once (the inactive droplet hears
  // nothing), then nothing touches it, moves it or finds it.
  log->events.clear();
  fireLog->events.clear();
  floorLog->events.clear();
  drop->SetActive(false);
  EXPECT_EQ(floorLog->events, Events{"exit:Drop"});
  EXPECT_EQ(physics_->touchingPairs(), 0u);
  rb->setSimulated(true);  // settings made meanwhile wait for the object to come back
  Steps(10);
  EXPECT_EQ(floorLog->events, Events{"exit:Drop"});
  EXPECT_TRUE(log->events.empty());
  EXPECT_EQ(drop->transform().position().xy(), landed);
  EXPECT_EQ(eng::Physics2D::OverlapPoint(landed), nullptr);

  // Back in: the same flight again, on the body it kept.
  log->events.clear();
  Launch(drop, {0, 4}, {1, 0});
  EXPECT_EQ(rb->bodyIfAny(), body);
  EXPECT_EQ(rb->position(), Vec2(0, 4));
  Steps(60);
  EXPECT_EQ(log->Folded(), first);
  EXPECT_EQ(fireLog->Folded(), fireFirst);
  EXPECT_NEAR(drop->transform().position().x, landed.x, 1e-3f);
  EXPECT_NEAR(drop->transform().position().y, landed.y, 1e-3f);
}

TEST_F(Pooling, DeactivatingInsideATriggerEndsThePairAndReactivatingThereEntersAgain) {
  Object* fire = Fire({0, 0});
  auto* fireLog = fire->GetComponent<Recorder>();
  Object* drop = Ball("Drop", {0, 0}, 0.1f);
  drop->GetComponent<Rigidbody2D>()->setGravityScale(0);
  auto* log = drop->AddComponent<Recorder>();
  Steps(3);
  drop->SetActive(false);
  EXPECT_EQ(fireLog->events.back(), "trigger-exit:Drop");
  Steps(3);
  drop->SetActive(true);
  Steps(1);
  EXPECT_EQ(log->events.back(), "trigger-enter:Fire");
  EXPECT_EQ(fireLog->events.back(), "trigger-enter:Drop");
  EXPECT_EQ(log->Count("trigger-enter"), 2);
  EXPECT_EQ(fireLog->Count("trigger-enter"), 2);
  EXPECT_EQ(fireLog->Count("trigger-exit"), 1);
}

TEST_F(Pooling, ChangesMadeWhileInactiveHoldWhenTheDropletComesBack) {
  struct Case {
    const char* what;
    std::function<void(Object& drop)> whileInactive;
    bool held;  // the floor still catches it
  };
  const Case cases[] = {
      {"nothing", [](Object&) {}, true},
      {"collider disabled", [](Object& d) { d.GetComponent<Collider2D>()->setEnabled(false); }, false},
      {"collider destroyed", [](Object& d) { eng::Component::Destroy(d.GetComponent<Collider2D>()); }, false},
      {"moved by its transform only",
       [](Object& d) {
         d.transform().setPosition({5, 0.5f, 0});
       },
       true},
  };
  for (const Case& c : cases) {
    Object* floor = Floor(0);
    Object* drop = Ball("Drop", {0, 0.5f}, 0.5f);
    Steps(20);
    drop->SetActive(false);
    c.whileInactive(*drop);
    float x = drop->transform().position().x;
    drop->SetActive(true);
    EXPECT_EQ(drop->GetComponent<Rigidbody2D>()->position().x, x) << c.what;
    Steps(30);
    float y = drop->transform().position().y;
    if (c.held)
      EXPECT_NEAR(y, 0.5f, 0.02f) << c.what;
    else
      EXPECT_LT(y, -0.5f) << c.what;
    EXPECT_EQ(physics_->touchingPairs(), c.held ? 1u : 0u) << c.what;
    Object::DestroyImmediate(floor);
    Object::DestroyImmediate(drop);
  }
}

TEST_F(Pooling, ADropletDestroyedWhileInactiveLeavesNothingBehind) {
  Floor(0);
  Object* drop = Ball("Drop", {0, 0.5f}, 0.5f);
  Steps(5);
  drop->SetActive(false);
  int before = physics_->box2d().GetBodyCount();
  Object::Destroy(drop);
  Steps(2);
  EXPECT_EQ(physics_->box2d().GetBodyCount(), before - 1);
  EXPECT_EQ(physics_->touchingPairs(), 0u);
}

}  // namespace
}  // namespace ft::test
