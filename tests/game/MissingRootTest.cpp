// A damaged App template: the game's users of the level service keep running and say why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/game/GameFixture.h"

namespace ft::test {
namespace {

class MissingRoot : public GameTest {
 protected:
  eng::EngineConfig Config() override {
    broken_ = MakeTempDir("ft-broken-app");
    std::ofstream(broken_ + "/App.prefab.json") << R"({"name": "App", "components": [{"type": "App", "_ExportType": 12}]})";
    std::ofstream(broken_ + "/title.scene.json") << R"({"objects": []})";  // where Loading goes without data
    eng::EngineConfig c = GameTest::Config();
    c.resourceRoots.insert(c.resourceRoots.begin(), broken_);
    c.scenesDir = broken_;
    return c;
  }
  void TearDown() override {
    GameTest::TearDown();
    std::filesystem::remove_all(broken_);
  }
  void Play(const std::string& sceneText, int frames) {
    engine().scenes().AddSceneSource("broken_root", {.text = sceneText, .file = "broken_root.scene.json"});
    ASSERT_TRUE(engine().scenes().LoadSceneNow("broken_root")) << engine().scenes().lastError();
    Frames(frames);
  }
  std::string broken_;
};

TEST_F(MissingRoot, ASceneHopStaysAndSaysWhy) {
  Play(R"({"objects": [{"name": "Hop", "components": [{"type": "SceneHop", "next": "title", "after": 0}]}]})", 10);
  EXPECT_EQ(engine().scenes().activeScene(), "broken_root");
  EXPECT_TRUE(log_->Contains("App.prefab.json")) << "the template's own error is reported";
  EXPECT_TRUE(log_->Contains("SceneHop: no MgrLevel (the application root is missing or broken)"));
}

TEST_F(MissingRoot, TheLoadingSceneStillLoadsTheNextScene) {
  Play(R"({"objects": [{"name": "Loading", "components": [{"type": "Loading"}]}]})", 60);
  EXPECT_TRUE(log_->Contains("Loading: no MgrLevel"));
  EXPECT_EQ(engine().scenes().activeScene(), "title");
}

}  // namespace
}  // namespace ft::test
