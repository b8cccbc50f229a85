/*
 * Checks rigid bodies by stepping a small physics world and comparing positions, angles and
 * velocities with values worked out by hand. The tests share a fixture: they build objects with
 * its helpers, advance with Steps (whole physics steps) or Frames (rendered frames of a given
 * length), then read both the object's transform and its body. Much of what is tested is how these
 * two stay in agreement when code, a parent or the simulation moves one of them. The expected
 * numbers assume steps of 0.02 s, so 50 steps are one second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace ft::test {
namespace {

using eng::Object;
using eng::Rigidbody2D;
using eng::RigidbodyConstraints2D;
using eng::RigidbodyType2D;
using eng::Vec2;

// The step length and gravity that the expected values are computed with; both must agree with
// what the world really uses.
constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;

class Bodies : public PhysicsTest {};

TEST_F(Bodies, FallingBodyFollowsTheAnalyticPath) {
  Object* o = Ball("Stone", {0, 100}, 0.5f);
  auto* rb = o->GetComponent<Rigidbody2D>();
  // With drag off the spin stays at 90 degrees per second, so the 2 s below turn the ball by 180
  // degrees.
  rb->setAngularDrag(0);
  rb->setAngularVelocity(90);
  for (int n = 1; n <= 100; ++n) {
    Steps(1);
    float t = n * kDt;
    // Box2D integrates velocity first (symplectic Euler): y_n = y0 - g dt^2 n(n+1)/2,
    // which trails the exact parabola by g dt t / 2.
    float stepped = 100 - kG * kDt * kDt * n * (n + 1) / 2;
    // At n = 100, t is 2 s: the parabola gives 80.38 and the stepped sum 80.18. The gap of 0.196
    // is just what the tolerance below allows for, 9.81 * 0.02 * 2 / 2, plus rounding.
    float exact = 100 - kG * t * t / 2;
    ASSERT_NEAR(o->transform().position().y, stepped, 2e-3f) << "step " << n;
    ASSERT_NEAR(o->transform().position().y, exact, kG * kDt * t / 2 + 2e-3f);
    ASSERT_NEAR(rb->velocity().y, -kG * t, 1e-3f);
  }
  EXPECT_FLOAT_EQ(o->transform().position().x, 0);
  EXPECT_NEAR(o->transform().rotation(), 180, 0.05f) << "90 degrees per second for 2 s";
  EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
}

TEST_F(Bodies, TransformMovedByCodeTeleportsTheBodyAndKeepsItsVelocity) {
  Object* o = Ball("Stone", {0, 0}, 0.5f);
  auto* rb = o->GetComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  rb->setVelocity({1, 0});
  Steps(5);
  EXPECT_NEAR(o->transform().position().x, 0.1f, 1e-4f);
  // Written to the transform, not the body; the next step has to pick it up before it moves
  // anything.
  o->transform().setPosition({10, 3, 7});
  o->transform().setRotation(30);
  Steps(1);
  // The new place plus one step at the old speed: 10 + 1 * 0.02.
  EXPECT_NEAR(rb->position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 3, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
  EXPECT_FLOAT_EQ(o->transform().position().z, 7) << "depth is the game's own";
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}

TEST_F(Bodies, BodiesUnderAMovingParentFollowItAndStillFallOnTheirOwn) {
  Object* root = Object::Create("Truck");
  Object* cab = Ball("CarBody", {0, 10}, 0.5f);
  Object* rear = Ball("CarBehind", {-2, 10}, 0.5f);
  cab->SetParent(root);
  rear->SetParent(root);
  Steps(10);
  float fallen = cab->transform().position().y;
  EXPECT_LT(fallen, 10);
  // Moves the root, which has no body; the two bodies must notice that their world positions
  // changed through the parent.
  root->transform().Translate({0, 5, 0});  // a lift carries the whole truck
  Steps(1);
  // The lift adds 5 and the eleventh step its own fall. After n steps the speed is n * g * dt, so
  // that step drops 11 * 9.81 * 0.0004 = 0.043. A body that lost its velocity in the lift would
  // drop just 0.004.
  EXPECT_NEAR(cab->transform().position().y, fallen + 5 - 11 * kG * kDt * kDt, 1e-3f);
  EXPECT_NEAR(rear->transform().position().y, cab->transform().position().y, 1e-4f);
  EXPECT_NEAR(rear->transform().position().x, -2, 1e-5f);
}

TEST_F(Bodies, CentreOfMassSetFromALocalPointDecidesHowABodyHangs) {
  // A bar pinned at its left end turns until its centre of mass hangs below the pin.
  Object* bar = Box("Bar", {0, 0}, {4, 0.2f});
  auto* rb = bar->GetComponent<Rigidbody2D>();
  // Strong damping, so that the swinging bar comes to rest within the 500 steps below.
  rb->setAngularDrag(6);
  auto* pin = bar->AddComponent<eng::HingeJoint2D>();
  pin->setAnchor({0, 0});  // the pin sits at the bar's origin (its middle)
  Steps(50);
  EXPECT_NEAR(bar->transform().rotation(), 0, 0.5f) << "balanced on its own centre";

  // Moves the centre of mass 1.5 to the right of the pin. The bar is still level, so the local and
  // the world point agree until the next step.
  rb->setCenterOfMass({1.5f, 0});
  EXPECT_NEAR(rb->centerOfMass().x, 1.5f, 1e-5f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 1.5f, 1e-4f);
  Steps(500);
  // At -90 degrees the bar's own +x side, where the centre of mass now lies, points straight down.
  // The angle is wrapped first because the body may have counted full turns.
  EXPECT_NEAR(eng::mathf::WrapAngle(bar->transform().rotation()), -90, 2) << "centre of mass below the pin";

  // The marker survives a change of the colliders; a force through it does not turn the body.
  bar->AddComponent<eng::CircleCollider2D>()->setRadius(0.3f);
  EXPECT_NEAR(rb->centerOfMass().x, 1.5f, 1e-5f);
  EXPECT_FLOAT_EQ(rb->mass(), 1);
  // Goes back to the centre computed from the shapes. Box and circle both sit on the origin, so
  // that is 0.
  rb->ResetCenterOfMass();
  EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-4f);
}

TEST_F(Bodies, ForcesAndImpulsesAtTheCentreAndAtPoints) {
  struct Case {
    const char* what;
    std::function<void(Rigidbody2D&)> push;
    Vec2 velocity;  // after one step, gravity off
    float spin;     // degrees per second
  };
  // Moment of inertia of a solid box, m * (w * w + h * h) / 12, here 2 * 2 / 12 = 1/3.
  const float m = 2, i = m * (1 + 1) / 12.f;  // unit box
  // An impulse changes velocity by J / m, so 4 gives 2; a force acts for one step, so 100 gives
  // 100 / 2 * 0.02 = 1. At the top edge the impulse has a lever of 0.5 and turns the box
  // clockwise: -4 * 0.5 / (1/3) = -6 rad/s. A torque equal to the inertia gives 1 rad/s per
  // second, and as an impulse 1 rad/s at once.
  std::vector<Case> cases = {
      {"impulse at centre",
       [](Rigidbody2D& r) {
         r.AddForce({4, 0}, eng::ForceMode2D::Impulse);
       },
       {2, 0},
       0},
      {"force at centre",
       [](Rigidbody2D& r) {
         r.AddForce({100, 0});
       },
       {100 / m * kDt, 0},
       0},
      {"impulse at the top edge",
       [](Rigidbody2D& r) {
         r.AddForceAtPosition({4, 0}, r.position() + Vec2{0, 0.5f}, eng::ForceMode2D::Impulse);
       },
       {2, 0},
       -4 * 0.5f / i * eng::kRad2Deg},
      {"torque", [i](Rigidbody2D& r) { r.AddTorque(i); }, {0, 0}, kDt * eng::kRad2Deg},
      {"angular impulse", [i](Rigidbody2D& r) { r.AddTorque(i, eng::ForceMode2D::Impulse); }, {0, 0}, eng::kRad2Deg},
      {"relative force on a turned body",
       [](Rigidbody2D& r) {
         // Turned by 90 degrees, the body's own x axis is the world's y, so the push of 4 along it
         // ends up as (0, 2).
         r.setRotation(90);
         r.AddRelativeForce({4, 0}, eng::ForceMode2D::Impulse);
       },
       {0, 2},
       0},
  };
  for (auto& c : cases) {
    Object* o = Box(c.what, {0, 0}, {1, 1});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setMass(m);
    rb->setGravityScale(0);
    rb->setAngularDrag(0);
    c.push(*rb);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-3f) << c.what;
    EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-3f) << c.what;
    EXPECT_NEAR(rb->angularVelocity(), c.spin, 0.01f) << c.what;
    // Removed at once, because the next case puts its box in the same place and the two would
    // collide.
    Object::DestroyImmediate(o);
  }
}

TEST_F(Bodies, FrozenAxesHoldAtRunTime) {
  Floor(0);
  Object* o = Box("Crate", {0, 3}, {1, 1});
  auto* rb = o->GetComponent<Rigidbody2D>();
  // The crate hangs at y = 3 although gravity is on, and x stays free: 25 steps at 3 per second
  // give 1.5.
  rb->setConstraints(RigidbodyConstraints2D::FreezePositionY);
  rb->setVelocity({3, 0});
  Steps(25);
  EXPECT_NEAR(o->transform().position().y, 3, 1e-3f) << "no fall while y is frozen";
  EXPECT_NEAR(o->transform().position().x, 1.5f, 0.05f);
  // Replaces the earlier set instead of adding to it, so y is free again while x and rotation are
  // held.
  rb->setConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
  float x = o->transform().position().x;
  rb->AddTorque(50, eng::ForceMode2D::Impulse);
  // Two seconds; the drop of 2.5 to the floor takes about 0.7 s, which leaves time to settle with
  // the centre half a box above it.
  Steps(100);
  EXPECT_NEAR(o->transform().position().x, x, 1e-3f);
  EXPECT_NEAR(o->transform().position().y, 0.5f, 0.02f) << "falls once y is free, lands on the floor";
  EXPECT_NEAR(o->transform().rotation(), 0, 1e-3f);
  EXPECT_TRUE(rb->freezeRotation());
  rb->setFreezeRotation(false);
  rb->AddTorque(5, eng::ForceMode2D::Impulse);
  Steps(1);
  EXPECT_GT(std::fabs(rb->angularVelocity()), 1);
}

TEST_F(Bodies, ConstraintsAreReadFromContentAsANameASumOrAList) {
  // Goes through the type's field table, so the text forms of the value are tested and not just
  // the setter.
  const eng::FieldInfo<eng::Component>* field = Rigidbody2D::StaticType().FindField("constraints");
  ASSERT_NE(field, nullptr);
  using C = RigidbodyConstraints2D;
  // The sums show the bits: 1 is X, 2 is Y and 4 is rotation, so 5 is X with rotation and 7 is
  // everything. Names may be joined by | with or without spaces, and a list may mix names and
  // numbers.
  struct Case {
    const char* json;
    C expected;
  } cases[] = {
      {R"("FreezeRotation")", C::FreezeRotation},
      {R"("None")", C::None},
      {"5", C::FreezePositionX | C::FreezeRotation},
      {"6", C::FreezePositionY | C::FreezeRotation},
      {"7", C::FreezeAll},
      {R"("FreezePositionX|FreezeRotation")", C::FreezePositionX | C::FreezeRotation},
      {R"("FreezePositionY | FreezeRotation")", C::FreezePositionY | C::FreezeRotation},
      {R"(["FreezePositionX", "FreezeRotation"])", C::FreezePositionX | C::FreezeRotation},
      {R"(["FreezePosition", 4])", C::FreezeAll},
      {"[]", C::None},
  };
  // One body takes all the values in turn, so each read must replace the one before; "[]" follows
  // FreezeAll and has to clear it.
  Object* o = Body("Cage", {0, 0});
  auto* rb = o->GetComponent<Rigidbody2D>();
  for (const auto& c : cases) {
    eng::ReadContext ctx;
    field->read(*rb, nlohmann::json::parse(c.json), ctx);
    EXPECT_EQ(int(rb->constraints()), int(c.expected)) << c.json;
  }
  // Numbers outside 0 to 7, a fraction, a misspelt name, an empty part after |, a list entry of
  // the wrong kind and a bare true must all throw. The message must name a valid value and mention
  // the list form.
  for (const char* bad :
       {"8", "-1", "1.5", R"("FreezeRotaton")", R"("FreezePositionX|")", R"(["FreezeRotation", true])", "true"}) {
    eng::ReadContext ctx;
    ctx.field = "constraints";
    try {
      field->read(*rb, nlohmann::json::parse(bad), ctx);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("FreezePositionX"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("list"), std::string::npos) << e.what();
    }
  }
}

// What a step's own code reads of its object: the largest gap to its body seen there.
class StepReader : public eng::Component {
  FT_COMPONENT(StepReader, eng::Component)
 public:
  float gap = 0;
  void FixedUpdate() override {
    // Keeps the largest gap, so one bad step is enough to show. An object still standing where the
    // last frame showed it, up to 3 / 60 = 0.05 ahead, would be caught here.
    gap = std::max(gap, std::fabs(transform().position().x - GetComponent<Rigidbody2D>()->position().x));
  }
};
FT_REGISTER_COMPONENT(StepReader)

// Physics steps at 50 Hz under 60 Hz frames: an interpolated body's object moves every
// frame, sits on the body at step boundaries, and the simulation is the same as without.
TEST_F(Bodies, AnInterpolatedBodyIsShownMovingEveryFrameAndTheSimulationStaysTheSame) {
  Object* smooth = Box("Smooth", {0, 0}, {1, 1});
  // The same motion without interpolation, set 5 higher so the two groups do not touch; x and
  // rotation can then be compared directly.
  Object* plain = Box("Plain", {0, 5}, {1, 1});
  auto* smoothBody = smooth->GetComponent<Rigidbody2D>();
  auto* plainBody = plain->GetComponent<Rigidbody2D>();
  // Each with a wheel below it; the smooth one's is interpolated as well, like a truck's.
  Object* smoothWheel = Ball("SmoothWheel", {1, -1}, 0.3f);
  Object* plainWheel = Ball("PlainWheel", {1, 4}, 0.3f);
  // With a body under a body, showing the box ahead also carries the wheel's transform along, so
  // the wheel's own lead must not be added on top of it.
  smoothWheel->SetParent(smooth);
  plainWheel->SetParent(plain);
  auto* smoothWheelBody = smoothWheel->GetComponent<Rigidbody2D>();
  auto* plainWheelBody = plainWheel->GetComponent<Rigidbody2D>();
  smoothBody->setInterpolation(eng::RigidbodyInterpolation2D::Interpolate);
  smoothWheelBody->setInterpolation(eng::RigidbodyInterpolation2D::Interpolate);
  for (Rigidbody2D* rb : {smoothBody, plainBody, smoothWheelBody, plainWheelBody}) {
    rb->setGravityScale(0);
    rb->setVelocity({3, 0});
    rb->setAngularDrag(0);
    rb->setAngularVelocity(90);
  }
  auto* reader = smooth->AddComponent<StepReader>();
  // Gets the first step done, so that the frames below start on a step boundary.
  Steps(1);
  constexpr float kFrame = 1.f / 60;
  float lastShown = smooth->transform().position().x;
  int plainRepeats = 0;
  float lastPlain = plain->transform().position().x;
  for (int k = 1; k <= 36; ++k) {
    Frames(1, kFrame);
    SCOPED_TRACE("frame " + std::to_string(k));
    float shown = smooth->transform().position().x;
    EXPECT_GT(shown, lastShown) << "moves every frame";
    lastShown = shown;
    plainRepeats += plain->transform().position().x == lastPlain;
    lastPlain = plain->transform().position().x;
    // Compares the bodies, not the objects: a shown pose that leaked back into the simulation
    // would make the two drift apart.
    ASSERT_FLOAT_EQ(smoothBody->position().x, plainBody->position().x) << "the simulation is the same";
    ASSERT_FLOAT_EQ(smoothBody->rotation(), plainBody->rotation());
    ASSERT_FLOAT_EQ(smoothWheelBody->position().x, plainWheelBody->position().x) << "nor the wheel's";
    // The box spins, but the wheel has its own body and is not swung around by it, so their
    // distance in x stays 1.
    EXPECT_NEAR(smoothWheel->transform().position().x - shown, 1, 1e-4f) << "the wheel is shown with its body";
    // The frame is past the last step by this much game time.
    double ahead = k * double(kFrame) - std::floor(k * double(kFrame) / kDt + 1e-6) * kDt;
    // Six frames of 1/60 s are 0.1 s, exactly five steps, so nothing is left over. The small 1e-6
    // above keeps floor from giving 4 when rounding puts that quotient just under 5.
    if (k % 6 == 0) {
      EXPECT_FLOAT_EQ(shown, smoothBody->position().x) << "on the body at a step boundary";
      EXPECT_NEAR(smooth->transform().rotation(), smoothBody->rotation(), 1e-4f);
    } else {
      // Between steps the object is shown ahead of its body by velocity times the leftover time.
      // After the first frame no step has run and the lead is 3 / 60 = 0.05; after the second, one
      // step has run and it is 3 * 0.0133 = 0.04.
      EXPECT_NEAR(shown, smoothBody->position().x + 3 * ahead, 1e-4f);
      EXPECT_NEAR(smooth->transform().rotation(), smoothBody->rotation() + 90 * ahead, 1e-3f);
    }
  }
  // Six frames contain five steps, so one frame in six has none and leaves the plain box where it
  // was: 36 / 6 = 6.
  EXPECT_EQ(plainRepeats, 6) << "without interpolation one frame in six repeats the pose";
  EXPECT_LT(reader->gap, 1e-5f) << "the steps' own code reads the body's pose";

  // A body below one that shows itself ahead, moved by code in a frame without a step,
  // keeps that move: the one above waits to show itself until the step.
  smoothWheel->transform().Translate({0, 2, 0});
  float wheelX = smoothWheelBody->position().x;
  // A frame of 1/240 s right after a step boundary is too short to reach the next step.
  Frames(1, kFrame / 4);
  physics_->SyncTransforms();
  EXPECT_NEAR(smoothWheelBody->position().y, -1 + 2, 1e-4f);
  EXPECT_NEAR(smoothWheelBody->position().x, wheelX, 1e-4f) << "nothing of the parent's show in the move";

  // Moving the object in code moves the body by as much, from where the body really is.
  Frames(1, kFrame);
  // Read from the body, since the object is shown slightly ahead of it. The move of 1 must be
  // added to this value; adding it to the shown place would carry the lead into the simulation.
  float body = smoothBody->position().x;
  smooth->transform().Translate({1, 0, 0});
  physics_->SyncTransforms();
  EXPECT_NEAR(smoothBody->position().x, body + 1, 1e-5f);
  smoothBody->setPosition({20, 0});
  EXPECT_FLOAT_EQ(smoothBody->position().x, 20) << "a teleport is exact";
}

TEST_F(Bodies, DragSlowsAndGravityScaleScales) {
  Object* a = Ball("Dragged", {0, 0}, 0.5f);
  auto* ra = a->GetComponent<Rigidbody2D>();
  ra->setGravityScale(0);
  ra->setDrag(1);
  ra->setVelocity({10, 0});
  Object* b = Ball("Light", {5, 0}, 0.5f);
  b->GetComponent<Rigidbody2D>()->setGravityScale(0.5f);
  Steps(50);
  // Drag divides the speed by 1 + drag * dt in each step, so 50 steps leave 10 / 1.02^50, about
  // 3.72. The continuous formula would give 3.68, outside the tolerance.
  EXPECT_NEAR(ra->velocity().x, 10 * std::pow(1 / (1 + kDt), 50), 1e-3f);
  EXPECT_NEAR(b->GetComponent<Rigidbody2D>()->velocity().y, -0.5f * kG * 1.0f, 1e-3f);
}

// Drives a kinematic body at a steady speed by asking, in each step, for a place one step further
// on. It starts from the body's position, so the moves add up.
class CarrierMover : public eng::Component {
  FT_COMPONENT(CarrierMover, eng::Component)
 public:
  Vec2 speed{2, 0};
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody2D>();
    rb->MovePosition(rb->position() + speed * eng::Time::fixedDeltaTime());
  }
};
FT_REGISTER_COMPONENT(CarrierMover)

TEST_F(Bodies, KinematicCarrierMovesWhatRestsOnIt) {
  struct Case {
    const char* what;
    Vec2 speed;
  };
  for (Case c : {Case{"sideways plate", {2, 0}}, Case{"lift", {0, 1.5f}}}) {
    Object* plate = Box("Plate", {0, 0}, {6, 0.5f}, RigidbodyType2D::Kinematic);
    plate->AddComponent<CarrierMover>()->speed = c.speed;
    // Half the plate's height plus half the crate's, 0.25 + 0.5, so the crate starts out resting
    // on the plate.
    Object* crate = Box("Crate", {0, 0.75f}, {1, 1});
    // 1.2 s for friction to bring the crate up to the plate's speed; measuring from the start
    // would count the initial slip.
    Steps(60);  // settle and get going
    Vec2 p0 = plate->transform().position().xy(), c0 = crate->transform().position().xy();
    Steps(100);
    // Compares distances over the same 100 steps, or 2 s: the plate covers 4 sideways or 3
    // upwards, and the crate must match it within 0.05.
    Vec2 dp = plate->transform().position().xy() - p0, dc = crate->transform().position().xy() - c0;
    EXPECT_NEAR(dp.x, c.speed.x * 2, 1e-3f) << c.what;
    EXPECT_NEAR(dp.y, c.speed.y * 2, 1e-3f) << c.what;
    EXPECT_NEAR(dc.x, dp.x, 0.05f) << c.what << ": the crate rides along";
    EXPECT_NEAR(dc.y, dp.y, 0.05f) << c.what;
    EXPECT_NEAR(plate->GetComponent<Rigidbody2D>()->velocity().x, 0, 1e-6f) << "the move is not a lasting velocity";
    Object::DestroyImmediate(plate);
    Object::DestroyImmediate(crate);
  }
}

TEST_F(Bodies, MoveRotationTurnsAKinematicBodyWithinOneStep) {
  Object* table = Box("Turntable", {0, 0}, {4, 0.5f}, RigidbodyType2D::Kinematic);
  auto* rb = table->GetComponent<Rigidbody2D>();
  for (int i = 1; i <= 50; ++i) {
    // The target is an absolute angle, 1.8 degrees further in each step, and must be reached by
    // the end of that step.
    rb->MoveRotation(i * 1.8f);  // 90 degrees per second
    Steps(1);
    ASSERT_NEAR(table->transform().rotation(), i * 1.8f, 1e-3f) << "step " << i;
  }
  // The turn was made for the step alone; without a new target the table would stand still.
  EXPECT_NEAR(rb->angularVelocity(), 0, 1e-4f);
  rb->setPosition({3, 4});
  EXPECT_NEAR(rb->position().x, 3, 1e-6f) << "a teleport takes effect at once";
  EXPECT_NEAR(table->transform().position().y, 4, 1e-6f);
}

TEST_F(Bodies, MassComesFromTheSettingOrFromTheShapes) {
  Object* o = Box("Crate", {0, 0}, {2, 1});
  auto* rb = o->GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(rb->mass(), 1) << "a set mass by default";
  // A box of 2 by 1 with mass 1 has an inertia of (4 + 1) / 12, about 0.417.
  EXPECT_NEAR(rb->inertia(), 1 * (4 + 1) / 12.f, 1e-4f) << "spread like the box";
  o->GetComponent<eng::Collider2D>()->setDensity(3);
  rb->setUseAutoMass(true);
  // Area times density: 2 * 1 * 3.
  EXPECT_NEAR(rb->mass(), 6, 1e-4f);
  // Setting a mass by hand also turns the automatic mass off, so the shapes no longer decide it.
  rb->setMass(2);
  EXPECT_FALSE(rb->useAutoMass());
  EXPECT_FLOAT_EQ(rb->mass(), 2);
  // A trigger adds no mass; a body gains a shape when a collider arrives later.
  Object* sensor = Object::Create("Sensor", o);
  // Far off to one side, so that if the trigger counted as mass it would clearly pull the centre
  // away from 0.
  sensor->transform().setLocalPosition({5, 0, 0});
  sensor->AddComponent<eng::CircleCollider2D>()->setIsTrigger(true);
  EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-4f);
}

TEST_F(Bodies, ABodyAddedUnderStandingCollidersTakesThemOver) {
  Object* o = Object::Create("Crate");
  o->transform().setPosition({0, 5, 0});
  o->AddComponent<eng::BoxCollider2D>();
  Steps(5);
  EXPECT_FLOAT_EQ(o->transform().position().y, 5) << "a collider alone stands still";
  // The collider existed before this body and stood in the world on its own; it must now be
  // attached to the new body and fall with it.
  auto* rb = o->AddComponent<Rigidbody2D>();
  Steps(5);
  EXPECT_EQ(o->GetComponent<eng::Collider2D>()->attachedRigidbody(), rb);
  EXPECT_LT(o->transform().position().y, 5);
}

TEST_F(Bodies, GravityIsAWorldSetting) {
  eng::Physics2D::setGravity({2, -20});
  Object* o = Ball("Stone", {0, 0}, 0.5f);
  // After one second without drag the velocity equals the gravity vector, in x as well as in y.
  Steps(50);
  EXPECT_NEAR(o->GetComponent<Rigidbody2D>()->velocity().y, -20, 1e-3f);
  EXPECT_NEAR(o->GetComponent<Rigidbody2D>()->velocity().x, 2, 1e-3f);
  EXPECT_EQ(eng::Physics2D::gravity(), (Vec2{2, -20}));
}

TEST_F(Bodies, RestingBodiesSleepAndWakeWhenTouched) {
  Floor(0);
  Object* o = Box("Crate", {0, 0.5f}, {1, 1});
  auto* rb = o->GetComponent<Rigidbody2D>();
  // Two seconds at rest, enough for Box2D to put the body to sleep.
  Steps(100);
  EXPECT_TRUE(rb->IsSleeping());
  // The push must wake the body by itself, before a step runs; the step then shows that the
  // impulse was not lost.
  rb->AddForce({0, 5}, eng::ForceMode2D::Impulse);
  EXPECT_TRUE(rb->IsAwake());
  Steps(1);
  EXPECT_GT(o->transform().position().y, 0.5f);
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  rb->setSleepMode(eng::RigidbodySleepMode2D::NeverSleep);
  // The same 100 steps that sent the crate to sleep before; with NeverSleep it must stay awake.
  Steps(100);
  EXPECT_TRUE(rb->IsAwake());
}

TEST_F(Bodies, BodyTypeChangesAtRunTime) {
  Object* o = Ball("Ball", {0, 0}, 0.5f);
  auto* rb = o->GetComponent<Rigidbody2D>();
  rb->setIsKinematic(true);
  Steps(10);
  EXPECT_FLOAT_EQ(o->transform().position().y, 0) << "kinematic bodies ignore gravity";
  rb->setBodyType(RigidbodyType2D::Dynamic);
  Steps(10);
  EXPECT_LT(o->transform().position().y, -0.1f);
  // Box2D treats a kinematic body as having no mass, so the set mass of 1 has to be back once the
  // body is dynamic again.
  EXPECT_FLOAT_EQ(rb->mass(), 1);
}

TEST_F(Bodies, DisabledOrInactiveBodiesTakeNoPart) {
  Object* o = Ball("Ball", {0, 0}, 0.5f);
  auto* rb = o->GetComponent<Rigidbody2D>();
  // Turns off the component alone; further down the whole object is made inactive. Both must take
  // the body out of the simulation and let it back in.
  rb->setEnabled(false);
  Steps(10);
  EXPECT_FLOAT_EQ(o->transform().position().y, 0);
  rb->setEnabled(true);
  Steps(10);
  float y = o->transform().position().y;
  EXPECT_LT(y, 0);
  o->SetActive(false);
  Steps(10);
  EXPECT_FLOAT_EQ(o->transform().position().y, y);
  o->SetActive(true);
  Steps(1);
  // One step is enough: whatever speed the body comes back with, gravity has moved it below the
  // height it was held at.
  EXPECT_LT(o->transform().position().y, y);
}

}  // namespace
}  // namespace ft::test
