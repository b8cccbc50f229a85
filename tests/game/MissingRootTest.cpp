// A damaged App template: the game's users of the level service keep running and say why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Resources.h"
#include "engine/input/UIBoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "src/core/MgrPrefab.h"
#include "tests/game/GameFixture.h"

namespace ft::test {
namespace {

// Runs scenes on an engine whose first resource root holds a damaged App.prefab.json, then checks
// which scene is active and what the log says. Config() writes that root to a temporary folder,
// and TearDown() removes it. In between, Play() loads scene text written in the test, while
// LoadShipped() loads a scene from the content folder, and both step some frames before the
// checks. The parameterized suites at the end send touches through Touch(), over whole shipped
// scenes and then over single buttons.
class MissingRoot : public GameTest {
 protected:
  eng::EngineConfig Config() override {
    broken_ = MakeTempDir("ft-broken-app");
    // Each temporary stream closes at the end of its statement, so both files are complete on disk
    // before the config naming their folder is returned.
    std::ofstream(broken_ + "/App.prefab.json")
        << R"({"name": "App", "components": [{"type": "App", "_ExportType": 12}]})";
    std::ofstream(broken_ + "/title.scene.json") << R"({"objects": []})";  // where Loading goes without data
    eng::EngineConfig c = GameTest::Config();
    // The broken folder goes in front of the base roots, so a search in list order meets the
    // damaged template first. The base roots stay behind it for everything else.
    c.resourceRoots.insert(c.resourceRoots.begin(), broken_);
    c.scenesDir = broken_;
    return c;
  }
  void TearDown() override {
    // The base fixture is taken down first, while the folder its config points at still exists.
    GameTest::TearDown();
    std::filesystem::remove_all(broken_);
  }
  // A failed ASSERT returns from this helper only: the frames are not run, but the calling test
  // goes on to its own checks.
  void Play(const std::string& sceneText, int frames) {
    engine().scenes().AddSceneSource("broken_root", {.text = sceneText, .file = "broken_root.scene.json"});
    ASSERT_TRUE(engine().scenes().LoadSceneNow("broken_root")) << engine().scenes().lastError();
    Frames(frames);
  }
  std::string broken_;
};

TEST_F(MissingRoot, ASceneHopStaysAndSaysWhy) {
  if (eng::TypeRegistry::LeftOut("SceneHop")) GTEST_SKIP() << *eng::TypeRegistry::LeftOut("SceneHop");
  // With "after" at 0 the hop is due well within the ten frames, so a scene still active
  // afterwards means the hop was refused, not pending.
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
  // Both children start inactive, so an active Hello can only be the view's doing, and an inactive
  // Ni Hao shows that just one of the lists was switched on.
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
  // No source is given here, so the default one is used, which asks the resource service. The call
  // below names the bundle source and can share the flag, because this one must leave it false.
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
  // No frame runs between the call and this lookup, so the 0.5 second delay cannot have passed.
  EXPECT_EQ(engine().world().Find("/Old View"), nullptr);
  EXPECT_TRUE(log_->Contains("MgrPrefab: no tool service to wait for, the view goes at once"));
}

std::vector<std::string> ShippedScenes() {
  std::string text;
  eng::ReadTextFile(std::string(FT_CONTENT_DIR) + "/build.json", text);
  return nlohmann::json::parse(text).at("scenes").get<std::vector<std::string>>();
}

// What the UI camera would hit: UI colliders and world colliders.
void CollectTouchables(eng::Object& o, std::vector<eng::Ref<eng::Object>>& out) {
  // An inactive object ends the whole branch, since nothing below it can be active in the
  // hierarchy either.
  if (!o.activeInHierarchy()) return;
  // An object with both kinds of collider is still listed once, and parents come before their
  // children.
  if (o.GetComponent<eng::UIBoxCollider>() || o.GetComponent<eng::Collider2D>()) out.emplace_back(&o);
  for (auto& child : o.children()) CollectTouchables(*child, out);
}

// A scene the game ships, played with the broken root.
class ShippedScene : public MissingRoot {
 protected:
  void LoadShipped(const std::string& scene) {
    const std::string file = std::string(FT_CONTENT_DIR) + "/scenes/" + scene + ".scene.json";
    std::string text;
    ASSERT_TRUE(eng::ReadTextFile(file, text)) << file;
    // The text is registered under the scene's own name because scenesDir points at the broken
    // folder, which has only the title scene.
    engine().scenes().AddSceneSource(scene, {.text = text, .file = file});
    ASSERT_TRUE(engine().scenes().LoadSceneNow(scene)) << engine().scenes().lastError();
    Frames(20);
  }
  // Press, release and click, as a tap on the object would, then a frame for what it started.
  void Touch(eng::Object& o) {
    // A handler may destroy the object, and the plain reference would not show it; this one tests
    // false afterwards.
    eng::Ref<eng::Object> alive(&o);
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    for (auto message : {+[](eng::Component& c) { c.OnPress(true); }, +[](eng::Component& c) { c.OnPress(false); },
                         +[](eng::Component& c) { c.OnClick(); }}) {
      // The receivers are copied anew for each message, so a handler that adds or removes
      // components cannot upset the loop. Each is checked again just before its call.
      std::vector<eng::Ref<eng::Component>> receivers;
      for (auto& c : o.components()) receivers.emplace_back(c.get());
      for (auto& c : receivers)
        if (alive && c && c->enabled() && alive->activeInHierarchy()) message(*c);
      // The next message would read o.components() on a destroyed object.
      if (!alive) return;
    }
    Frames(1);
  }
};

class EveryShippedScene : public ShippedScene, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryShippedScene, RunsAndTakesEveryTouchWithoutTheRoot) {
  const std::string scene = GetParam();
  LoadShipped(scene);
  // Twice: touches open views whose own buttons want touching too.
  for (int pass = 0; pass < 2; ++pass) {
    // The list is finished before the first touch, as a touch can change the hierarchy being
    // walked. Entries destroyed or hidden by an earlier touch are skipped.
    std::vector<eng::Ref<eng::Object>> touchables;
    for (auto& root : world().roots()) CollectTouchables(*root, touchables);
    for (auto& o : touchables)
      if (o && o->activeInHierarchy()) Touch(*o);
  }
  engine().PostInput({eng::InputEvent::KeyDown, 0, 0, 0, "escape"});
  Frames(1);
  engine().PostInput({eng::InputEvent::KeyUp, 0, 0, 0, "escape"});
  RunSeconds(3);
  // Only the loading screen moves on by itself, and it can without the root.
  EXPECT_EQ(engine().scenes().activeScene(), scene == "Loading" ? "title" : scene);
  // Each says why once: the template's error, and each user's missing service.
  std::map<std::string, int> said;
  // Counting is by whole line: two components with different messages count 1 each, while one
  // message logged twice counts 2 and fails.
  for (const std::string& line : log_->lines)
    if (line.find("App.prefab.json") != std::string::npos || line.find("application root") != std::string::npos)
      ++said[line];
  // Without this, an empty map would let the loop below pass with nothing checked.
  EXPECT_FALSE(said.empty());
  for (auto& [line, times] : said) EXPECT_EQ(times, 1) << line;
}

// The scene name becomes the test name, so names in build.json must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryShippedScene, ::testing::ValuesIn(ShippedScenes()),
                         [](const auto& info) { return info.param; });

// Buttons that would leave the scene: once their locks and pops are over they say why they stay.
struct LeavingButton {
  const char* scene;
  // Written without the leading slash, which the test adds.
  const char* path;
  const char* says;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LeavingButton.
void PrintTo(const LeavingButton& b, std::ostream* os) { *os << b.scene << " " << b.path; }

class LeavingButtons : public ShippedScene, public ::testing::WithParamInterface<LeavingButton> {};

TEST_P(LeavingButtons, SayWhyTheSceneStays) {
  const LeavingButton& b = GetParam();
  LoadShipped(b.scene);
  eng::Object* button = world().Find(std::string("/") + b.path);
  ASSERT_NE(button, nullptr) << b.path;
  Touch(*button);
  RunSeconds(3);
  EXPECT_EQ(engine().scenes().activeScene(), b.scene);
  EXPECT_TRUE(log_->Contains(std::string(b.says) + ": no MgrLevel (the application root is missing or broken); "
                                                   "staying in this scene"));
}

// Two entries share the selectscene scene, so the scene alone could not name these tests; they
// keep the default numbering, 0 to 4.
INSTANTIATE_TEST_SUITE_P(Shipped, LeavingButtons,
                         ::testing::Values(LeavingButton{"logo", "UI Root/Touch Screen", "Logo"},
                                           LeavingButton{"title", "Trucks Sign", "HomeIronClick"},
                                           LeavingButton{"select", "Blue Bay", "BottomClick"},
                                           LeavingButton{"selectscene", "UI Root/Cards/Scene 1", "StartSceneClick"},
                                           LeavingButton{"selectscene", "UI Root/Top Right/Back To Trucks",
                                                         "AppUIButton"}));

}  // namespace
}  // namespace ft::test
