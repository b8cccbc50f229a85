#pragma once
// The test road with the game's real content, a truck of the chosen colour, scripted
// fingers and the trace lines written while the test runs.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "src/driving/CarMove.h"
#include "src/services/Selection.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {

/// "RightMove" ... "AutoRightMove", for test names.
std::string StateName(DriveState s);

class DrivingTest : public EngineTest {
 protected:
  eng::EngineConfig Config() override;
  void SetUp() override;
  void TearDown() override;

  /// Loads the test road with a truck of `color` and lets it settle on the road.
  void LoadRoad(TruckColor color = TruckColor::BlueCar, float settleSeconds = 1);

  void Down(float x, float y = 400, int finger = 0);
  void Up(int finger = 0);
  /// One frame that is too short for a physics step: only input and frame callbacks run.
  void InputOnly() { Frames(1, 0.0005f); }
  /// Physics steps of exactly one fixed step each.
  void Steps(int n) { Frames(n, 0.02f); }

  CarMove& car();
  eng::Rigidbody2D& cab() { return *car().CarBodyRigibody; }
  eng::Rigidbody2D& rear() { return *car().CarBehindRigibody; }
  eng::Object& truckRoot() { return *car().gameObject()->parent(); }
  /// Gives the cab, the rear body and the wheels the same velocity.
  void SetTruckVelocity(eng::Vec2 v);
  int TraceCount(const std::string& text) const;

  static std::vector<std::string>& TraceLines();
};

}  // namespace ft::test
