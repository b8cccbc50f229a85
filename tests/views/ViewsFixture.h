#pragma once
// The game's content with a UI root scene; the support views are made from their real
// templates and touched the way the UI camera touches them.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/input/UIEventListener.h"
#include "tests/game/GameFixture.h"
#include "tests/game/TestGate.h"

namespace ft::test {

class ViewsTest : public GameTest {
 protected:
  eng::EngineConfig Config() override {
    auto c = GameTest::Config();
    c.app.systemLanguage = language_;
    return c;
  }
  /// Channel and language take effect at SetUp; tests that need others set them first.
  void SetUp() override;
  void UseChannel(const char* channel) { Set("App", "_ExportType", channel); }

  /// A template of the game's content placed under "UI Root".
  eng::Object* Place(const std::string& templateName);
  /// As a finger tap on `path` inside `view` would (press, release, click).
  static void Tap(eng::Object* view, const std::string& path);
  eng::Prefs& prefs() { return engine().prefs(); }
  /// The stand-in parental gate that is open now, or null.
  TestGate* OpenGate();
  const std::vector<std::string>& opened() const { return engine_->openedUrls; }

  std::string language_ = "English";
};

}  // namespace ft::test
