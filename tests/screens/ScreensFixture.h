#pragma once
// The front-door scenes with the game's real content on the manual clock: scripted
// fingers and keys, the trace lines of the run, and small scenes of a test's own.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {

class ScreensTest : public EngineTest {
 protected:
  eng::EngineConfig Config() override;
  void SetUp() override;
  void TearDown() override;

  void Load(const std::string& scene);
  /// Registers a scene of the test's own under `name`.
  void AddScene(const std::string& name, const std::string& json);

  /// Finger 0 down and up at a screen point, one frame each.
  void Tap(eng::Vec2 screen);
  void Down(eng::Vec2 screen, int finger = 0);
  void Up(int finger = 0);
  /// Where an object's origin shows: world objects through the main camera (`above`
  /// world units higher, for pictures that stand on their origin), UI objects through their root.
  eng::Vec2 ScreenOf(const std::string& path, float above = 0);
  void TapObject(const std::string& path, float above = 0) { Tap(ScreenOf(path, above)); }
  void Back();

  /// An object by its path from a scene root, active or not.
  eng::Object* Find(const std::string& path);
  std::string Active() { return engine().scenes().activeScene(); }
  /// The scenes loaded since the test's start, in order.
  std::vector<std::string> LoadedScenes() const;
  /// Trace lines containing `text`.
  std::vector<std::string> Traced(const std::string& text) const;
  /// Game time of the first trace line containing `text`, -1 when none.
  double FirstTime(const std::string& text) const;

  static std::vector<std::string>& TraceLines();
};

}  // namespace ft::test
