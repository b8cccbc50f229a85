// Contact and visibility relays, the visibility range, the height trigger and dragging.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "src/mechanisms/DragObject.h"
#include "src/mechanisms/Relays.h"
#include "src/mechanisms/VisibleRange.h"
#include "tests/mechanisms/MechanismFixture.h"

namespace ft::test {
namespace {

using RelayTest = MechanismTest;

// Makes an object with a box collider and no rigidbody, so a box moves when a test sets its
// position or the component under test does.
eng::Object* Box(const char* name, eng::Vec2 at, eng::Vec2 size, bool trigger) {
  auto* o = eng::Object::Create(name);
  o->transform().setPosition({at.x, at.y, 0});
  auto* box = o->AddComponent<eng::BoxCollider2D>();
  box->setSize(size);
  box->setIsTrigger(trigger);
  return o;
}

// Covers both halves of the relay contract. GetOrAdd hands back the relay already on the object
// and adds no second one, and a null object gives null instead of a new relay.
TEST_F(RelayTest, GetOrAddKeepsOneRelayAndRelaysRaiseInSubscriptionOrderOnlyWhenSubscribed) {
  Load();
  eng::Object* gate = Box("Gate", {5, 1}, {0.4f, 3}, true);
  auto* relay = Collider2DEvent::GetOrAdd(gate);
  EXPECT_EQ(Collider2DEvent::GetOrAdd(gate), relay);
  EXPECT_EQ(gate->GetComponents<Collider2DEvent>().size(), 1u);
  EXPECT_EQ(EventGetCL::GetOrAdd(gate), EventGetCL::GetOrAdd(gate));
  EXPECT_EQ(VisibleEvent::GetOrAdd(gate), VisibleEvent::GetOrAdd(gate));
  EXPECT_EQ(Collider2DEvent::GetOrAdd(nullptr), nullptr);

  // Nobody listens yet: the truck passes through and nothing happens.
  Down(900);
  // The gate spans x 4.8 to 5.2, so a cab past 5 has reached it while the relay still has no
  // subscribers.
  ASSERT_TRUE(StepUntil([&] { return cabX() > 5; }, 4));
  Up();
  // Puts the cab back left of the gate, so that the second drive enters it again, this time with
  // handlers attached.
  PutCabAt(2);
  Steps(10);

  std::vector<std::string> calls;
  // The entry names both sides: self is the object carrying the relay, other the collider that
  // came in. A truck body at the gate therefore gives "first Gate CarBody".
  relay->Event_TriggerEnter2D += [&](eng::Object* self, eng::Collider2D& other) {
    calls.push_back("first " + self->name() + " " + other.gameObject()->name());
  };
  relay->Event_TriggerEnter2D += [&](eng::Object*, eng::Collider2D& other) {
    if (other.gameObject()->name() == "CarBody") calls.push_back("second");
  };
  // A relay of the other type on the same gate listens for exits, so the two kinds have to work
  // side by side on one object.
  auto* other = EventGetCL::GetOrAdd(gate);
  int exits = 0;
  other->TriggerExit2DEvent += [&](eng::Object*, eng::Collider2D&) { ++exits; };
  Down(900);
  ASSERT_TRUE(StepUntil([&] { return cabX() > 9; }, 4));
  // The search for "second" starts at the first handler's entry, not at the beginning of the list.
  // With the handlers raised the other way round for a single CarBody contact, nothing would
  // follow that entry and the check would fail.
  auto first = std::find(calls.begin(), calls.end(), "first Gate CarBody");
  ASSERT_NE(first, calls.end());
  EXPECT_NE(std::find(first, calls.end(), "second"), calls.end()) << "in subscription order";
  EXPECT_GT(exits, 0);
}

// Target and marker both start at x = 80, out of the camera's view. Two frames later the target
// must be inactive and the marker's name must show the state in front of the old name.
TEST_F(RelayTest, AMarkerOffScreenSwitchesItsTargetOffAndNamesItself) {
  Load();
  auto* target = eng::Object::Create("Windmill");
  target->transform().setPosition({80, 0, 0});
  auto* marker = eng::Object::Create("Marker");
  marker->transform().setPosition({80, 1, 0});
  marker->AddComponent<eng::SpriteRenderer>()->sprite = eng::FindSprite("world/tree_0");
  auto* range = marker->AddComponent<VisibleRange>();
  range->_Target = target;
  range->isFollow = true;
  Frames(2);
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(marker->name(), "( -  - )   Marker");
  // The root object is not made by the test, so finding it shows that the range component brought
  // it into the world.
  EXPECT_NE(world().Find("Visible Root"), nullptr);

  // Brought on screen it switches the target on; following, it keeps its offset to the target.
  target->transform().setPosition({3, 0, 0});
  Frames(3);
  EXPECT_TRUE(target->activeSelf());
  // The prefix is replaced, not stacked: the "( -  - )" from the off-screen state is gone and the
  // plain name still follows.
  EXPECT_EQ(marker->name(), "( 0 0 )   Marker");
  // The offset comes from the starting places: marker (80, 1) less target (80, 0) is (0, 1). With
  // the target at (3, 0) the marker has to stand at (3, 1).
  EXPECT_NEAR(marker->transform().position().x, 3, 1e-4);
  EXPECT_NEAR(marker->transform().position().y, 1, 1e-4);
}

// The sign starts out of view, comes in at x = 3 and leaves again. The expected list has just two
// entries, so starting off screen must not count as becoming invisible, and staying in view for a
// second frame must not raise again.
TEST_F(RelayTest, VisibilityRelayRaisesAsTheObjectComesIntoViewAndLeavesIt) {
  Load();
  auto* sign = eng::Object::Create("Sign");
  sign->transform().setPosition({80, 1, 0});
  sign->AddComponent<eng::SpriteRenderer>()->sprite = eng::FindSprite("world/tree_0");
  auto* relay = VisibleEvent::GetOrAdd(sign);
  std::vector<std::string> seen;
  relay->Event_BecameVisible += [&] { seen.push_back("visible"); };
  relay->Event_BecameInvisible += [&] { seen.push_back("invisible"); };
  Frames(2);
  sign->transform().setPosition({3, 1, 0});
  Frames(2);
  sign->transform().setPosition({80, 1, 0});
  Frames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(RelayTest, AMarkerWithoutTargetWarns) {
  Load();
  eng::Log::SetEnabled(true);  // the release model switched it off after start-up
  auto* marker = eng::Object::Create("Lonely");
  // _Target stays unset on purpose; the component has to report that in the log instead of failing
  // on the null target.
  marker->AddComponent<VisibleRange>();
  Frames(2);
  EXPECT_TRUE(log_->Contains("target is null "));
}

// The trigger has hysteresis: it goes on at 0.3 or higher, off at 0 or lower, and in between it
// keeps what it had. The collider starts as a solid one, so the first step at 0.5 already has to
// change it.
TEST_F(RelayTest, HeightTriggerKeepsItsLastStateBetweenZeroAndThreeTenths) {
  Load();
  eng::Object* o = Box("Lid", {-5, 0.5f}, {1, 0.2f}, false);
  auto* box = o->GetComponent<eng::BoxCollider2D>();
  o->AddComponent<CollisionToCollider>();
  struct Step {
    float y;
    bool trigger;
  };
  // The height 0.15 appears twice with different answers: true when coming down from 0.5, false
  // when coming up from 0. The steps to 0 and from 0.29 to 0.3 show that both limits belong to the
  // switching side.
  const Step path[] = {{0.5f, true},   {0.15f, true},  {0.3f, true}, {0, false},
                       {0.15f, false}, {0.29f, false}, {0.3f, true}, {-1, false}};
  for (const Step& s : path) {
    // One physics step per height, in this order; each expectation depends on the state the
    // previous height left behind.
    o->transform().setPosition({-5, s.y, 0});
    Steps(1);
    EXPECT_EQ(box->isTrigger(), s.trigger) << "at " << s.y;
  }
}

// Drives dragging through real finger events. Tests give world points, which are turned into
// screen points with the main camera as it stands at that moment.
class DragTest : public MechanismTest {
 protected:
  eng::Vec3 Screen(eng::Vec3 world) { return eng::Camera::main()->WorldToScreenPoint(world); }
  void Press(eng::Vec3 at) {
    eng::Vec3 s = Screen(at);
    engine().PostInput({eng::InputEvent::FingerDown, 0, s.x, s.y, {}});
    Frames(1);
  }
  // One event followed by one frame, so each call is a single drag step and the steps are not
  // merged into one longer move.
  void MoveTo(eng::Vec3 at) {
    eng::Vec3 s = Screen(at);
    engine().PostInput({eng::InputEvent::FingerMove, 0, s.x, s.y, {}});
    Frames(1);
  }
};

TEST_F(DragTest, TheFirstDragOfAPressOnlyTakesThePointThenTheObjectFollowsScaledPerAxis) {
  Load();
  car().setEnabled(false);
  eng::Object* balloon = Box("Balloon", {3, 3}, {1, 1}, true);
  auto* drag = balloon->AddComponent<DragObject>();
  // Different factors for x and y, so that a mix-up of the axes would show in the numbers.
  drag->_DragScale = {0.5f, 0.25f};
  Frames(1);
  Press({3, 3, 0});
  MoveTo({3.5f, 3.5f, 0});
  EXPECT_NEAR(balloon->transform().position().x, 3, 1e-4) << "the first drag never moves";
  EXPECT_NEAR(balloon->transform().position().y, 3, 1e-4);
  // The finger goes from 3.5 to 4.5 in x; 1 x 0.5 moves the balloon from 3 to 3.5. The distance
  // counts from the last drag point, not from the press at 3, which would give 3.75.
  MoveTo({4.5f, 3.5f, 0});  // sideways only
  EXPECT_NEAR(balloon->transform().position().x, 3.5f, 1e-3);
  EXPECT_NEAR(balloon->transform().position().y, 3, 1e-3);
  // Now 1 up x 0.25 gives 3.25, and x keeps its 3.5.
  MoveTo({4.5f, 4.5f, 0});  // up only
  EXPECT_NEAR(balloon->transform().position().x, 3.5f, 1e-3);
  EXPECT_NEAR(balloon->transform().position().y, 3.25f, 1e-3);
  // _CurrentPos holds the finger's last world point, unscaled, and so differs from the balloon's
  // own position.
  EXPECT_NEAR(drag->_CurrentPos.x, 4.5f, 1e-3);
  EXPECT_NEAR(drag->_CurrentPos.y, 4.5f, 1e-3);
  engine().PostInput({eng::InputEvent::FingerUp, 0, 0, 0, {}});
  Frames(1);
  MoveTo({6, 6, 0});
  EXPECT_NEAR(balloon->transform().position().x, 3.5f, 1e-3) << "released";
}

TEST_F(DragTest, ARangeWiderThanTheViewStartsShiftedToItsSideAndStopsAtItsEnds) {
  Load();
  car().setEnabled(false);
  eng::Camera* cam = eng::Camera::main();
  // The visible width in world units: orthographicSize is half the height, and the aspect turns
  // height into width.
  const float view = cam->aspect() * cam->orthographicSize * 2;
  for (int side : {0, 1, 2}) {
    SCOPED_TRACE(side);
    eng::Object* panel = Box("Panel", {3, 2}, {2, 2}, true);
    auto* drag = panel->AddComponent<DragRangeObject>();
    // The component is switched off while its fields are filled in, because enabling it is what
    // works out the range and the starting place from them.
    drag->setEnabled(false);
    drag->_MoveRange = {view + 4, 1};
    drag->_CenterPos = {3, 2, 0};
    drag->_Side = side;
    drag->setEnabled(true);
    // The range is 4 wider than the view, which leaves 2 to each side of the centre at 3: the ends
    // are 1 and 5. Side 0 starts in the middle, 1 at the right end and 2 at the left end.
    const float shift[] = {0, 2, -2};
    EXPECT_NEAR(panel->transform().position().x, 3 + shift[side], 1e-4);
    EXPECT_NEAR(drag->xRange().x, 1, 1e-4);
    EXPECT_NEAR(drag->xRange().y, 5, 1e-4);
    // Removed at once, so that the next panel at the same place is the only one there.
    eng::Object::DestroyImmediate(panel);
  }
  eng::Object* panel = Box("Panel", {3, 2}, {2, 2}, true);
  auto* drag = panel->AddComponent<DragRangeObject>();
  drag->setEnabled(false);
  drag->_MoveRange = {view + 4, 1};
  drag->_CenterPos = {3, 2, 0};
  drag->setEnabled(true);
  Press({3, 2, 0});
  // The first drag only takes the point. The next one then asks for 9 - 3.1 = 5.9 to the right,
  // far past the end at 5.
  MoveTo({3.1f, 2, 0});
  MoveTo({9, 2, 0});
  EXPECT_NEAR(panel->transform().position().x, 5, 1e-3) << "held at the right end";
}

TEST_F(DragTest, ARangeNarrowerThanTheViewAllowsNoSidewaysDrag) {
  Load();
  car().setEnabled(false);
  eng::Object* panel = Box("Panel", {3, 2}, {2, 2}, true);
  auto* drag = panel->AddComponent<DragRangeObject>();
  drag->_MoveRange = {4, 20};  // narrower than the view, taller than it
  drag->_CenterPos = {3, 2, 0};
  // The range was filled in after the component had been added, so it is switched off and on again
  // to have the limits worked out anew.
  drag->setEnabled(false);
  drag->setEnabled(true);
  // A width of 4 leaves nothing to scroll in a wider view, so both ends fall together on the
  // centre.
  EXPECT_FLOAT_EQ(drag->xRange().x, 3);
  EXPECT_FLOAT_EQ(drag->xRange().y, 3);
  // Half of what the range is taller than the view; the panel may move that far up and down from
  // its centre.
  float spare = (20 - eng::Camera::main()->orthographicSize * 2) * 0.5f;
  EXPECT_NEAR(drag->yRange().y - drag->yRange().x, 2 * spare, 1e-4);
  Press({3, 2, 0});
  MoveTo({3.2f, 2.2f, 0});
  // Two to the right and one up from the last point: x stays at 3, y goes from 2 to 3.
  MoveTo({5.2f, 3.2f, 0});
  EXPECT_FLOAT_EQ(panel->transform().position().x, 3);
  EXPECT_NEAR(panel->transform().position().y, 3, 1e-3);
}

}  // namespace
}  // namespace ft::test
