/*
 * Takes a droplet out of play and brings it back, as a pool does, and checks that contacts,
 * queries and Box2D's own state follow. The first tests recycle it by deactivating its object and
 * compare the second life with the first. The later ones run through a table of ways to switch a
 * droplet off, either inside a contact message or off and on again between two steps. They tell
 * apart what has to happen at once, namely exits and query results, from the change in Box2D,
 * which waits for the flush.
 */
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
  // Positions are in world space, whatever the parent. The velocities are set after the object is
  // active again, so the new flight does not inherit speed or spin from the last one.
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
  // Has no Rigidbody2D, so it stays in place and only reports what passes through it.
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
  // The parent is away from the origin, so mixing up local and world positions would change the
  // flight.
  spray->transform().setPosition({-3, 1, 0});
  Object* drop = Ball("Drop", {0, 0}, 0.1f);
  drop->SetParent(spray);
  auto* log = drop->AddComponent<Recorder>();
  auto* rb = drop->GetComponent<Rigidbody2D>();

  Launch(drop, {0, 4}, {1, 0});
  // The droplet passes height 2 after about 0.64 s at x 0.64, within the fire around (1, 2), and
  // lands after about 0.89 s. That leaves 0.3 s of the 1.2 s for lying on the floor.
  Steps(60);
  // Folding drops the number of stay messages, which depends on the count of steps, and keeps the
  // order of what happened.
  Events first = log->Folded();
  Events fireFirst = fireLog->Folded();
  Vec2 landed = drop->transform().position().xy();
  ASSERT_EQ(first,
            (Events{"trigger-enter:Fire", "trigger-stay:Fire", "trigger-exit:Fire", "enter:Floor", "stay:Floor"}));
  // Kept to prove later that recycling reuses this body and does not build another.
  b2Body* body = rb->bodyIfAny();

  // Out of the pool: the floor hears the pair end at once (the inactive droplet hears
  // nothing), then nothing touches it, moves it or finds it.
  log->events.clear();
  fireLog->events.clear();
  floorLog->events.clear();
  drop->SetActive(false);
  // The fire's pair ended during the flight, so the floor's is the only one left to close.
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
  // Read before any step, so the body must have taken the launch position straight away.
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
  // Without gravity the droplet stays inside the fire, so the pair can end only through the
  // switch.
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
  // Only the fire is asked for exits, because a droplet that is inactive does not hear its own.
  EXPECT_EQ(fireLog->Count("trigger-exit"), 1);
}

TEST_F(Pooling, ChangesMadeWhileInactiveHoldWhenTheDropletComesBack) {
  struct Case {
    const char* what;
    std::function<void(Object& drop)> whileInactive;
    // Also decides the expected number of touching pairs, 1 when the floor holds the droplet and 0
    // when it falls through.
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
    // Read while the droplet is inactive. For the last case it is 5, and the body has to agree as
    // soon as the object is active, before a step has run.
    float x = drop->transform().position().x;
    drop->SetActive(true);
    EXPECT_EQ(drop->GetComponent<Rigidbody2D>()->position().x, x) << c.what;
    // In 0.6 s a droplet without a collider falls about 1.8 units, far below the limit of -0.5.
    Steps(30);
    float y = drop->transform().position().y;
    if (c.held)
      EXPECT_NEAR(y, 0.5f, 0.02f) << c.what;
    else
      EXPECT_LT(y, -0.5f) << c.what;
    EXPECT_EQ(physics_->touchingPairs(), c.held ? 1u : 0u) << c.what;
    // Each case builds its own floor, and one left over would catch the next droplet too.
    Object::DestroyImmediate(floor);
    Object::DestroyImmediate(drop);
  }
}

TEST_F(Pooling, ADropletDestroyedWhileInactiveLeavesNothingBehind) {
  Floor(0);
  Object* drop = Ball("Drop", {0, 0.5f}, 0.5f);
  Steps(5);
  drop->SetActive(false);
  // Counted after deactivating: an inactive droplet keeps its body, so destroying it must lower
  // the count by exactly one.
  int before = physics_->box2d().GetBodyCount();
  Object::Destroy(drop);
  Steps(2);
  EXPECT_EQ(physics_->box2d().GetBodyCount(), before - 1);
  EXPECT_EQ(physics_->touchingPairs(), 0u);
}

// The ways a droplet leaves play and comes back.
struct Switch {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  // The two undo each other, so a test can call them in turn without knowing which way of
  // switching it was given.
  std::function<void(Object&drop)> off, on;
};
const Switch kSwitches[] = {
    {"object", [](Object& d) { d.SetActive(false); }, [](Object& d) { d.SetActive(true); }},
    {"body", [](Object& d) { d.GetComponent<Rigidbody2D>()->setEnabled(false); },
     [](Object& d) { d.GetComponent<Rigidbody2D>()->setEnabled(true); }},
    {"simulated", [](Object& d) { d.GetComponent<Rigidbody2D>()->setSimulated(false); },
     [](Object& d) { d.GetComponent<Rigidbody2D>()->setSimulated(true); }},
    {"collider", [](Object& d) { d.GetComponent<Collider2D>()->setEnabled(false); },
     [](Object& d) { d.GetComponent<Collider2D>()->setEnabled(true); }},
};
// GoogleTest finds this by its name and argument type and shows the switch's name in place of raw
// bytes.
void PrintTo(const Switch& s, std::ostream* os) { *os << s.name; }

// A droplet resting on the floor inside a fire: one solid pair and one trigger pair.
class Switching : public PhysicsTest {
 protected:
  // The base setup comes first, since everything built here needs the running physics world.
  void SetUp() override {
    PhysicsTest::SetUp();
    floorLog = Floor(0)->AddComponent<Recorder>();
    floor = floorLog->GetComponent<Collider2D>();
    Object* fire = Object::Create("Fire");
    fire->transform().setPosition({0, 0.5f, 0});
    fire->AddComponent<eng::BoxCollider2D>()->setIsTrigger(true);
    fireLog = fire->AddComponent<Recorder>();
    // The centre is at 0.09 with a radius of 0.1, so the droplet overlaps the floor by 0.01 and
    // both pairs begin on the first step, without a fall.
    drop = Ball("Drop", {0, 0.09f}, 0.1f);
    rb = drop->GetComponent<Rigidbody2D>();
    collider = drop->GetComponent<Collider2D>();
    // Every message naming the droplet, in the order they go out, with the switch marked.
    for (Recorder* r : {floorLog, fireLog}) {
      // Only the floor and the fire carry recorders, so each message of a pair is heard from one
      // side and listed once.
      r->then = [this](Recorder& self, const std::string& kind, Collider2D& other) {
        if (other.gameObject() != drop) return;
        // Stored before the test's hook runs, so the "off" that a hook adds comes right after the
        // message that caused it.
        heard.push_back(self.name() + ":" + kind);
        if (onMessage) onMessage(self, kind);
      };
    }
  }
  /// A query at the droplet finds it.
  bool Found() const {
    // Looks through every hit, because the fire covers the same point and may come first.
    auto all = eng::Physics2D::OverlapPointAll(rb->position());
    return std::find(all.begin(), all.end(), collider) != all.end();
  }
  /// Box2D still holds the droplet: its body on and its shapes in.
  bool InBox2D() const { return rb->bodyIfAny()->IsEnabled() && !collider->fixtures().empty(); }

  Recorder* floorLog = nullptr;
  Collider2D* floor = nullptr;
  Recorder* fireLog = nullptr;
  Object* drop = nullptr;
  Rigidbody2D* rb = nullptr;
  Collider2D* collider = nullptr;
  Events heard;
  // Set by a test that wants to act inside a message. When empty, messages are just listed.
  std::function<void(Recorder&, const std::string&)> onMessage;
};

class SwitchInCallback : public Switching, public ::testing::WithParamInterface<std::tuple<Switch, const char*>> {};

TEST_P(SwitchInCallback, EndsThePairsAtOnceAndReachesBox2DAtTheFlush) {
  const auto& [how, receiver] = GetParam();
  // Each flag starts at the opposite of what is expected below, so a callback that never ran
  // cannot pass.
  bool switched = false, inBox2DInside = false, lockedInside = true, touchingInside = true;
  // The bindings are copied by name because C++17 lambdas cannot capture structured bindings
  // directly. The receiver becomes a std::string that the callback owns.
  onMessage = [&, how = how, receiver = std::string(receiver)](Recorder& self, const std::string& kind) {
    // Acts once, on the first enter that the chosen receiver hears. The search for "enter" also
    // matches "trigger-enter".
    if (switched || self.name() != receiver || kind.find("enter") == std::string::npos) return;
    switched = true;
    heard.push_back("off");
    how.off(*drop);
    // The answers are stored here and checked after the step, as they describe the moment inside
    // the callback.
    inBox2DInside = InBox2D();
    lockedInside = physics_->box2d().IsLocked();
    touchingInside = collider->IsTouchingLayers() || rb->IsTouchingLayers() || collider->IsTouching(*floor) ||
                     floor->IsTouching(*collider) || rb->IsTouching(*floor);
  };
  Steps(1);
  ASSERT_NE(std::find(heard.begin(), heard.end(), "off"), heard.end()) << ::testing::PrintToString(heard);
  EXPECT_TRUE(inBox2DInside) << "a request inside the messages, not a change of Box2D";
  EXPECT_FALSE(lockedInside);
  EXPECT_FALSE(touchingInside) << "out of play at once";
  // From the switch on, only the exits of the pairs that had entered.
  auto off = std::find(heard.begin(), heard.end(), "off");
  // How many pairs had entered depends on which message came first. If the floor's did and it is
  // the receiver, the list is "Floor:enter", "off", "Floor:exit", and the fire must then stay
  // silent.
  Events entered(heard.begin(), off), after(off + 1, heard.end()), exits;
  // The loop works on copies, so "Fire:trigger-enter" becomes "Fire:trigger-exit" in the expected
  // list only.
  for (std::string e : entered) exits.push_back(e.replace(e.find("enter"), 5, "exit"));
  std::sort(after.begin(), after.end());
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(after, exits) << ::testing::PrintToString(heard);
  EXPECT_TRUE(InBox2D()) << "Box2D waits for the flush";
  EXPECT_FALSE(Found()) << "queries no longer find it";
  physics_->Flush();
  EXPECT_FALSE(InBox2D()) << "and is switched there (before the next step at the latest)";

  heard.clear();
  Steps(5);
  EXPECT_TRUE(heard.empty()) << ::testing::PrintToString(heard);
  EXPECT_EQ(physics_->touchingPairs(), 0u);
  how.on(*drop);
  // Asked before the next step, so the query itself has to notice that the droplet is back.
  EXPECT_TRUE(Found()) << "found again at once";
  Steps(1);
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (Events{"Fire:trigger-enter", "Floor:enter"})) << "back in play, both pairs begin again";
}

// Four switches with two receivers each make eight tests, named for example "body_from_Fire".
INSTANTIATE_TEST_SUITE_P(Cases, SwitchInCallback,
                         ::testing::Combine(::testing::ValuesIn(kSwitches), ::testing::Values("Floor", "Fire")),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_from_" + std::get<1>(info.param);
                         });

class OffAndOnInOneFrame : public Switching, public ::testing::WithParamInterface<Switch> {};

TEST_P(OffAndOnInOneFrame, LeavesBox2DAloneAndBeginsWhatStillTouches) {
  const Switch& how = GetParam();
  Steps(3);
  // The rest compares against two running pairs, so it makes no sense to go on without them.
  ASSERT_EQ(physics_->touchingPairs(), 2u);
  b2Body* body = rb->bodyIfAny();
  // The addresses of body and shape and the contact count are kept, to show that nothing was taken
  // out and put in again.
  b2Fixture* shape = collider->fixtures().front();
  int contacts = physics_->box2d().GetContactCount();

  // In place: the exits go out at once, the enters come after the next step.
  heard.clear();
  how.off(*drop);
  how.on(*drop);
  // Copied before the flush and before any step, so these exits can only come from the calls
  // themselves.
  Events exits = heard;
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(exits, (Events{"Fire:trigger-exit", "Floor:exit"}));
  physics_->Flush();
  EXPECT_EQ(rb->bodyIfAny(), body);
  EXPECT_EQ(collider->fixtures().front(), shape) << "no rebuild";
  EXPECT_TRUE(InBox2D());
  EXPECT_EQ(physics_->box2d().GetContactCount(), contacts) << "Box2D's contacts were kept";
  heard.clear();
  Steps(2);
  ASSERT_EQ(heard.size(), 4u) << ::testing::PrintToString(heard);
  // The first two messages belong to one step and the last two to the next. Each half is sorted
  // alone, so the order of the pairs within a step is free but enters must still come before
  // stays.
  std::sort(heard.begin(), heard.begin() + 2);
  std::sort(heard.begin() + 2, heard.end());
  EXPECT_EQ(heard, (Events{"Fire:trigger-enter", "Floor:enter", "Fire:trigger-stay", "Floor:stay"}))
      << "the enters after the next step, then the stays";

  // Moved away meanwhile, as a recycled droplet is: the old pairs neither enter nor exit.
  heard.clear();
  how.off(*drop);
  // Far from the fire and 5 above the floor, so three steps of falling reach nothing new.
  drop->transform().setPosition({10, 5, 0});
  how.on(*drop);
  Steps(3);
  EXPECT_EQ(rb->bodyIfAny(), body);
  std::sort(heard.begin(), heard.end());
  // The pairs were already closed by the switch, so Box2D ending its old contacts must not send a
  // second exit.
  EXPECT_EQ(heard, (Events{"Fire:trigger-exit", "Floor:exit"})) << "only the exits of the switch";
  EXPECT_EQ(physics_->touchingPairs(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffAndOnInOneFrame, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ft::test
