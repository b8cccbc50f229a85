// The single-body truck, the hopping decoration and the truck's shake and jump sounds,
// each on a small rig built here over a real physics world.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/driving/Car.h"
#include "src/driving/CarDou.h"
#include "src/driving/RandomCarUp.h"
#include "tests/driving/DrivingFixture.h"

namespace ft::test {
namespace {

eng::Rigidbody2D* Body(const char* name, eng::Vec2 at, eng::Object* parent = nullptr) {
  auto* o = eng::Object::Create(name, parent);
  o->transform().setPosition({at.x, at.y, 0});
  return o->AddComponent<eng::Rigidbody2D>();
}

class SmallPartsTest : public DrivingTest {
 protected:
  void SetUp() override {
    DrivingTest::SetUp();
    ASSERT_TRUE(engine().scenes().LoadSceneNow("testroad")) << engine().scenes().lastError();
    // Only the scene's camera and input are wanted: the road's own truck goes.
    eng::Object::DestroyImmediate(CarMove::_instacne->gameObject()->parent());
  }

  // Builds a body of mass 2 with two hinged wheels at 0.8 either side of its middle and lets it
  // settle for 30 frames.
  Car* MakeCar() {
    auto* body = Body("Simple Car", {0, 1});
    body->setMass(2);
    body->gameObject()->AddComponent<eng::BoxCollider2D>()->setSize({2, 0.5f});
    auto* com = eng::Object::Create("COM", body->gameObject());
    com->transform().setLocalPosition({0, -0.2f, 0});
    auto wheel = [&](const char* name, float x) {
      auto* w = Body(name, {x, 0.5f});
      w->setMass(0.3f);
      w->gameObject()->AddComponent<eng::CircleCollider2D>()->setRadius(0.3f);
      // The wheel already stands in its place when the hinge is connected, so the joint holds it
      // at that distance from the body.
      w->gameObject()->AddComponent<eng::HingeJoint2D>()->setConnectedBody(body);
      return w;
    };
    auto* front = wheel("Front", 0.8f);
    auto* back = wheel("Back", -0.8f);
    // The object is inactive while Car is added and its references are filled in, so that it
    // starts up with wheels and carCOM in place.
    body->gameObject()->SetActive(false);
    auto* car = body->gameObject()->AddComponent<Car>();
    car->frontWheel = eng::Ref<eng::Rigidbody2D>(front);
    car->backWheel = eng::Ref<eng::Rigidbody2D>(back);
    car->carCOM = eng::Ref<eng::Object>(com);
    body->gameObject()->SetActive(true);
    Frames(30);
    return car;
  }
};

TEST_F(SmallPartsTest, SimpleCarDrivesBrakesAndLocksItsWheels) {
  Car* car = MakeCar();
  auto* body = car->GetComponent<eng::Rigidbody2D>();
  EXPECT_EQ(body->centerOfMass().y, -0.2f);
  // One world unit is 768 / 9 = 85.33 pixels and the camera looks at x = 2.5, so the car at 0
  // appears at 512 - 213.3 = 298.7. The finger at 398.7 is left of the screen's middle but right
  // of the car, and has to mean right.
  float carX = 512 + (0 - 2.5f) * (768 / 9.f);  // the car stands left of the road's camera centre
  Down(carX + 100);
  RunSeconds(1.5f);
  EXPECT_EQ(car->state(), CarDriveState::RightMove);
  EXPECT_GT(body->velocity().x, 3);
  EXPECT_FLOAT_EQ(car->frontWheel->angularDrag(), 0);
  Up();
  InputOnly();
  EXPECT_EQ(car->state(), CarDriveState::Inertia);
  EXPECT_FLOAT_EQ(car->frontWheel->angularDrag(), 8);
  // A finger behind a car still rolling forward at 3 or more brakes it.
  body->setVelocity({4, 0});
  Down(0);
  // No physics step runs here, so the velocity of 4 set above is still what the car sees when it
  // decides to brake.
  InputOnly();
  EXPECT_EQ(car->state(), CarDriveState::Brake);
  EXPECT_FLOAT_EQ(car->backWheel->angularDrag(), 100);
  // Braking raises the drag at once, but the wheels lock only after a delay, which must be over
  // within the next 0.25 s.
  EXPECT_FALSE(car->frontWheel->freezeRotation());
  RunSeconds(0.25f);
  EXPECT_TRUE(car->frontWheel->freezeRotation());
  EXPECT_TRUE(car->backWheel->freezeRotation());
  Up();
  InputOnly();
  EXPECT_EQ(car->state(), CarDriveState::Brake) << "lifting the finger does not release a brake";
}

TEST_F(SmallPartsTest, SteeringAgainBeforeTheLockCancelsIt) {
  Car* car = MakeCar();
  car->SetState(CarDriveState::Brake);
  RunSeconds(0.1f);
  car->SetState(CarDriveState::LeftMove);
  // 0.1 s of braking and 0.3 s more exceed the 0.25 s in which the test above sees the lock, so a
  // lock still pending would show here.
  RunSeconds(0.3f);
  EXPECT_FALSE(car->frontWheel->freezeRotation());
  EXPECT_FALSE(car->backWheel->freezeRotation());
}

TEST_F(SmallPartsTest, DecorationHopsOneBodyAtATimeNeverTwiceInARow) {
  auto* holder = eng::Object::Create("Hoppers");
  holder->SetActive(false);
  auto* hop = holder->AddComponent<RandomCarUp>();
  std::vector<eng::Rigidbody2D*> bodies;
  for (int i = 0; i < 3; ++i) {
    auto* rb = Body("Hopper", {-3.f + 3 * i, 5});
    // Without gravity the bodies hang still, and an upward speed can only come from a hop.
    rb->setGravityScale(0);
    bodies.push_back(rb);
    hop->rigibodys.emplace_back(rb);
  }
  holder->SetActive(true);
  int previous = -1, hops = 0;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Frames(1);
    for (int i = 0; i < 3; ++i)
      if (bodies[i]->velocity().y > 1) {
        EXPECT_NE(i, previous) << "the same body twice in a row";
        EXPECT_NEAR(bodies[i]->velocity().y, 25, 0.5f) << "an impulse of 25 on a body of mass 1";
        previous = i;
        ++hops;
        // Stopping all bodies makes each hop count once and lets the next start from rest;
        // otherwise the same body would still be rising in the next frame.
        for (auto* b : bodies) b->setVelocity({0, 0});
      }
  }
  // Every 0.5 s a check; a hop once the threshold (1.5 s, then 0.5..1.6 s) is passed.
  EXPECT_GE(hops, 10);
  // A threshold just above 0.5 s is met at the check at 1.0 s, one of 1.6 s at the check at 2.0 s.
  // Gaps of 1 to 2 seconds give about 10 to 20 hops in 20 seconds.
  EXPECT_LE(hops, 20);
  EXPECT_EQ(TraceCount("audio.play loop5_retro-game"), 1);
}

TEST_F(SmallPartsTest, ShakeRestartsAndSoundsPlay) {
  auto* truck = eng::Object::Create("Truck");
  auto* shaker = eng::Object::Create("Body", truck);
  auto* tween = shaker->AddComponent<eng::TweenPosition>();
  // Switched off first, so that finding it enabled below shows that PlayCarDou started it.
  tween->setEnabled(false);
  tween->from = {0, 0, 0};
  tween->to = {0, 0.1f, 0};
  tween->duration = 0.2f;
  auto* dou = truck->AddComponent<CarDou>();
  dou->TWCarDou = eng::Ref<eng::TweenPosition>(tween);
  ASSERT_TRUE(truck->SendMessage("PlayCarDou"));
  EXPECT_TRUE(tween->enabled());
  EXPECT_FLOAT_EQ(tween->tweenFactor(), 0) << "from its beginning";
  RunSeconds(0.1f);
  // Half of the 0.2 s has passed, so the shaker should be well on its way from 0 to 0.1.
  EXPECT_GT(shaker->transform().localPosition().y, 0.01f);
  truck->SendMessage("PlayJumpAudio");
  EXPECT_EQ(TraceCount("audio.play dino_jump"), 1);
  // Each message plays one of two clips. If both are equally likely, the chance that 20 messages
  // miss one of them is 2 / 2^20, about one in 500,000.
  for (int i = 0; i < 20; ++i) truck->SendMessage("PlaySlowDownAudio");
  EXPECT_EQ(TraceCount("audio.play cartoon_jump_1") + TraceCount("audio.play cartoon_jump_2"), 20);
  EXPECT_GT(TraceCount("audio.play cartoon_jump_1"), 0);
  EXPECT_GT(TraceCount("audio.play cartoon_jump_2"), 0);
}

}  // namespace
}  // namespace ft::test
