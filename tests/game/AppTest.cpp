/*
 * Checks the App root: it is made by the first accessor, carries the services as children and
 * persists over scene loads. The tests set template fields first, then load a scene, then call an
 * accessor, because the root takes its fields when it is made. Other tests cover a second root,
 * the gesture and console objects, the scene controller and what the Debug and Release models do
 * to the log. The last one starts two engines on the same data folder to see what one launch
 * leaves for the next.
 */
#include <gtest/gtest.h>

#include "engine/app/Modules.h"
#include "src/GameModules.h"
#include "engine/core/Application.h"
#include "engine/input/FingerGestures.h"
#include "src/core/App.h"
#include "src/core/MgrBundle.h"
#include "src/core/MgrLevel.h"
#include "src/core/MgrPrefab.h"
#include "src/core/MgrResource.h"
#include "src/core/MgrTool.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrData.h"
#include "src/services/MgrLanguage.h"
#include "tests/game/GameFixture.h"

namespace ft::test {
namespace {

class AppRoot : public GameTest {};

// Peek must find nothing after the scene load, which shows that loading alone makes no root;
// GetAudio then makes it. The accessors are compared with the components on the root's children,
// so none may serve a second copy from elsewhere.
TEST_F(AppRoot, FirstAccessorMakesOneRootWithItsServicesInOrder) {
  Load("plain");
  EXPECT_EQ(App::Peek(), nullptr);
  MgrAudio* audio = App::GetAudio();
  ASSERT_NE(audio, nullptr);
  eng::Object* root = world().Find("/App");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->persistent());
  std::vector<std::string> names;
  for (auto& c : root->children()) names.push_back(c->name());
  // The template's own children come first (its MgrAudio carries the volume settings and
  // is reused); the other services are added in the fixed order.
  EXPECT_EQ(names, (std::vector<std::string>{"MgrData", "MgrLanguage", "MgrAudio", "MgrTool", "MgrResource",
                                             "MgrBundle", "MgrPrefab", "MgrLevel"}));
  EXPECT_EQ(App::GetAudio(), root->Find("MgrAudio")->GetComponent<MgrAudio>());
  EXPECT_EQ(App::GetData(), root->Find("MgrData")->GetComponent<MgrData>());
  EXPECT_EQ(App::GetLanguage(), root->Find("MgrLanguage")->GetComponent<MgrLanguage>());
  EXPECT_EQ(App::GetTool(), root->Find("MgrTool")->GetComponent<MgrTool>());
  EXPECT_EQ(App::GetLevel(), root->Find("MgrLevel")->GetComponent<MgrLevel>());
  int roots = 0;
  world().ForEachObject([&](eng::Object& o) { roots += o.GetComponent<App>() != nullptr; });
  EXPECT_EQ(roots, 1);
}

TEST_F(AppRoot, SameRootAndServicesAfterSceneLoads) {
  Load("plain");
  App* app = App::Instance();
  MgrTool* tool = App::GetTool();
  // Starts with "other" because "plain" is already active. LoadScene leaves the load to the frame
  // that follows, so each request needs its own Frames(1).
  for (const char* s : {"other", "plain", "other"}) {
    ASSERT_TRUE(engine().scenes().LoadScene(s));
    Frames(1);
  }
  EXPECT_EQ(App::Instance(), app);
  EXPECT_EQ(App::GetTool(), tool);
  EXPECT_EQ(engine().scenes().activeScene(), "other");
}

TEST_F(AppRoot, ASecondRootInASceneLeavesTheFirstOnesServicesAlone) {
  Set("App", "_ExportModel", "Debug");
  Load("plain");
  App* app = App::Instance();
  MgrData* data = App::GetData();
  MgrLanguage* language = App::GetLanguage();
  MgrAudio* audio = App::GetAudio();
  MgrLevel* level = App::GetLevel();
  // Asserted before the second scene loads, so that the same check below tells whether the stray
  // root disturbed the record.
  ASSERT_TRUE(App::FirstRun());
  // This scene brings a root of its own. The frame after the load gives that root time to refuse
  // and destroy itself before the roots are counted.
  Load("with_app");
  Frames(1);
  EXPECT_EQ(App::Instance(), app);
  EXPECT_EQ(App::GetData(), data);
  EXPECT_EQ(App::GetLanguage(), language);
  EXPECT_EQ(App::GetAudio(), audio);
  EXPECT_EQ(App::GetLevel(), level);
  EXPECT_TRUE(App::FirstRun()) << "the first-run record of this launch stays";
  EXPECT_EQ(App::GetLanguage()->type, LanguageSource::Player);
  int roots = 0;
  world().ForEachObject([&](eng::Object& o) { roots += o.GetComponent<App>() != nullptr; });
  EXPECT_EQ(roots, 1) << "the second one destroyed itself";
  EXPECT_TRUE(world().Find("In With App")) << "the rest of its scene is there";
  EXPECT_TRUE(log_->Contains("a second App (\"Stray App\") is refused"));
}

TEST_F(AppRoot, TheGestureRootIsMadeOnceAndServesEveryScene) {
  // Must come before the root exists, since Instance() below makes the gesture object from this
  // field.
  Set("App", "_FingerGesture", "Prefabs/Test/Gestures");
  Load("plain");
  App::Instance();
  for (const char* s : {"other", "plain"}) {
    ASSERT_TRUE(engine().scenes().LoadScene(s));
    Frames(1);
  }
  // Two scene changes lie behind this search. One result means that the object neither went with a
  // scene nor was made again.
  auto gestures = world().FindObjectsOfType<eng::FingerGestures>();
  ASSERT_EQ(gestures.size(), 1u);
  EXPECT_TRUE(gestures[0]->gameObject()->persistent());
  App::GetTool()->DisableGestures(true);
  EXPECT_FALSE(gestures[0]->enabled()) << "the tool service finds it in a later scene";
}

TEST_F(AppRoot, TheLogConsoleIsMadeInTheTestModelOnlyAndServesEveryScene) {
  for (const char* model : {"Debug", "Release"}) {
    SCOPED_TRACE(model);
    // Drops the first pass's overrides, so that the second model starts from the template's own
    // values.
    eng::ClearGlobalOverrides();
    Set("App", "_ExportModel", model);
    Set("App", "_DebugConsole", "Prefabs/Test/Panel");
    Load("plain");
    App::Instance();
    ASSERT_TRUE(engine().scenes().LoadScene("other"));
    Frames(1);
    eng::Object* console = world().Find("Panel");
    EXPECT_EQ(console != nullptr, std::string(model) == "Debug");
    if (console) EXPECT_TRUE(console->persistent());
    // Root and console persist over scene loads, so they are destroyed by hand before the next
    // model. Peek is used because Instance would make a new root when there is none.
    if (App* app = App::Peek()) eng::Object::DestroyImmediate(app->gameObject());
    if (console) eng::Object::DestroyImmediate(console);
  }
}

TEST_F(AppRoot, SceneControllerSlot) {
  Set("App", "_ExportModel", "Debug");
  Load("plain");
  MgrScene* made = App::GetScene();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "MgrScene");
  EXPECT_EQ(App::GetScene(), made) << "a second call in the same scene returns the same controller";
  // A null controller is logged and otherwise ignored, so the slot keeps the one made above.
  App::SetScene(nullptr);
  EXPECT_TRUE(log_->Contains("MgrScene Error!"));
  EXPECT_EQ(App::GetScene(), made) << "an empty controller changes nothing";
  // The scene's controller is asked for anew after the change; the earlier pointer is not used
  // again, because its scene has gone.
  ASSERT_TRUE(engine().scenes().LoadScene("other"));
  Frames(1);
  EXPECT_NE(App::GetScene(), nullptr);
  EXPECT_EQ(world().Find("MgrScene")->GetComponent<MgrScene>(), App::GetScene());
}

TEST_F(AppRoot, TestModeLogsItsLinesAndKeepsTheLogOn) {
  // In this model the root writes its two lines and leaves the log on, which the later line
  // proves. Compare the Release test, where the log falls silent.
  Set("App", "_ExportModel", "Debug");
  Load("plain");
  App::Instance();
  EXPECT_TRUE(log_->Contains("<color=#DC00FFFF>Test Model !</color>"));
  EXPECT_TRUE(log_->Contains("<color=#ff0000>RELEASE</color>"));
  EXPECT_EQ(App::GetLanguage()->type, LanguageSource::Player);
  eng::Log::Info("later line");
  EXPECT_TRUE(log_->Contains("later line"));
}

TEST_F(AppRoot, ReleaseModeSilencesTheLogAfterItsModelLine) {
  Set("App", "_ExportModel", "Release");
  Load("plain");
  App::Instance();
  EXPECT_TRUE(log_->Contains("<color=#DC00FFFF>Release Model !</color>"));
  EXPECT_FALSE(log_->Contains("RELEASE"));
  // The model line is written before the log goes off, so the count is taken after the root is
  // made. SetScene(nullptr) logs an error in Debug; here neither it nor the direct call may add a
  // line.
  size_t before = log_->lines.size();
  eng::Log::Error("anything");
  App::SetScene(nullptr);
  EXPECT_EQ(log_->lines.size(), before);
  EXPECT_EQ(App::GetLanguage()->type, LanguageSource::System);
}

TEST_F(AppRoot, FrameRateIsSetOnPhonesOnly) {
  Load("plain");
  App::Instance();
  // -1 is the value with no rate set, as seen on the platform these tests run on; the Android
  // fixture below expects 60.
  EXPECT_EQ(eng::Application::targetFrameRate(), -1);
}

class AppOnAndroid : public GameTest {
  // Changes the platform in the configuration, before the engine is built, so that the root sees
  // Android from its first moment.
  eng::EngineConfig Config() override {
    auto c = GameTest::Config();
    c.app.platform = eng::RuntimePlatform::Android;
    return c;
  }
};

TEST_F(AppOnAndroid, RunsAtSixtyFramesAndTakesBundlesWithoutFileScheme) {
  Load("plain");
  App::Instance();
  EXPECT_EQ(eng::Application::targetFrameRate(), 60);
  Frames(1);
  EXPECT_EQ(App::GetBundle()->bundleRoot, eng::Application::streamingAssetsPath() + "/");
  EXPECT_EQ(App::GetLevel()->bundleRoot, eng::Application::streamingAssetsPath() + "/");
}

TEST_F(AppRoot, BundlesComeFromFileAddressesElsewhere) {
  Load("plain");
  App::Instance();
  Frames(1);
  EXPECT_EQ(App::GetBundle()->BundleUrl("title"),
            "file://" + eng::Application::streamingAssetsPath() + "/title.bundle");
}

TEST(FirstRun, IsTrueOnceAcrossTwoLaunches) {
  std::string dir = MakeTempDir("ft-firstrun");
  // One launch is a whole engine that lives and dies inside this lambda; only the data folder is
  // shared. The engine's types and services come up before the game's, and the root last. The
  // stored value is "false" after both launches, yet FirstRun() is true in the first, because it
  // reports what was found at the start.
  auto launch = [&] {
    eng::EngineConfig c;
    c.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources", std::string(FT_GENERATED_DIR) + "/resources"};
    c.scenesDir = std::string(FT_TEST_DATA_DIR) + "/game/scenes";
    c.app.persistentDataPath = dir;
    c.quietTerminal = true;
    eng::Engine engine(c);
    eng::RegisterEngineTypes();
    eng::StartEngineServices(engine);
    StartGameServices(engine, {});
    App::Instance();
    bool first = App::FirstRun();
    EXPECT_EQ(engine.prefs().GetString("FirstRun"), "false");
    return first;
  };
  EXPECT_TRUE(launch());
  EXPECT_FALSE(launch());
  // The log switch is global and outlives both engines, so it is turned on again for the tests
  // that follow.
  eng::Log::SetEnabled(true);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ft::test
