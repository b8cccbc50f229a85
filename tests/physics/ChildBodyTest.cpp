// Shapes and bodies on child objects of a body: a carrier's sensor below its cage, a
// kinematic part riding on its parent.
#include <gtest/gtest.h>

#include "tests/physics/PhysicsFixture.h"

namespace ft::test {
namespace {

using eng::Object;
using eng::Rigidbody2D;
using eng::RigidbodyConstraints2D;
using eng::RigidbodyType2D;
using eng::Vec2;
using Events = std::vector<std::string>;

class ChildBodies : public PhysicsTest {};

struct CarrierCase {
  const char* name;
  RigidbodyType2D type;
  RigidbodyConstraints2D constraints;
};

// A cage with a trigger on a child object, hanging still; a truck drives through the trigger.
TEST_F(ChildBodies, ATriggerOnAChildOfACarrierReportsATruckDrivingThroughIt) {
  const CarrierCase cases[] = {
      {"dynamic", RigidbodyType2D::Dynamic, RigidbodyConstraints2D::None},
      {"dynamic, rotation frozen", RigidbodyType2D::Dynamic, RigidbodyConstraints2D::FreezeRotation},
      {"dynamic, all frozen", RigidbodyType2D::Dynamic, RigidbodyConstraints2D::FreezeAll},
      {"kinematic", RigidbodyType2D::Kinematic, RigidbodyConstraints2D::None},
      {"kinematic, rotation frozen", RigidbodyType2D::Kinematic, RigidbodyConstraints2D::FreezeRotation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Object* cage = Box("Cage", {0, 0}, {3.9f, 0.3f}, c.type);
    auto* cageBody = cage->GetComponent<Rigidbody2D>();
    cageBody->setGravityScale(0);
    cageBody->setMass(40);
    cageBody->setConstraints(c.constraints);
    Object* sensor = Object::Create("Sensor", cage);
    sensor->transform().setLocalPosition({0.9f, 1.2f, 0});
    auto* trigger = sensor->AddComponent<eng::BoxCollider2D>();
    trigger->setSize({0.4f, 2.2f});
    trigger->setIsTrigger(true);
    auto* sensorLog = sensor->AddComponent<Recorder>();

    Object* truck = Box("CarBody", {-4, 1.2f}, {1.2f, 0.6f});
    auto* truckBody = truck->GetComponent<Rigidbody2D>();
    truckBody->setGravityScale(0);
    truckBody->setFreezeRotation(true);
    auto* truckLog = truck->AddComponent<Recorder>();
    Steps(2);
    truckBody->setVelocity({4, 0});
    Steps(150);  // 3 s: from x = -4 to x = 8

    EXPECT_EQ(trigger->attachedRigidbody(), cageBody) << "the sensor is a shape of the cage";
    EXPECT_EQ(sensorLog->Folded(), (Events{"trigger-enter:CarBody", "trigger-stay:CarBody", "trigger-exit:CarBody"}));
    EXPECT_EQ(truckLog->Folded(), (Events{"trigger-enter:Sensor", "trigger-stay:Sensor", "trigger-exit:Sensor"}));
    EXPECT_GT(truckBody->position().x, 6) << "a trigger does not stop the truck";
    Object::DestroyImmediate(cage);
    Object::DestroyImmediate(truck);
  }
}

// The ladder: a truck parked on the cage floor, then the cage starts to move with the truck
// on it; the trigger above the floor keeps reporting the truck every step.
TEST_F(ChildBodies, ATriggerOnARotationFrozenCarrierSeesATruckStandingOnIt) {
  Floor(-20);
  Object* cage = Box("Cage", {0, 0}, {3.9f, 0.3f});
  auto* cageBody = cage->GetComponent<Rigidbody2D>();
  cageBody->setMass(40);
  cageBody->setConstraints(RigidbodyConstraints2D::FreezeRotation);
  cageBody->setGravityScale(0);
  Object* sensor = Object::Create("Sensor", cage);
  sensor->transform().setLocalPosition({0, 1.2f, 0});
  auto* trigger = sensor->AddComponent<eng::BoxCollider2D>();
  trigger->setSize({0.4f, 2.2f});
  trigger->setIsTrigger(true);
  auto* sensorLog = sensor->AddComponent<Recorder>();
  Object* truck = Box("CarBody", {0, 0.6f}, {1.2f, 0.6f});
  Steps(30);
  ASSERT_EQ(sensorLog->Folded(), (Events{"trigger-enter:CarBody", "trigger-stay:CarBody"}));
  int before = sensorLog->Count("trigger-stay");
  cageBody->setVelocity({0, -2});
  Steps(20);
  EXPECT_EQ(sensorLog->Count("trigger-stay"), before + 20) << "one stay each step while it rides";
  EXPECT_LT(truck->transform().position().y, 0) << "the truck rode down on the cage";
}

struct FollowCase {
  const char* name;
  Vec2 parentVelocity;
  bool parentMovedByCode;
  Vec2 ownVelocity;  // the child's own motion, relative to its parent
};

// A kinematic body on a child object keeps its place on a parent that moves, whichever way
// and however the parent is moved, and adds its own motion to the parent's.
TEST_F(ChildBodies, AKinematicChildBodyFollowsItsMovingParent) {
  const FollowCase cases[] = {
      {"parent body moving up", {0, 2}, false, {}},       {"parent body moving down", {0, -3}, false, {}},
      {"parent body moving sideways", {3, 0}, false, {}}, {"parent body moving both ways", {2, -2}, false, {}},
      {"parent moved by code", {0, -3}, true, {}},        {"child moving on a rising parent", {0, 2}, false, {1, 0}},
  };
  const Vec2 start{0.9f, 1.5f};  // clear of the cage floor
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Object* cage = Box("Cage", {1, 2}, {3.9f, 0.3f});
    auto* cageBody = cage->GetComponent<Rigidbody2D>();
    cageBody->setGravityScale(0);
    cageBody->setConstraints(RigidbodyConstraints2D::FreezeRotation);
    Object* part = Object::Create("Part", cage);
    part->transform().setLocalPosition({start.x, start.y, 0});
    auto* partBody = part->AddComponent<Rigidbody2D>();
    partBody->setBodyType(RigidbodyType2D::Kinematic);
    part->AddComponent<eng::BoxCollider2D>()->setSize({0.4f, 2.2f});
    Steps(1);
    partBody->setVelocity(c.ownVelocity);
    for (int i = 0; i < 50; ++i) {
      if (c.parentMovedByCode)
        cage->transform().Translate({c.parentVelocity.x * 0.02f, c.parentVelocity.y * 0.02f, 0});
      else
        cageBody->setVelocity(c.parentVelocity);
      Steps(1);
      Vec2 local = start + c.ownVelocity * (0.02f * float(i + 1));
      Vec2 cagePos = cage->transform().position().xy();
      ASSERT_NEAR(part->transform().localPosition().x, local.x, 1e-3f) << "step " << i;
      ASSERT_NEAR(part->transform().localPosition().y, local.y, 1e-3f) << "step " << i;
      ASSERT_NEAR(partBody->position().x, cagePos.x + local.x, 1e-3f) << "step " << i;
      ASSERT_NEAR(partBody->position().y, cagePos.y + local.y, 1e-3f) << "step " << i;
    }
    Vec2 moved = cage->transform().position().xy() - Vec2{1, 2};
    EXPECT_NEAR(moved.x, c.parentVelocity.x, 0.05f) << "one second of the parent's motion";
    EXPECT_NEAR(moved.y, c.parentVelocity.y, 0.05f);
    Object::DestroyImmediate(cage);
  }
}

}  // namespace
}  // namespace ft::test
