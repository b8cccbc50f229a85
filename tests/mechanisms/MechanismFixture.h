#pragma once
// A flat test road (or the gallery) with the game's real content, a truck, scripted
// fingers, the mechanism templates and the trace lines written while the test runs.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "src/driving/CarMove.h"
#include "src/services/Selection.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {

class MechanismTest : public EngineTest {
 protected:
  eng::EngineConfig Config() override;
  void SetUp() override;
  void TearDown() override;

  /// Loads a scene with a truck of `color` and lets it settle.
  void Load(const std::string& scene = "lab", TruckColor color = TruckColor::BlueCar, float settleSeconds = 1);
  /// A mechanism template placed with its origin at `at`.
  eng::Object* Place(const std::string& name, eng::Vec2 at);
  /// Cuts the lab's road off at x: nothing holds the truck up to the right of it.
  void RoadUntil(float x);
  /// A static box of ground whose top middle is at `top`.
  eng::Object* Ground(eng::Vec2 top, eng::Vec2 size);

  void Down(float x = 900, float y = 400, int finger = 0);
  void Up(int finger = 0);
  void Steps(int n) { Frames(n, 0.02f); }
  /// Steps until `done` holds or `seconds` of game time have passed; true when it held.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < int(seconds / 0.02f); ++i) {
      if (done()) return true;
      Steps(1);
    }
    return done();
  }

  CarMove& car();
  eng::Rigidbody2D& cab() { return *car().CarBodyRigibody; }
  eng::Rigidbody2D& rear() { return *car().CarBehindRigibody; }
  float cabX() { return cab().position().x; }
  /// Moves the whole truck so that its cab stands at x (on the road, at rest).
  void PutCabAt(float x, float y = 0.8f);
  void SetTruckVelocity(eng::Vec2 v);
  int TraceCount(const std::string& text) const;
  /// The audio clips played, in order.
  std::vector<std::string> Played() const;

  static std::vector<std::string>& TraceLines();
};

}  // namespace ft::test
