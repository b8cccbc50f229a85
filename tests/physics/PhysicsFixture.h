#pragma once
// A fresh engine with physics, stepped one fixed step (0.02 s) per frame, and a component
// that records the contact messages it receives.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {

class Recorder : public eng::Component {
  FT_COMPONENT(Recorder, eng::Component)
 public:
  /// "enter:Other", "stay:Other", "exit:Other" for collisions, "trigger-enter:Other"... for triggers.
  std::vector<std::string> events;
  std::vector<eng::Collision2D> records;  // enter and stay records, in order
  /// Runs after each message is recorded (kind as in `events`, without the name).
  std::function<void(Recorder&, const std::string&, eng::Collider2D&)> then;

  void OnCollisionEnter2D(const eng::Collision2D& c) override { Collision("enter", c); }
  void OnCollisionStay2D(const eng::Collision2D& c) override { Collision("stay", c); }
  void OnCollisionExit2D(const eng::Collision2D& c) override { Collision("exit", c); }
  void OnTriggerEnter2D(eng::Collider2D& o) override { Trigger("trigger-enter", o); }
  void OnTriggerStay2D(eng::Collider2D& o) override { Trigger("trigger-stay", o); }
  void OnTriggerExit2D(eng::Collider2D& o) override { Trigger("trigger-exit", o); }

  int Count(const std::string& kind) const;
  /// The events with consecutive repeats folded: enter, stay, stay, exit -> enter, stay, exit.
  std::vector<std::string> Folded() const;

 private:
  void Collision(const std::string& kind, const eng::Collision2D& c);
  void Trigger(const std::string& kind, eng::Collider2D& o);
};

class PhysicsTest : public EngineTest {
 protected:
  eng::EngineConfig Config() override;
  void SetUp() override;

  /// n physics steps.
  void Steps(int n) { Frames(n, 0.02f); }
  eng::Object* Body(const std::string& name, eng::Vec2 at, eng::RigidbodyType2D type = eng::RigidbodyType2D::Dynamic);
  eng::Object* Box(const std::string& name, eng::Vec2 at, eng::Vec2 size,
                   eng::RigidbodyType2D type = eng::RigidbodyType2D::Dynamic);
  eng::Object* Ball(const std::string& name, eng::Vec2 at, float radius,
                    eng::RigidbodyType2D type = eng::RigidbodyType2D::Dynamic);
  /// A static box without a Rigidbody2D, its top at y = top.
  eng::Object* Floor(float top, float width = 40);

  eng::PhysicsWorld* physics_ = nullptr;
};

}  // namespace ft::test
