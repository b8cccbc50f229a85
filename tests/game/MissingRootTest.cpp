// A damaged App template: the game's users of the level service keep running and say why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "src/core/MgrPrefab.h"
#include "tests/game/GameFixture.h"

namespace ft::test {
namespace {

class MissingRoot : public GameTest {
 protected:
  eng::EngineConfig Config() override {
    broken_ = MakeTempDir("ft-broken-app");
    std::ofstream(broken_ + "/App.prefab.json")
        << R"({"name": "App", "components": [{"type": "App", "_ExportType": 12}]})";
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
  if (eng::TypeRegistry::LeftOut("SceneHop")) GTEST_SKIP() << *eng::TypeRegistry::LeftOut("SceneHop");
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

TEST_F(MissingRoot, AViewShowsItsEnglishObjectsAndSaysWhy) {
  Play(R"({"objects": [{"name": "View", "components": [{"type": "ViewBase", "_English": [{"ref": "View/Hello"}],
           "_Chinese": [{"ref": "View/Ni Hao"}]}],
           "children": [{"name": "Hello", "active": false}, {"name": "Ni Hao", "active": false}]}]})",
       2);
  eng::Object* view = engine().world().Find("/View");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Find("Hello")->activeSelf());
  EXPECT_FALSE(view->Find("Ni Hao")->activeSelf());
  EXPECT_TRUE(log_->Contains("ViewBase View: no language service, showing English"));
}

TEST_F(MissingRoot, ThePrefabServiceWithoutItsPeersSaysWhyInsteadOfCrashing) {
  Play(R"({"objects": [{"name": "Prefabs", "components": [{"type": "MgrPrefab"}]}, {"name": "Old View"}]})", 1);
  auto* prefabs = engine().world().Find("/Prefabs")->GetComponent<MgrPrefab>();
  bool created = false;
  prefabs->InstantiateView(nullptr, "Confirm/ConfirmView", {}, [&](eng::Object*) { created = true; });
  EXPECT_FALSE(created);
  EXPECT_TRUE(log_->Contains("MgrPrefab: no resource service to load \"Confirm/ConfirmView\""));
  prefabs->InstantiateView(
      nullptr, "Confirm/ConfirmView", {}, [&](eng::Object*) { created = true; }, int(TemplateSource::Bundle));
  EXPECT_FALSE(created);
  EXPECT_TRUE(log_->Contains("MgrPrefab: no bundle service to load \"Confirm/ConfirmView\""));
  bool gotSprite = false;
  prefabs->LoadSprite(
      "Confirm/ConfirmView", [&](auto) { gotSprite = true; }, int(TemplateSource::Bundle));
  EXPECT_FALSE(gotSprite);
  EXPECT_EQ(prefabs->ShowParentalGate([] {}), nullptr);
  EXPECT_TRUE(log_->Contains("MgrPrefab: no resource service to show the parental gate"));
  // Without the tool service's timer a view asked to go later goes at once rather than never.
  prefabs->DestroyView(engine().world().Find("/Old View"), 0.5f);
  EXPECT_EQ(engine().world().Find("/Old View"), nullptr);
  EXPECT_TRUE(log_->Contains("MgrPrefab: no tool service to wait for, the view goes at once"));
}

}  // namespace
}  // namespace ft::test
