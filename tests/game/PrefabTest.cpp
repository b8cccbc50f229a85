/*
 * Drives the view, resource and bundle services through App against small test scenes, first with
 * templates read from the build's resources, then with the same kind of templates packed as
 * bundles. A test loads its scene, calls a service and judges the result by the returned object,
 * the callback or the log. Loads from the build call back before the call returns, while loads
 * from a bundle need frames to pass, so the bundle tests step frames up to a limit. Settings are
 * made before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Trace.h"
#include "engine/render/Sprite.h"
#include "engine/storage/BundleName.h"
#include "src/core/App.h"
#include "src/core/MgrBundle.h"
#include "src/core/MgrPrefab.h"
#include "src/core/MgrResource.h"
#include "tests/game/GameFixture.h"
#include "tests/game/TestGate.h"
#include "tests/support/PackedStreaming.h"

namespace ft::test {
namespace {

using eng::Object;

class Views : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Keeps the log on, which the log_->Contains checks of the tests rely on.
    Set("App", "_ExportModel", "Debug");
  }
};

TEST_F(Views, ResourceCategoriesPickTheFolder) {
  Load("plain");
  MgrResource* r = App::GetResource();
  // Each name exists only below its own folder, so a wrong prefix finds nothing.
  struct Row {
    ResourceCategory category;
    const char* name;
  } rows[] = {{ResourceCategory::Root, "App"},
              {ResourceCategory::JsonRoot, "Greeting"},
              {ResourceCategory::PrefabRoot, "Test/Panel"},
              {ResourceCategory::AnimationRoot, "AllosaurusDriver"},
              {ResourceCategory::TextureRoot, "Dot"},
              {ResourceCategory::AudioRoot, "button_press"}};
  for (const Row& row : rows) {
    EXPECT_NE(r->LoadResource(row.name, row.category), nullptr) << row.name;
    // The Root row is skipped because its own name is meant to be found there. For the other rows
    // a hit under Root would mean that the category adds no folder.
    if (row.category != ResourceCategory::Root) EXPECT_EQ(r->LoadResource(row.name, ResourceCategory::Root), nullptr);
  }
  EXPECT_EQ(r->LoadResource("Lock/NumLockView", ResourceCategory::AudioRoot), nullptr) << "looked for Audios/Lock/...";
  // "App" does exist under Root, so null here shows that a number outside the categories is
  // refused and does not fall back to the root folder.
  EXPECT_EQ(r->LoadResource("App", 6), nullptr);
  EXPECT_EQ(r->LoadResource("App", -1), nullptr);
  EXPECT_EQ(r->LoadJsonText("Greeting"), "{\"greeting\": \"hello\"}\n");
  // A missing file gives an empty string, not an error, and leaves a line in the log.
  EXPECT_EQ(r->LoadJsonText("NoSuchFile"), "");
  EXPECT_TRUE(log_->Contains("this is jsons is null !"));
}

// The two failures are told apart by their log text: no UI root in the scene, or one under another
// name. The texts are matched letter by letter, odd spelling included, so rewording them in the
// service breaks this test.
TEST_F(Views, GateNeedsARootNamedUIRoot) {
  Load("plain");
  EXPECT_EQ(App::GetPrefab()->ShowParentalGate([] {}), nullptr);
  EXPECT_TRUE(log_->Contains("scenes is no UI Root !"));
  Load("with_misnamed_ui");
  EXPECT_EQ(App::GetPrefab()->ShowParentalGate([] {}), nullptr);
  EXPECT_TRUE(log_->Contains("sences is UIRoot name is not UI Root !"));
}

TEST_F(Views, GateOpensUnderTheUIRootAndRunsTheActionOnlyWhenPassed) {
  Load("with_ui");
  int passed = 0;
  Object* gate = App::GetPrefab()->ShowParentalGate([&] { ++passed; });
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->parent(), world().Find("UI Root"));
  // The template's own placement and layer give way to the UI root's.
  EXPECT_EQ(gate->transform().localPosition(), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(gate->transform().localEulerAngles(), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(gate->transform().localScale(), (eng::Vec3{1, 1, 1}));
  EXPECT_EQ(gate->layer(), 5);
  EXPECT_EQ(passed, 0);
  // Stands for the user solving the gate. The count was still 0 on the line above, so opening the
  // gate alone does not run the action.
  gate->GetComponent<TestGate>()->Pass();
  EXPECT_EQ(passed, 1);
  // An empty std::function reads as false: with one action given, the gate's second one stays
  // unset.
  EXPECT_FALSE(gate->GetComponent<TestGate>()->second);
}

// A Ref turns false once its object is destroyed, so the test can ask about the object afterwards
// without touching a dangling pointer. With delay 0 the object is gone before the call returns.
// The 2 s delay is bracketed by checks after 1.9 s and 2.1 s of stepped time.
TEST_F(Views, DestroyViewNowOrAfterGameTime) {
  Load("plain");
  eng::Ref<Object> now(Object::Create("NowView"));
  eng::Ref<Object> later(Object::Create("LaterView"));
  App::GetPrefab()->DestroyView(now.get(), 0);
  EXPECT_FALSE(now);
  App::GetPrefab()->DestroyView(later.get(), 2);
  RunSeconds(1.9f);
  EXPECT_TRUE(later);
  RunSeconds(0.2f);
  EXPECT_FALSE(later);
}

TEST_F(Views, InstantiateViewFromTheBuildPlacesItUnderItsParent) {
  Load("with_ui");
  Object* parent = world().Find("UI Root");
  Object* made = nullptr;
  App::GetPrefab()->InstantiateView(parent, "Test/Panel", eng::Vec3{5, 6, 0}, [&](Object* v) { made = v; });
  ASSERT_NE(made, nullptr) << "from the build the callback runs before the call returns";
  EXPECT_EQ(made->parent(), parent);
  EXPECT_EQ(made->transform().localPosition(), (eng::Vec3{5, 6, 0}));
  bool called = false;
  App::GetPrefab()->InstantiateView(
      parent, "Test/Panel", [&](Object*) { called = true; }, 3);
  EXPECT_FALSE(called) << "a source outside 0..2 does nothing";
  // The flag can be shared with the call before, since it was just shown to be still false.
  App::GetPrefab()->InstantiateView(parent, "Test/Nope", [&](Object*) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(log_->Contains("no view template \"Test/Nope\"")) << "a missing template is named";
}

TEST_F(Views, LoadSpriteHandsOverTheTemplatesSpriteAndLeavesNoCopy) {
  Load("plain");
  std::shared_ptr<eng::Sprite> got;
  App::GetPrefab()->LoadSprite("Test/Badge", [&](std::shared_ptr<eng::Sprite> s) { got = s; });
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->spriteName(), "star");
  int copies = 0;
  // The comparison adds 1 for each object named "Badge" and 0 for the others, so a leftover
  // instance of the template would show in the sum.
  world().ForEachObject([&](Object& o) { copies += o.name() == "Badge"; });
  EXPECT_EQ(copies, 0) << "the quiet copy is gone at once, active or not";
  bool called = false;
  App::GetPrefab()->LoadSprite("Test/Panel", [&](std::shared_ptr<eng::Sprite>) { called = true; });
  EXPECT_FALSE(called) << "a template without a sprite renderer gives nothing";
  // Without the reset the sprite from the first call would satisfy the check below even if this
  // call delivered nothing.
  got.reset();
  App::GetPrefab()->LoadSprite(
      "Test/Badge", [&](std::shared_ptr<eng::Sprite> s) { got = s; }, 1);
  EXPECT_NE(got, nullptr) << "the build's resources asked for by name";
  App::GetPrefab()->LoadSprite(
      "Test/Badge", [&](std::shared_ptr<eng::Sprite>) { called = true; }, 3);
  // Gives a load that was wrongly started time to call back before the flag is checked.
  Frames(5);
  EXPECT_FALSE(called) << "a source outside 0..2 does nothing";
}

/// Scenes and templates of tests/data/game packed into a streaming folder of the test's own.
class BundleViews : public Views {
 protected:
  eng::EngineConfig Config() override {
    auto c = Views::Config();
    // The folder is packed while the config is built, because its path has to go into that config.
    // The path is also kept for the tests and for removal in TearDown.
    streaming_ = PackStreamingFolder("ft-streaming", "", {std::string(FT_TEST_DATA_DIR) + "/game/resources"});
    c.app.streamingAssetsPath = streaming_;
    return c;
  }
  void TearDown() override {
    Views::TearDown();
    // Removed last, so whatever the base fixture still does while it tears down finds the files in
    // place.
    std::filesystem::remove_all(streaming_);
  }
  std::string streaming_;
};

TEST_F(BundleViews, ViewTemplateComesFromItsBundleWhenAssetsAreBundles) {
  Set("App", "_AssetType", "Bundle");
  Load("with_ui");
  // The slash is replaced by "2f", its hexadecimal character code, which makes a nested view name
  // one flat file name: "Test/Panel" becomes "Test2fPanel".
  EXPECT_EQ(MgrPrefab::BundleNameFor("Lock/NumLockView"), "Lock2fNumLockView");
  ASSERT_TRUE(std::filesystem::exists(streaming_ + "/Test2fPanel.bundle"));
  Object* made = nullptr;
  App::GetPrefab()->InstantiateView(world().Find("UI Root"), "Test/Panel", [&](Object* v) { made = v; });
  EXPECT_EQ(made, nullptr) << "from a bundle the view arrives later";
  // Ends as soon as the view arrives. The limit of 120 frames turns a load that never completes
  // into a failed assertion instead of a hang.
  for (int i = 0; i < 120 && !made; ++i) Frames(1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Panel");
  // The bundle is let go although the view made from it lives on.
  EXPECT_FALSE(App::GetBundle()->IsBundleLoaded("Test2fPanel")) << "unloaded after use";
  EXPECT_TRUE(log_->Contains("Test2fPanel load over !"));
}

TEST_F(BundleViews, LoadSpriteFromABundleReadsTheTemplateWithoutAnInstance) {
  Set("App", "_AssetType", "Bundle");
  Load("plain");
  // Reaches the App before the hook is set, so that objects it may create on first use do not
  // count as copies of a template.
  App::Instance();
  // Static so that the hook's lambda can fill it without a capture. It outlives the test, hence
  // the clear before each run.
  static std::vector<std::string> created;
  created.clear();
  eng::Trace::SetHook([](std::string_view line) {
    if (line.find(" object.created ") != std::string_view::npos) created.emplace_back(line);
  });
  std::shared_ptr<eng::Sprite> got;
  bool panelCalled = false;
  App::GetPrefab()->LoadSprite(
      "Test/Badge", [&](std::shared_ptr<eng::Sprite> s) { got = s; }, 2);
  // No sprite renderer, and a renderer without a sprite.
  for (const char* none : {"Test/Panel", "Test/Blank"})
    App::GetPrefab()->LoadSprite(none, [&](std::shared_ptr<eng::Sprite>) { panelCalled = true; });
  for (int i = 0; i < 120 && !got; ++i) Frames(1);
  // The loop stops at the badge's sprite. These extra frames let the two loads without a sprite
  // run on, so that a late callback or copy would still be noticed.
  Frames(5);
  // The hook is removed before the assertions, since a failing ASSERT leaves the test at once and
  // would keep it installed for the tests after this one.
  eng::Trace::SetHook(nullptr);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->spriteName(), "star");
  EXPECT_FALSE(panelCalled) << "a template without a sprite gives nothing";
  EXPECT_EQ(created, std::vector<std::string>{}) << "no copy of a template was made";
}

TEST_F(BundleViews, TwoAssetRequestsOnOneBundleInOneFrameBothArrive) {
  Load("with_ui");
  MgrBundle* b = App::GetBundle();
  int got = 0;
  auto* host = App::GetPrefab();
  // Both requests start with no frame between them, so the second meets a bundle whose load the
  // first has only begun. A null asset adds 0, so the count reaches 2 only if both callbacks bring
  // a real asset. The final false keeps the bundle loaded, as the size check shows.
  host->StartRoutine(b->LoadAsset(
      "Test2fPanel", "Test/Panel", [&](eng::AssetPtr a) { got += a != nullptr; }, false));
  host->StartRoutine(b->LoadAsset(
      "Test2fPanel", "Test/Panel", [&](eng::AssetPtr a) { got += a != nullptr; }, false));
  for (int i = 0; i < 120 && got < 2; ++i) Frames(1);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(b->loadedBundles.size(), 1u);
  b->UnloadBundle("Test2fPanel", false);
  // Unloading a name that is not loaded does nothing, and the empty map below shows that asking
  // for it added no entry either.
  b->UnloadBundle("NotLoaded", false);
  EXPECT_TRUE(b->loadedBundles.empty());
}

TEST_F(BundleViews, UnloadAllBundlesLetsEveryBundleGoAndTheirObjectsWhenAsked) {
  Load("plain");
  MgrBundle* b = App::GetBundle();
  // The second pass loads the same two names again, so it also shows that a bundle can come back
  // after it was unloaded.
  for (bool withObjects : {false, true}) {
    SCOPED_TRACE(withObjects ? "with objects" : "objects kept");
    for (const char* name : {"Test2fPanel", "Test2fBadge"}) b->StartRoutine(b->LoadBundle(name));
    for (int i = 0; i < 120 && b->loadedBundles.size() < 2; ++i) Frames(1);
    ASSERT_EQ(b->loadedBundles.size(), 2u);
    // Taken from the map before it is emptied, to be able to question the bundles after the
    // unload.
    eng::AssetBundlePtr panel = b->loadedBundles["Test2fPanel"], badge = b->loadedBundles["Test2fBadge"];
    // One asset is loaded so that the last check has something to count: it stays listed when
    // objects are kept (1) and goes when they are unloaded too (0).
    eng::AssetPtr asset = panel->LoadAsset("Test/Panel");
    ASSERT_NE(asset, nullptr);
    b->UnloadAllBundles(withObjects);
    EXPECT_TRUE(b->loadedBundles.empty());
    EXPECT_TRUE(panel->isUnloaded());
    EXPECT_TRUE(badge->isUnloaded());
    EXPECT_EQ(panel->LoadedAssets().size(), withObjects ? 0u : 1u);
  }
}

TEST_F(BundleViews, MissingBundleLogsAndCallsNothing) {
  Load("with_ui");
  bool called = false;
  App::GetPrefab()->StartRoutine(App::GetBundle()->LoadAsset(
      "Nope", "Nope", [&](eng::AssetPtr) { called = true; }, true));
  // Runs all 60 frames, as there is no event to wait for when the expected result is silence.
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_FALSE(called);
  EXPECT_TRUE(log_->Contains("Nope : "));
}

TEST_F(BundleViews, WriteBundleFileNeverOverwrites) {
  Load("plain");
  std::string path = streaming_ + "/written.bundle";
  eng::Bytes bytes{'a', 'b', 'c', 'd'};
  // The buffer holds 4 bytes but the length passed is 3. A file of 3 bytes shows that the length
  // argument decides, not the buffer's size.
  App::GetBundle()->WriteBundleFile(path, bytes, 3);
  EXPECT_EQ(std::filesystem::file_size(path), 3u);
  // No partial file may stay behind next to the finished one.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  eng::Bytes other{'x'};
  // Had this 1-byte write gone through, the size below would be 1 and not 3.
  App::GetBundle()->WriteBundleFile(path, other, 1);
  EXPECT_EQ(std::filesystem::file_size(path), 3u);
  EXPECT_TRUE(log_->Contains("file is exists ! path: " + path));
}

}  // namespace
}  // namespace ft::test
