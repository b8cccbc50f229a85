/*
 * Gives the game tests an engine with test and game resources, and lets them override template
 * fields and load a scene at once.
 */
#include "tests/game/GameFixture.h"

namespace ft::test {

eng::EngineConfig GameTest::Config() {
  eng::EngineConfig c;
  c.resourceRoots = {std::string(FT_TEST_DATA_DIR) + "/game/resources", std::string(FT_CONTENT_DIR) + "/resources",
                     std::string(FT_GENERATED_DIR) + "/resources"};
  c.scenesDir = std::string(FT_TEST_DATA_DIR) + "/game/scenes";
  c.app.streamingAssetsPath = std::string(FT_GENERATED_DIR) + "/StreamingAssets";
  return c;
}

void GameTest::TearDown() {
  // The overrides are global, so without this they would carry over into the next test's root and
  // prefabs.
  eng::ClearGlobalOverrides();
  EngineTest::TearDown();
}

void GameTest::Set(const std::string& templateName, const std::string& field, nlohmann::json value) {
  eng::FieldOverride o;
  o.field = field;
  o.value = std::move(value);
  eng::AddGlobalOverride(templateName, o);
}

void GameTest::Load(const std::string& scene) {
  ASSERT_TRUE(engine().scenes().LoadSceneNow(scene)) << engine().scenes().lastError();
}

}  // namespace ft::test
