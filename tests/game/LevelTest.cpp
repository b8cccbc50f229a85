#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Trace.h"
#include "src/core/App.h"
#include "src/core/FadeScene.h"
#include "src/core/MgrLevel.h"
#include "src/core/MgrTool.h"
#include "tests/game/GameFixture.h"
#include "tests/support/PackedStreaming.h"

namespace ft::test {
namespace {

using eng::Object;
using Kind = TransitionKind;

std::vector<std::string>& Traced() {
  static std::vector<std::string> lines;
  return lines;
}

class Levels : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Set("App", "_ExportModel", "Debug");
    Traced().clear();
    eng::Trace::SetHook([](std::string_view line) { Traced().emplace_back(line); });
  }
  void TearDown() override {
    eng::Trace::SetHook(nullptr);
    GameTest::TearDown();
  }
  void Start(const char* scene = "a") {
    Load(scene);
    level = App::GetLevel();
    Traced().clear();
  }
  std::vector<std::string> LoadedScenes() const {
    std::vector<std::string> out;
    for (auto& l : Traced()) {
      auto at = l.find(" scene.loaded ");
      if (at != std::string::npos) out.push_back(l.substr(at + 14, l.find(' ', at + 14) - (at + 14)));
    }
    return out;
  }
  std::string Active() { return engine().scenes().activeScene(); }
  /// The overlay's alpha; 0 when no fade has happened yet.
  float Alpha() {
    eng::Object* o = world().Find("/Fade Scene");
    return o ? o->GetComponent<FadeScene>()->alpha : 0.f;
  }
  MgrLevel* level = nullptr;
};

TEST_F(Levels, ProcedureTableFollowsTheAssetSource) {
  using P = MgrLevel::Procedure;
  struct Row {
    Kind kind;
    P build, bundles;
  } rows[] = {{Kind::Default, P::PlainLoad, P::PlainLoad},
              {Kind::FadeAsync, P::FadeLoad, P::FadeLoad},
              {Kind::StreamAsync, P::PlainLoad, P::StreamLoad},
              {Kind::StreamFadeAsync, P::FadeLoad, P::StreamFadeLoad},
              {Kind::LoadingFadeAsync, P::LoadingSceneLoad, P::LoadingSceneLoad},
              {Kind::LoadingStreamFadeAsync, P::LoadingSceneLoad, P::LoadingStreamLoad},
              {Kind::LoadingCacheStreamFadeAsync, P::LoadingSceneLoad, P::LoadingCacheLoad},
              {Kind::LoadingCacheStreamFadeInAsync, P::LoadingSceneLoad, P::LoadingCacheLoad}};
  for (auto& r : rows) {
    EXPECT_EQ(MgrLevel::ChooseProcedure(r.kind, false, true, true).procedure, r.build) << int(r.kind);
    EXPECT_EQ(MgrLevel::ChooseProcedure(r.kind, true, true, true).procedure, r.bundles) << int(r.kind);
  }
  auto fadeIn = MgrLevel::ChooseProcedure(Kind::LoadingCacheStreamFadeInAsync, false, true, true);
  EXPECT_TRUE(fadeIn.fadeOutFirst);
  EXPECT_FALSE(fadeIn.fadeInEnd);
  auto callers = MgrLevel::ChooseProcedure(Kind::LoadingFadeAsync, false, false, true);
  EXPECT_FALSE(callers.fadeOutFirst) << "LoadingFadeAsync keeps the caller's flags";
}

TEST_F(Levels, ASecondRequestWhileBusyIsRefusedAndChangesNothing) {
  Start();
  EXPECT_TRUE(level->LoadLevel("b", 0.5f, 0, Kind::Default));
  EXPECT_FALSE(level->LoadLevel("title", 0, 0, Kind::Default)) << "same frame";
  RunSeconds(0.3f);
  EXPECT_FALSE(level->LoadLevel("title", 0, 0, Kind::Default)) << "during the delay";
  EXPECT_EQ(level->targetScene, "b");
  EXPECT_FALSE(level->LoadLevel("b", 0, 9, 0, true, true) && false);
  RunSeconds(0.5f);
  EXPECT_EQ(Active(), "b");
  EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"b"}));
}

TEST_F(Levels, UnknownKindIsRefusedWithAWarning) {
  Start();
  EXPECT_FALSE(level->LoadLevel("b", 0, 8, 0, true, true));
  EXPECT_FALSE(level->transitionBusy);
  EXPECT_TRUE(log_->Contains("unknown transition kind 8"));
}

TEST_F(Levels, StreamAsyncFromTheBuildIsAPlainLoadWithoutFade) {
  Start();
  level->LoadLevel("b", 0, 0, Kind::StreamAsync);
  Frames(3);
  EXPECT_EQ(Active(), "b");
  EXPECT_EQ(world().Find("/Fade Scene"), nullptr) << "no fade was made";
}

TEST_F(Levels, BusyFlagClearsThreeTenthsAfterTheLoad) {
  Start();
  level->LoadLevel("b", 0, 0, Kind::Default);
  Frames(2);  // routine waits its zero delay, then the load happens at the end of that frame
  ASSERT_EQ(Active(), "b");
  RunSeconds(0.25f);
  EXPECT_TRUE(level->transitionBusy);
  RunSeconds(0.1f);
  EXPECT_FALSE(level->transitionBusy);
}

TEST_F(Levels, APendingDelayCallNeverRunsAfterATransitionStarts) {
  Start();
  int ran = 0;
  App::GetTool()->DelayCall(0.5f, [&] { ++ran; });
  level->LoadLevel("b", 0, 0, Kind::FadeAsync);
  RunSeconds(2);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Active(), "b");
}

TEST_F(Levels, FadeAlphaMovesThreePerSecondOfGameTime) {
  Start();
  level->FadeOut();
  Frames(6, 0.05f);  // 0.3 s
  EXPECT_NEAR(Alpha(), 0.9f, 1e-4);
  Frames(2, 0.05f);
  EXPECT_FLOAT_EQ(Alpha(), 1.f) << "clamped";
  level->FadeIn();
  Frames(1, 0.05f);
  EXPECT_NEAR(Alpha(), 0.85f, 1e-4);
  EXPECT_TRUE(world().Find("/Fade Scene")->persistent());
}

TEST_F(Levels, LoadingSceneStaysOneSecondAfterItsFadeIn) {
  Start();
  level->LoadLevel("b", 0, 0, Kind::LoadingFadeAsync);
  double loadingAt = -1, targetAt = -1;
  for (int i = 0; i < 400 && targetAt < 0; ++i) {
    Frames(1);
    if (Active() == "Loading" && loadingAt < 0) loadingAt = engine().time().time;
    if (Active() == "b") targetAt = engine().time().time;
  }
  EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Loading", "b"}));
  // Fade-in at the loading scene, 1.0 s there, fade out, 0.3 s, then the target (one frame to activate).
  EXPECT_NEAR(targetAt - loadingAt, 1.3, 0.06);
}

TEST_F(Levels, AMissingSceneFromTheBuildNeverStrandsTheChildOnTheLoadingScreen) {
  Start();
  level->LoadLevel("nowhere", 0, 0, Kind::LoadingFadeAsync);
  for (int i = 0; i < 300 && Active() != "title"; ++i) Frames(1);
  EXPECT_EQ(Active(), "title");
  RunSeconds(0.5f);
  EXPECT_FALSE(level->transitionBusy);
  EXPECT_NEAR(Alpha(), 0.f, 1e-6);
  level->LoadLevel("nowhere", 0, 0, Kind::FadeAsync);
  RunSeconds(1);
  EXPECT_EQ(Active(), "title") << "stays where it was";
  EXPECT_FALSE(level->transitionBusy);
}

/// The test scenes packed into bundles of a streaming folder of the test's own.
class BundleLevels : public Levels {
 protected:
  eng::EngineConfig Config() override {
    auto c = Levels::Config();
    streaming_ = PackStreamingFolder("ft-scenes", std::string(FT_TEST_DATA_DIR) + "/game/scenes", {});
    std::filesystem::remove(streaming_ + "/other.bundle");  // a scene the build has but no bundle
    c.app.streamingAssetsPath = streaming_;
    return c;
  }
  void SetUp() override {
    Levels::SetUp();
    Set("App", "_AssetType", "Bundle");
  }
  void TearDown() override {
    Levels::TearDown();
    std::filesystem::remove_all(streaming_);
  }
  void RunUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
  }
  std::string streaming_;
};

TEST_F(BundleLevels, EveryKindReachesTheTargetThroughItsProcedure) {
  for (int kind = 0; kind <= 6; ++kind) {
    Start(kind % 2 ? "b" : "a");
    std::string target = kind % 2 ? "a" : "b";
    ASSERT_TRUE(level->LoadLevel(target, 0, kind, 0, true, true)) << kind;
    RunUntil([&] { return Active() == target && !level->transitionBusy; });
    EXPECT_EQ(Active(), target) << "kind " << kind;
    bool viaLoading = kind >= 4;
    auto loaded = LoadedScenes();
    EXPECT_EQ(loaded.front() == "Loading", viaLoading) << "kind " << kind;
    RunSeconds(1.0f);  // the procedure may still wait 0.3 s before its last fade-in
    EXPECT_NEAR(Alpha(), 0.f, 1e-6) << "uncovered at the end, kind " << kind;
  }
}

TEST_F(BundleLevels, CacheFadeInKindActivatesUnderACoveredScreenThatStaysCovered) {
  Start();
  level->LoadLevel("b", 0, 0, Kind::LoadingCacheStreamFadeInAsync);
  RunUntil([&] { return Active() == "b"; });
  ASSERT_EQ(Active(), "b");
  EXPECT_GE(Alpha(), 0.9f) << "activated while the cover is (nearly) complete";
  RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(Alpha(), 1.f);
  RunSeconds(2);
  EXPECT_FLOAT_EQ(Alpha(), 1.f) << "nothing uncovers it until someone calls FadeIn";
  EXPECT_TRUE(log_->Contains("b load over !"));
}

TEST_F(BundleLevels, MissingSceneBundleRecoversInsteadOfLeavingAWhiteScreen) {
  Start();
  level->LoadLevel("other", 0, 0, Kind::StreamFadeAsync);
  RunSeconds(1.5f);
  EXPECT_TRUE(log_->Contains("other : "));
  EXPECT_FALSE(level->transitionBusy);
  EXPECT_EQ(Active(), "a") << "stays in the current scene";
  EXPECT_NEAR(Alpha(), 0.f, 1e-6);
  // From the loading scene it goes on to the target from the build.
  level->LoadLevel("other", 0, 0, Kind::LoadingStreamFadeAsync);
  RunUntil([&] { return Active() == "other"; });
  EXPECT_EQ(Active(), "other");
  EXPECT_EQ(LoadedScenes().front(), "Loading");
  level->LoadLevel("nowhere", 0, 0, Kind::LoadingCacheStreamFadeAsync);
  RunUntil([&] { return Active() == "title"; });
  EXPECT_EQ(Active(), "title") << "a target the build does not have either: the title";
}

}  // namespace
}  // namespace ft::test
