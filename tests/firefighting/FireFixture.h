#pragma once
// The fire test scene with the game's real content and a truck of the chosen colour, the
// trace lines written while the test runs, and small hand-made fires.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "src/firefighting/NextHomeDestoryFire.h"
#include "src/services/Selection.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {

class FireTest : public EngineTest {
 protected:
  eng::EngineConfig Config() override;
  void SetUp() override;
  void TearDown() override;

  /// Loads "firetest" with a truck of `color` and lets it settle where it was made.
  void LoadFireTest(TruckColor color);
  NextHomeDestoryFire& stage();
  /// An object by name in the scene (active or not below an active root), or fails the test.
  eng::Object& Named(const std::string& path);

  /// A fire like the building's: a trigger with three particle systems (40, 10, 5 a second).
  eng::Object* MakeFire(const std::string& name, eng::Vec3 at = {});
  /// A water droplet touching `fire` (a collider on layer 8, or on `layer`).
  void Splash(eng::Object& fire, int layer = 8);

  void Steps(int n) { Frames(n, 0.02f); }
  /// `seconds` in frames of 5 ms, fine enough to time the fire watch's 0.02 s cycles.
  void Fine(float seconds) { RunSeconds(seconds, 0.005f); }
  int TraceCount(const std::string& text) const;
  /// Game time of the first trace line containing `text`, or -1.
  double TraceTime(const std::string& text) const;

  static std::vector<std::string>& TraceLines();

 private:
  eng::Ref<eng::Object> droplet_;
};

}  // namespace ft::test
