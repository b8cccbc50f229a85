/*
 * Drives the engine with posted finger and key events and reads back what an object's TouchProbe
 * recorded. A test loads a scene first, posts events, runs frames so that they are handled, then
 * compares the probe's list with a Got literal.
 */
#pragma once
// Engine test on the touch scene with helpers that post input as the runner does.
#include <string>

#include "engine/core/Engine.h"
#include "tests/input/TouchProbe.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {

class InputTest : public EngineTest {
 protected:
  eng::EngineConfig Config() override {
    auto c = EngineTest::Config();
    c.resourceRoots = {std::string(FT_TEST_DATA_DIR) + "/input/resources", std::string(FT_CONTENT_DIR) + "/resources"};
    c.scenesDir = std::string(FT_TEST_DATA_DIR) + "/input/scenes";
    return c;
  }
  void Load(const std::string& scene) {
    // The scene's objects carry TouchProbe components, so the type is touched before the load.
    TouchProbe::StaticType();
    ASSERT_TRUE(engine().scenes().LoadSceneNow(scene)) << engine().scenes().lastError();
    // Tests start from a scene that has been through one frame.
    Frames(1);
  }
  void Down(float x, float y, int finger = 0) { engine().PostInput({eng::InputEvent::FingerDown, finger, x, y, ""}); }
  void Move(float x, float y, int finger = 0) { engine().PostInput({eng::InputEvent::FingerMove, finger, x, y, ""}); }
  void Up(float x, float y, int finger = 0) { engine().PostInput({eng::InputEvent::FingerUp, finger, x, y, ""}); }
  void Key(const std::string& k, bool down = true) {
    engine().PostInput({down ? eng::InputEvent::KeyDown : eng::InputEvent::KeyUp, 0, 0, 0, k});
  }
  /// Down and up at one point, in separate frames.
  void Tap(float x, float y) {
    Down(x, y);
    Frames(1);
    Up(x, y);
    Frames(1);
  }
  // Null both when the path finds no object and when the object has no probe.
  TouchProbe* Probe(const std::string& path) {
    eng::Object* o = world().Find(path);
    return o ? o->GetComponent<TouchProbe>() : nullptr;
  }
  using Got = std::vector<std::string>;
};

}  // namespace ft::test
