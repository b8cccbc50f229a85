// Scenes taken from packed bundles in a running engine, as a scene change in bundle mode does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/net/WebClient.h"
#include "engine/storage/BundleRequest.h"
#include "tests/support/EngineFixture.h"
#include "tools/bundlepack/BundlePacker.h"

namespace fs = std::filesystem;

namespace ft::test {
namespace {

const fs::path kFixture = fs::path(FT_TEST_DATA_DIR) / "bundles";

class SceneBundles : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    out_ = MakeTempDir("scene_bundles");
    bundlepack::PackReport report;
    std::string error;
    // Packs the scenes folder alone, with no resource folders. A failed pack is fatal here, so the
    // test body is skipped instead of fetching bundles that were not written.
    ASSERT_TRUE(bundlepack::Pack({(kFixture / "content/scenes").string(), {}, out_}, report, error)) << error;
  }
  void TearDown() override {
    fs::remove_all(out_);
    EngineTest::TearDown();
  }

  /// Fetches a scene bundle on the default client, letting the frame loop finish it.
  eng::AssetBundlePtr Fetch(const std::string& scene) {
    auto req = eng::BundleRequest::Get("file://" + out_ + "/" + scene + ".bundle");
    req->Send();
    // The request moves on only as frames run and the client is waited on, so each round does
    // both. The limit of 600 rounds makes a stuck request fail the isDone check below instead of
    // hanging the test.
    for (int i = 0; i < 600 && !req->isDone(); ++i) {
      Frames(1);
      eng::WebClient::Default().Wait(2);
    }
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->error(), "");
    return req->bundle();
  }

  std::string out_;
};

TEST_F(SceneBundles, ASceneLoadsFromItsBundleUntilTheBundleLetsGo) {
  auto bundle = Fetch("title");
  ASSERT_TRUE(bundle);
  // A fetched bundle does not make its scenes loadable by itself; the engine knows "title" only
  // after AddScenesTo.
  EXPECT_FALSE(engine().scenes().Exists("title"));
  bundle->AddScenesTo(engine().scenes());
  ASSERT_TRUE(engine().scenes().LoadSceneNow("title")) << engine().scenes().lastError();

  eng::Object* play = world().Find("UI Root/PlayButton");
  ASSERT_TRUE(play);
  EXPECT_FLOAT_EQ(play->transform().position().y, -120);

  // The scenes come off the engine's list before the bundle is unloaded, so no listed scene points
  // at an unloaded bundle. Unload(false) leaves the objects already built from it alive.
  bundle->RemoveScenesFrom(engine().scenes());
  bundle->Unload(false);
  EXPECT_FALSE(engine().scenes().Exists("title"));
  EXPECT_TRUE(world().Find("UI Root/PlayButton")) << "the loaded scene stays";
}

TEST_F(SceneBundles, ABrokenSceneNamesItsBundle) {
  auto bundle = Fetch("mini");
  ASSERT_TRUE(bundle);
  bundle->AddScenesTo(engine().scenes());
  // Fetching this bundle succeeds and the fault shows only when the scene is loaded. The error
  // must give the bundle and the scene file inside it.
  EXPECT_FALSE(engine().scenes().LoadSceneNow("mini"));
  EXPECT_NE(engine().scenes().lastError().find("mini.bundle/mini.scene.json"), std::string::npos)
      << engine().scenes().lastError();
}

}  // namespace
}  // namespace ft::test
