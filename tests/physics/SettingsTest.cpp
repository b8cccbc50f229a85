/*
 * Runs the physics settings parser over good and bad JSON, first directly through
 * PhysicsSettings::Parse and then through a started engine. The direct tests pass the text, a name
 * to show in messages, the settings to fill and a string for the error. The fixture tests reuse
 * PhysicsTest but hold back its engine, so a broken settings file can be on disk before the
 * services start and read it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Modules.h"
#include "engine/core/Resources.h"

#include "engine/physics/PhysicsSettings.h"
#include "tests/physics/PhysicsFixture.h"

namespace ft::test {
namespace {

using eng::PhysicsSettings;

TEST(PhysicsSettingsFile, ReadsEveryKey) {
  PhysicsSettings s;
  std::string error;
  // "ignore" takes pairs of layers by number or by name. [8, 8] only stops layer 8 from meeting
  // itself, while "all" pairs UI, layer 5, with each of the 32 layers, itself included.
  ASSERT_TRUE(PhysicsSettings::Parse(R"({"gravity": [0, -20], "velocityIterations": 10, "positionIterations": 4,
      "queriesHitTriggers": false, "layers": {"8": "Water", "5": "UI"}, "ignore": [[8, 8], ["UI", "all"]]})",
                                     "physics.json", s, error))
      << error;
  EXPECT_FLOAT_EQ(s.gravity.y, -20);
  EXPECT_EQ(s.velocityIterations, 10);
  EXPECT_EQ(s.positionIterations, 4);
  EXPECT_FALSE(s.queriesHitTriggers);
  EXPECT_EQ(s.LayerOf("Water"), 8);
  EXPECT_FALSE(s.Collide(8, 8));
  EXPECT_TRUE(s.Collide(8, 0));
  for (int l = 0; l < 32; ++l) EXPECT_FALSE(s.Collide(5, l)) << l;
  EXPECT_TRUE(s.Collide(0, 0));
}

TEST(PhysicsSettingsFile, MistakesNameTheKeyAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Each expected text is a part of the message, not the whole. The large numbers probe narrowing:
  // 1e39 fits a double but not a float, and -4294967296 is -2^32, which cut to 32 bits would
  // become 0, a valid layer.
  const Case cases[] = {
      {"{", "physics.json: not valid JSON"},
      {"[1]", "physics.json: expected an object at the top"},
      {R"({"gravity": 3})", "\"gravity\": expected [x, y]"},
      {R"({"velocityIterations": 0})", "\"velocityIterations\": expected 1..100, got 0"},
      {R"({"positionIterations": 2.5})", "\"positionIterations\": expected a whole number"},
      {R"({"layers": {"40": "Far"}})", "\"layers.40\": expected a layer number 0..31"},
      {R"({"layers": {"3": 7}})", "\"layers.3\": expected a name"},
      {R"({"layers": {"3": "A", "4": "A"}})", "the name \"A\" is already layer"},
      {R"({"ignore": [[8]]})", "\"ignore[0]\": expected [a, b]"},
      {R"({"ignore": [[8, "Nowhere"]]})", "\"ignore[0][1]\": no layer named \"Nowhere\""},
      {R"({"ignore": [[8, 33]]})", "\"ignore[0][1]\": expected a layer 0..31, got 33"},
      {R"({"gravty": [0, 1]})", "\"gravty\": unknown key"},
      {R"({"gravity": [0, -9e99999]})", "number overflow"},
      {R"({"gravity": [1e39, 0]})", "\"gravity[0]\": expected a finite number"},
      {R"({"velocityIterations": 99999999999999999999})", "\"velocityIterations\": expected a whole number"},
      {R"({"ignore": [[8, -4294967296]]})", "\"ignore[0][1]\": expected a layer 0..31"},
  };
  for (auto& c : cases) {
    PhysicsSettings s;
    // Marks the object with a gravity that no case supplies, so a Parse that wrote to it before
    // failing would show.
    s.gravity = {1, 2};
    std::string error;
    EXPECT_FALSE(PhysicsSettings::Parse(c.text, "physics.json", s, error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    EXPECT_FLOAT_EQ(s.gravity.x, 1) << "left unchanged";
  }
}

class BrokenSettings : public PhysicsTest {
 protected:
  void SetUp() override {}  // the engine is made inside the test
};

TEST_F(BrokenSettings, ABrokenFileIsLoggedAndTheDefaultsStay) {
  std::string dir = MakeTempDir("ft-physics");
  std::filesystem::create_directories(dir + "/scenes");
  { std::ofstream(dir + "/physics.json") << R"({"gravity": [0, "down"]})"; }
  eng::Log::SetTerminal(false);
  // The capture must exist before the services start, because the message is logged while they do.
  log_ = std::make_unique<LogCapture>();
  dataDir_ = MakeTempDir("ft-test");
  eng::EngineConfig c;
  // The settings are looked for beside the scenes folder, not in it: dir/scenes here leads to
  // dir/physics.json.
  c.scenesDir = dir + "/scenes";
  c.app.persistentDataPath = dataDir_;
  c.quietTerminal = true;
  engine_ = std::make_unique<eng::Engine>(c);
  eng::RegisterEngineTypes();
  eng::StartEngineServices(*engine_);
  auto& w = eng::PhysicsWorld::Get();
  EXPECT_TRUE(log_->Contains(dir + "/physics.json: \"gravity[1]\": expected a finite number"));
  EXPECT_FLOAT_EQ(w.settings().gravity.y, -9.81f);
  // The engine goes before the folder it was started on is deleted.
  engine_.reset();
  std::filesystem::remove_all(dir);
}

TEST_F(BrokenSettings, TheProjectFileLoads) {
  PhysicsSettings s;
  std::string text, error;
  ASSERT_TRUE(eng::ReadTextFile(std::string(FT_CONTENT_DIR) + "/physics.json", text));
  // The name passed here only labels messages; the text has already been read.
  ASSERT_TRUE(PhysicsSettings::Parse(text, "content/physics.json", s, error)) << error;
  EXPECT_EQ(s.LayerOf("Water"), 8);
  EXPECT_FALSE(s.Collide(8, 8));
  EXPECT_FALSE(s.Collide(5, 0));
  EXPECT_TRUE(s.Collide(8, 0));
}

}  // namespace
}  // namespace ft::test
