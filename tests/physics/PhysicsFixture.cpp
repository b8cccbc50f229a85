/*
 * Gives the physics tests their engine setup, helpers that build bodies and floors, and a
 * component that writes down contact messages. Each message is stored as text before the optional
 * callback runs, so a callback finds its own message already in the list.
 */
#include "tests/physics/PhysicsFixture.h"

namespace ft::test {

FT_REGISTER_COMPONENT(Recorder)

int Recorder::Count(const std::string& kind) const {
  int n = 0;
  // Matches a whole event or the part before the colon: "enter" counts "enter:Low" but not
  // "trigger-enter:Fire", since the match must begin at the first character.
  for (auto& e : events) n += e == kind || e.rfind(kind + ":", 0) == 0;
  return n;
}

std::vector<std::string> Recorder::Folded() const {
  std::vector<std::string> out;
  for (auto& e : events)
    if (out.empty() || out.back() != e) out.push_back(e);
  return out;
}

void Recorder::Collision(const std::string& kind, const eng::Collision2D& c) {
  events.push_back(kind + ":" + c.collider->name());
  // Exits appear in the events only, so the two lists can differ in length.
  if (kind != "exit") records.push_back(c);
  if (then) then(*this, kind, *c.collider);
}

void Recorder::Trigger(const std::string& kind, eng::Collider2D& o) {
  events.push_back(kind + ":" + o.name());
  if (then) then(*this, kind, o);
}

eng::EngineConfig PhysicsTest::Config() {
  auto c = EngineTest::Config();
  c.resourceRoots = {std::string(FT_TEST_DATA_DIR) + "/physics/resources"};
  c.scenesDir = std::string(FT_TEST_DATA_DIR) + "/physics/scenes";
  return c;
}

void PhysicsTest::SetUp() {
  EngineTest::SetUp();
  // Fetched after the base class has set up the engine for this test.
  physics_ = &eng::PhysicsWorld::Get();
}

eng::Object* PhysicsTest::Body(const std::string& name, eng::Vec2 at, eng::RigidbodyType2D type) {
  auto* o = eng::Object::Create(name);
  // The object is placed before it gets its body, so the body starts there.
  o->transform().setPosition({at.x, at.y, 0});
  o->AddComponent<eng::Rigidbody2D>()->setBodyType(type);
  return o;
}

eng::Object* PhysicsTest::Box(const std::string& name, eng::Vec2 at, eng::Vec2 size, eng::RigidbodyType2D type) {
  auto* o = Body(name, at, type);
  o->AddComponent<eng::BoxCollider2D>()->setSize(size);
  return o;
}

eng::Object* PhysicsTest::Ball(const std::string& name, eng::Vec2 at, float radius, eng::RigidbodyType2D type) {
  auto* o = Body(name, at, type);
  o->AddComponent<eng::CircleCollider2D>()->setRadius(radius);
  return o;
}

eng::Object* PhysicsTest::Floor(float top, float width) {
  auto* o = eng::Object::Create("Floor");
  // The box is 1 high, so a top at 0 puts the centre at -0.5.
  o->transform().setPosition({0, top - 0.5f, 0});
  o->AddComponent<eng::BoxCollider2D>()->setSize({width, 1});
  return o;
}

}  // namespace ft::test
