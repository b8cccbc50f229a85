/*
 * Builds small scenes of boxes and balls, ties them together with hinge, spring, distance and
 * fixed joints, and after some 0.02 s steps compares angles, lengths and positions with values
 * worked out by hand. Several tests run in phases on the same objects, so a later phase starts
 * from the pose and speed the earlier one left unless the test resets them. The tests near the end
 * load scenes from the test data, or look in the log for the message a wrong setup should give.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace ft::test {
namespace {

using eng::Object;
using eng::Rigidbody2D;
using eng::RigidbodyType2D;
using eng::Vec2;

class Joints : public PhysicsTest {};

TEST_F(Joints, HingeMotorReachesItsSpeedAgainstALoadAndStopsAtItsLimits) {
  // A wheel pinned to the world, carrying a heavy arm that gravity pulls round.
  Object* wheel = Ball("Wheel", {0, 0}, 0.5f);
  auto* rb = wheel->GetComponent<Rigidbody2D>();
  rb->setMass(1);
  rb->setAngularDrag(0);
  Object* arm = Object::Create("Arm", wheel);
  arm->transform().setLocalPosition({1.5f, 0, 0});
  arm->AddComponent<eng::BoxCollider2D>()->setSize({2, 0.2f});
  // The arm has no Rigidbody2D of its own, so its box counts towards the wheel's body and pulls
  // the centre of mass away from the pivot. The new mass replaces the 1 set above and covers wheel
  // and arm together.
  rb->setMass(20);
  auto* hinge = wheel->AddComponent<eng::HingeJoint2D>();
  hinge->setUseMotor(true);
  hinge->setMotor({90, 5000});
  Steps(100);
  EXPECT_NEAR(hinge->jointSpeed(), 90, 0.5f) << "a strong motor holds its speed against the load";
  EXPECT_NEAR(rb->angularVelocity(), 90, 0.5f) << "the own body turns counter-clockwise for a positive speed";
  // 100 steps are 2 s, so at 90 degrees per second the arm has gone about 180 degrees and lies
  // level on the other side. Gravity now helps the turn and the motor has to brake it, which is
  // why only the size of the torque is checked.
  EXPECT_GT(std::fabs(hinge->motorTorque()), 1);

  // A weak motor cannot lift the hanging arm: it stalls a little way up.
  wheel->transform().setRotation(-90);
  // Without this the spin of 90 from the first phase would carry the arm upwards and hide that the
  // motor is weak.
  rb->setAngularVelocity(0);
  // Drag takes the swing out of the arm, so that it has come to rest when the speed is read. It
  // goes back to 0 before the limits are tested.
  rb->setAngularDrag(2);
  hinge->setMotor({90, 5});
  Steps(300);
  EXPECT_LT(std::fabs(hinge->jointSpeed()), 2);
  // With equal density the centre of mass lies about 0.5 from the pivot, so gravity turns back
  // with up to 20 * 9.81 * 0.5, about 98. A torque of 5 balances that roughly 3 degrees from
  // hanging, well inside the tolerance of 10.
  EXPECT_NEAR(eng::mathf::WrapAngle(wheel->transform().rotation()), -90, 10);
  rb->setAngularDrag(0);

  // Limits: the motor drives into the upper limit and stays there.
  wheel->transform().setRotation(0);
  rb->setAngularVelocity(0);
  hinge->setMotor({60, 5000});
  hinge->setLimits({-30, 30});
  hinge->setUseLimits(true);
  // 3 s at 60 degrees per second would be 180 degrees without limits, so the wheel has long been
  // pressing against the stop at 30.
  Steps(150);
  EXPECT_NEAR(hinge->jointAngle(), 30, 1);
  // The other side of this hinge is the world, which does not turn, and the joint was made at
  // rotation 0, so both angles are the same number.
  EXPECT_NEAR(wheel->transform().rotation(), hinge->jointAngle(), 0.01f);
  hinge->setMotor({-60, 5000});
  Steps(150);
  EXPECT_NEAR(hinge->jointAngle(), -30, 1);
  // Disabled, the joint lets go: the wheel falls.
  hinge->setEnabled(false);
  Steps(20);
  // Free fall for 0.4 s is about 0.78 units, so -0.3 leaves plenty of room.
  EXPECT_LT(wheel->transform().position().y, -0.3f);
}

TEST_F(Joints, HingeBetweenTwoBodiesKeepsTheirAnchorsTogether) {
  Object* cab = Box("CarBody", {0, 5}, {2, 1});
  Object* rear = Box("CarBehind", {2.5f, 5}, {2, 1});
  auto* hinge = rear->AddComponent<eng::HingeJoint2D>();
  // The anchor is at world x 2.5 - 1.25 = 1.25, in the gap between the two boxes. The cab's centre
  // is at x 0, so the connected anchor must come out as 1.25 in its frame too.
  hinge->setAnchor({-1.25f, 0});
  hinge->setConnectedBody(cab->GetComponent<Rigidbody2D>());
  Steps(1);
  EXPECT_NEAR(hinge->connectedAnchor().x, 1.25f, 1e-4f) << "configured where the anchor is";
  cab->GetComponent<Rigidbody2D>()->AddTorque(30, eng::ForceMode2D::Impulse);
  Steps(60);
  // Nothing holds the pair up and both fall while they swing, so only the gap between the two
  // anchors is compared, not a place in the world.
  EXPECT_NEAR(Vec2::Distance(hinge->worldAnchor(), hinge->worldConnectedAnchor()), 0, 0.01f);
  EXPECT_GT(std::fabs(cab->transform().rotation()), 10) << "it did swing";
}

TEST_F(Joints, SpringHoldsItsDistanceAndFollowsAChangedOne) {
  // A ladder platform hanging from a world point, as lifts and ladders do.
  Object* ladder = Box("Ladder", {0, 7}, {2, 0.3f});
  // Keeps the platform level, so its height shows the length of the spring and nothing else.
  ladder->GetComponent<Rigidbody2D>()->setConstraints(eng::RigidbodyConstraints2D::FreezeRotation);
  auto* spring = ladder->AddComponent<eng::SpringJoint2D>();
  // With no connected body this is a world point. The platform starts 3 below it and has to sink
  // to the distance of 4.
  spring->setConnectedAnchor({0, 10});
  spring->setDistance(4);
  spring->setFrequency(5);
  spring->setDampingRatio(1);
  Steps(150);
  // Here w is 2 * pi * 5, about 31.4 rad/s, which gives a sag of about 0.0099. Mass cancels out,
  // so the platform's size plays no part.
  float sag = 9.81f / std::pow(2 * eng::kPi * 5, 2);  // a spring stretches by g / w^2 under its load
  EXPECT_NEAR(10 - ladder->transform().position().y, 4 + sag, 0.01f);
  EXPECT_NEAR(spring->currentLength(), 4 + sag, 0.01f);

  // Lengthen a little every step, the way a ladder is lowered.
  for (int i = 0; i < 100; ++i) {
    // Two units per second over a 0.02 s step is 0.04 a step, and 100 steps take the distance from
    // 4 to 8.
    spring->setDistance(spring->distance() + 2 * 0.02f);
    Steps(1);
  }
  EXPECT_NEAR(spring->distance(), 8, 1e-4f);
  Steps(100);
  EXPECT_NEAR(10 - ladder->transform().position().y, 8 + sag, 0.02f);

  // Rigid at frequency 0: no sag at all.
  spring->setFrequency(0);
  Steps(100);
  EXPECT_NEAR(10 - ladder->transform().position().y, 8, 0.01f);
}

TEST_F(Joints, ConnectedBodyChangesAtRunTimeIncludingToTheWorld) {
  // A cable-car cabin fastening and releasing a truck body.
  Object* cabin = Box("Cabin", {0, 5}, {1, 1}, RigidbodyType2D::Kinematic);
  Object* truck = Box("Truck", {0, 3}, {1, 1});
  auto* link = truck->AddComponent<eng::DistanceJoint2D>();
  link->setConnectedBody(cabin->GetComponent<Rigidbody2D>());
  // Equal to the starting gap of 5 - 3, so the truck hangs still from the first step.
  link->setDistance(2);
  Steps(20);
  EXPECT_NEAR(truck->transform().position().y, 3, 0.01f) << "hangs from the cabin";
  auto* cabinBody = cabin->GetComponent<Rigidbody2D>();
  cabinBody->setVelocity({2, 0});
  // The cabin covers 2 units in this second. The truck trails behind it like a pendulum, so its x
  // is only asked to pass 1 while the distance must stay at 2.
  Steps(50);
  EXPECT_GT(truck->transform().position().x, 1) << "carried along";
  EXPECT_NEAR(Vec2::Distance(truck->transform().position().xy(), cabin->transform().position().xy()), 2, 0.01f);

  // To another body.
  Object* hook = Box("Hook", {-5, 5}, {1, 1}, RigidbodyType2D::Static);
  link->setConnectedBody(hook->GetComponent<Rigidbody2D>());
  // With this off, the point given next is kept: (0, 0) in the hook's frame, its centre.
  link->setAutoConfigureConnectedAnchor(false);
  link->setConnectedAnchor({0, 0});
  Steps(200);
  EXPECT_NEAR(Vec2::Distance(truck->transform().position().xy(), {-5, 5}), 2, 0.02f);

  // To none: anchored to the world at the connected anchor, now a world point.
  link->setConnectedBody(nullptr);
  link->setConnectedAnchor({20, 20});
  Steps(300);
  EXPECT_NEAR(Vec2::Distance(truck->transform().position().xy(), {20, 20}), 2, 0.05f);
  EXPECT_EQ(link->connectedBody(), nullptr);
}

TEST_F(Joints, AJointWhoseConnectedBodyIsDestroyedStaysWhereItWas) {
  Object* post = Box("Post", {0, 5}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
  Object* lamp = Ball("Lamp", {0, 3}, 0.25f);
  auto* rope = lamp->AddComponent<eng::SpringJoint2D>();
  rope->setConnectedBody(post->GetComponent<Rigidbody2D>());
  rope->setConnectedAnchor({0, 0});
  rope->setDistance(2);
  rope->setFrequency(0);
  Steps(10);
  Object::Destroy(post);
  Steps(100);
  EXPECT_EQ(rope->connectedBody(), nullptr);
  // The post was at (0, 5) with the anchor at its centre, so that is the world point the rope must
  // keep. If the local (0, 0) were read as a world point, the lamp would be tied to the origin.
  EXPECT_NEAR(Vec2::Distance(lamp->transform().position().xy(), {0, 5}), 2, 0.02f);
}

TEST_F(Joints, JointsComeBackWithTheirBodies) {
  Object* post = Box("Post", {0, 5}, {0.5f, 0.5f}, RigidbodyType2D::Static);
  Object* lamp = Ball("Lamp", {2, 5}, 0.25f);
  auto* hinge = lamp->AddComponent<eng::HingeJoint2D>();
  hinge->setConnectedBody(post->GetComponent<Rigidbody2D>());
  hinge->setAnchor({-2, 0});  // a lamp on an arm: it swings round the post
  hinge->setAutoConfigureConnectedAnchor(false);
  hinge->setConnectedAnchor({0, 0});
  Steps(100);
  EXPECT_NEAR(Vec2::Distance(lamp->transform().position().xy(), {0, 5}), 2, 0.01f);
  // Each end of the joint takes a turn at being switched off, since the Box2D joint needs both
  // bodies.
  for (Object* off : {post, lamp}) {
    off->SetActive(false);
    Steps(5);
    EXPECT_EQ(hinge->joint(), nullptr);
    off->SetActive(true);
    // While the post was off the lamp fell freely for 5 steps, so the joint made anew has to draw
    // it back to its 2 units.
    Steps(100);
    EXPECT_NE(hinge->joint(), nullptr) << off->name();
    EXPECT_NEAR(Vec2::Distance(lamp->transform().position().xy(), {0, 5}), 2, 0.01f) << off->name();
  }
  // The post turning dynamic keeps the joint.
  post->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Dynamic);
  Steps(20);
  EXPECT_NE(hinge->joint(), nullptr);
  EXPECT_LT(post->transform().position().y, 4.9f);
}

TEST_F(Joints, FixedJointWeldsTwoBodies) {
  Object* a = Box("A", {0, 5}, {1, 1});
  Object* b = Box("B", {1, 5}, {1, 1});
  b->AddComponent<eng::FixedJoint2D>()->setConnectedBody(a->GetComponent<Rigidbody2D>());
  // Only one box is turned, so the other can reach the same angle only through the weld.
  a->GetComponent<Rigidbody2D>()->AddTorque(5, eng::ForceMode2D::Impulse);
  Steps(40);
  EXPECT_NEAR(b->transform().rotation(), a->transform().rotation(), 0.2f);
  EXPECT_NEAR(Vec2::Distance(a->transform().position().xy(), b->transform().position().xy()), 1, 0.01f);
}

TEST_F(Joints, ScenesCarryBodiesCollidersAndJointsByFieldName) {
  ASSERT_TRUE(engine().scenes().LoadSceneNow("hinged")) << engine().scenes().lastError();
  Object* plank = world().Find("Plank");
  auto* hinge = plank->GetComponent<eng::HingeJoint2D>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->connectedBody(), world().Find("Post")->GetComponent<Rigidbody2D>());
  EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, 45);
  EXPECT_FLOAT_EQ(plank->GetComponent<eng::BoxCollider2D>()->friction(), 0.8f);
  EXPECT_EQ(plank->GetComponent<eng::BoxCollider2D>()->layer(), 9);
  Steps(100);
  EXPECT_NEAR(hinge->jointAngle(), 20, 1) << "the motor turns it up into the limit";
  auto* spring = world().Find("Lamp")->GetComponent<eng::SpringJoint2D>();
  EXPECT_NEAR(spring->currentLength(), 2.5f, 0.05f);
  EXPECT_NE(world().Find("Road")->GetComponent<eng::EdgeCollider2D>(), nullptr);

  // Loading the scene again replaces every body, collider and joint cleanly.
  ASSERT_TRUE(engine().scenes().LoadScene("hinged"));
  // The motor needs under half a second to get from 0 to 20 degrees at 45 per second. The objects
  // are looked up again below because pointers taken before the reload belong to the old scene.
  Steps(50);
  EXPECT_EQ(world().FindObjectsOfType<Rigidbody2D>().size(), 3u);
  EXPECT_NEAR(world().Find("Plank")->GetComponent<eng::HingeJoint2D>()->jointAngle(), 20, 1);
  int bodies = 0;
  // Walks Box2D's own list, where a body left over from the first load would show even if no
  // component owned it any more.
  for (b2Body* b = physics_->box2d().GetBodyList(); b; b = b->GetNext()) ++bodies;
  EXPECT_EQ(bodies, 3 + 1 + 1) << "three bodies, the road's own static body and the ground";
}

TEST_F(Joints, AMistakeInAJointNamesTheFileObjectAndField) {
  // The load as a whole has to fail, and the log must lead the reader to the scene, the object and
  // the field.
  EXPECT_FALSE(engine().scenes().LoadSceneNow("broken_joint"));
  EXPECT_TRUE(log_->Contains("broken_joint")) << engine().scenes().lastError();
  EXPECT_TRUE(log_->Contains("Gate"));
  EXPECT_TRUE(log_->Contains("torque"));
}

TEST_F(Joints, AJointWithoutABodyIsReported) {
  Object* o = Object::Create("Lonely");
  o->AddComponent<eng::HingeJoint2D>();
  Steps(1);
  EXPECT_TRUE(log_->Contains("HingeJoint2D on \"Lonely\" needs a Rigidbody2D"));
}

}  // namespace
}  // namespace ft::test
