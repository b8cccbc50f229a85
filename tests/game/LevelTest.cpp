/*
 * Drives MgrLevel through its scene transitions and checks their timing, cover, refusals and
 * recovery. The fixture collects trace lines through a global hook; a test starts in a known
 * scene, requests a transition, runs frames until the busy flag drops, and compares the scenes
 * loaded with what the kind should have loaded. Shared helpers hold these sequences, so that the
 * same expectations run with scenes from the build and from bundles. The bundle fixture writes its
 * own folders, including damaged bundles, and removes them afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <zip.h>

#include "engine/app/Modules.h"
#include "src/GameModules.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/UIEventListener.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UISprite.h"
#include "src/core/App.h"
#include "src/core/FadeScene.h"
#include "src/core/Loading.h"
#include "src/core/MgrBundle.h"
#include "src/core/MgrLevel.h"
#include "src/core/MgrTool.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrData.h"
#include "tests/game/GameFixture.h"
#include "tests/game/TestScreen.h"
#include "tests/support/PackedStreaming.h"

namespace ft::test {
namespace {

namespace fs = std::filesystem;
using eng::Object;
using Kind = TransitionKind;
using Names = std::vector<std::string>;

// The store is a function-local static so that the trace hook, a lambda that captures nothing, can
// reach it. It outlives a single test, hence the clearing in SetUp.
std::vector<std::string>& Traced() {
  static std::vector<std::string> lines;
  return lines;
}

class Levels : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Set before a scene is loaded, because the root reads the model when it is made. Debug keeps
    // the log on, which the checks of log lines depend on.
    Set("App", "_ExportModel", "Debug");
    Traced().clear();
    // The line is copied into a string, since a string_view does not own its text.
    eng::Trace::SetHook([](std::string_view line) { Traced().emplace_back(line); });
  }
  void TearDown() override {
    // The hook goes first, so that the engine's teardown and later tests add nothing to the list.
    eng::Trace::SetHook(nullptr);
    GameTest::TearDown();
  }
  // GetLevel makes the root if there is none yet. The trace is cleared last, so LoadedScenes()
  // reports the transitions alone and not this first load.
  void Start(const char* scene = "a") {
    Load(scene);
    level = App::GetLevel();
    Traced().clear();
  }
  // The marker is 14 characters long, so the name begins at at + 14 and ends at the next space. A
  // line ending in " scene.loaded b Default" gives "b". Without a later space the length becomes
  // huge and substr stops at the end of the line.
  Names LoadedScenes() const {
    Names out;
    for (auto& l : Traced()) {
      auto at = l.find(" scene.loaded ");
      if (at != std::string::npos) out.push_back(l.substr(at + 14, l.find(' ', at + 14) - (at + 14)));
    }
    return out;
  }
  std::string Active() { return engine().scenes().activeScene(); }
  /// The overlay's alpha; 0 when no fade has happened yet.
  float Alpha() {
    Object* o = world().Find("/Fade Scene");
    return o ? o->GetComponent<FadeScene>()->alpha : 0.f;
  }
  // Stops after 900 frames, 15 s of game time, even if the transition hangs. It reports nothing
  // then, so callers check the outcome themselves.
  void RunUntilIdle(int frames = 900) {
    for (int i = 0; i < frames && level->transitionBusy; ++i) Frames(1);
  }

  /// A request for "b" with `kind`; every frame until it is over another request is made
  /// (the back key on the loading screen does that). Only the first may ever be accepted.
  void ExpectOneTransitionAtATime(int kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Start("a");
    int started = 0;
    // The listener captures a local by reference, so it has to be removed before this helper
    // returns.
    int id = level->TransitionStarted.Add([&](const std::string&) { ++started; });
    ASSERT_TRUE(level->LoadLevel("b", 0, kind, 0, true, true));
    int accepted = 0, framesOnLoading = 0;
    for (int i = 0; i < 900; ++i) {
      Frames(1);
      framesOnLoading += Active() == "Loading";
      // Leaves the loop before asking again, because a request made once the service is idle would
      // rightly be accepted and spoil the count.
      if (!level->transitionBusy) break;
      accepted += level->LoadLevel("other", 0, kind, 0, true, true);
    }
    level->TransitionStarted.Remove(id);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(started, 1);
    // Kinds from 4 up go through the loading scene, the lower ones go straight to the target.
    EXPECT_EQ(framesOnLoading > 0, kind >= 4);
    EXPECT_EQ(Active(), "b");
    EXPECT_EQ(level->targetScene, "b");
    // Kind 7 leaves its target covered, so the overlay stays at 1; after the other kinds it is
    // back at 0.
    EXPECT_NEAR(Alpha(), kind == 7 ? 1.f : 0.f, 1e-6) << "busy until its last fade has ended";
    // Two idle seconds give a leftover routine the chance to load something over the target.
    RunSeconds(2);
    EXPECT_EQ(LoadedScenes(), (kind >= 4 ? Names{"Loading", "b"} : Names{"b"})) << "nothing loaded over the target";
    // Accepting a request proves the service idle again, and waiting it out lets the next kind in
    // the caller's loop begin without a transition under way.
    EXPECT_TRUE(level->LoadLevel("a", 0, 0, Kind::Default)) << "idle again";
    RunUntilIdle();
  }

  /// A scene a child can use: its widget there to be drawn, one copy of its loop playing and
  /// registered, and its button re-armed after a touch.
  void ExpectComplete(const std::string& scene) {
    SCOPED_TRACE("in " + scene);
    EXPECT_EQ(Active(), scene);
    EXPECT_FALSE(level->transitionBusy);
    EXPECT_NEAR(Alpha(), 0.f, 1e-6) << "uncovered";
    auto sprites = world().FindObjectsOfType<eng::UISprite>();
    ASSERT_EQ(sprites.size(), 1u) << "its widget";
    EXPECT_TRUE(sprites[0]->enabled());
    int loops = 0;
    // Counts the loop's objects by name. Zero means that the scene came up without its sound, two
    // that an older copy was left playing beside the new one.
    world().ForEachObject([&](Object& o) { loops += o.name() == "Audio:engine_loop_high"; });
    EXPECT_EQ(loops, 1) << "one copy of its loop";
    EXPECT_TRUE(App::GetAudio()->IsAudioPlaying("engine_loop_high")) << "its loop is registered";
    auto screens = world().FindObjectsOfType<TestScreen>();
    ASSERT_EQ(screens.size(), 1u);
    // The first press is taken, the second at once is refused, and 0.35 s later the button answers
    // again. A scene whose lock is not released would fail the last check.
    EXPECT_TRUE(screens[0]->Press());
    EXPECT_FALSE(screens[0]->Press());
    RunSeconds(0.35f);
    EXPECT_TRUE(screens[0]->Press()) << "its button was re-armed";
  }

  struct Failure {
    const char* target;
    Kind kind;
    const char* endsIn;
  };
  /// From the complete scene "screen", a request that fails somewhere; it ends in a complete scene.
  void ExpectRecovery(const Failure& f) {
    SCOPED_TRACE(std::string(f.target) + " with kind " + std::to_string(int(f.kind)));
    Start("screen");
    Frames(1);
    ASSERT_TRUE(level->LoadLevel(f.target, 0, 0, f.kind));
    RunUntilIdle();
    // Gives the last fade half a second to finish, since the target must be uncovered to count as
    // complete.
    RunSeconds(0.5f);
    ExpectComplete(f.endsIn);
    // Ending in "screen" has to mean that the scene was kept. Loading it a second time would also
    // leave it active, and the empty list rules that out.
    if (std::string(f.endsIn) == "screen") EXPECT_EQ(LoadedScenes(), Names{}) << "the old scene was never cleared";
  }

  struct FirstLoad {
    Kind kind;
    float delay;
    double earliest, latest;  // seconds from the request to the first scene load
    float coverAtLoad;        // the least alpha of the fade at that moment
  };
  void ExpectFirstLoads(std::initializer_list<FirstLoad> rows) {
    for (const FirstLoad& r : rows) {
      SCOPED_TRACE("kind " + std::to_string(int(r.kind)) + " delay " + std::to_string(r.delay));
      Start();
      double requested = eng::Time::time(), loadedAfter = -1;
      float cover = -1;
      int id = engine().scenes().OnSceneLoaded([&](const std::string&) {
        // Just the first load is measured. The loading kinds load a second scene later, which must
        // not overwrite the time and the cover.
        if (loadedAfter >= 0) return;
        loadedAfter = eng::Time::time() - requested;
        cover = Alpha();
      });
      level->LoadLevel("b", r.delay, 0, r.kind);
      RunUntilIdle();
      // The callback refers to locals of this pass, so it is removed before they go out of scope.
      // If nothing was loaded, loadedAfter stays at -1 and fails the lower limit.
      engine().scenes().RemoveSceneLoaded(id);
      EXPECT_GE(loadedAfter, r.earliest);
      EXPECT_LE(loadedAfter, r.latest);
      EXPECT_GE(cover, r.coverAtLoad);
    }
  }

  struct Stay {
    Kind kind;
    float loadingTime;
    double seconds;  // from the loading scene's load to the target's
  };
  void ExpectStaysOnLoading(std::initializer_list<Stay> rows) {
    for (const Stay& r : rows) {
      SCOPED_TRACE("kind " + std::to_string(int(r.kind)) + " loading time " + std::to_string(r.loadingTime));
      Start();
      double loadingAt = -1, targetAt = -1;
      // The conditional picks the variable to assign: the loading scene's time goes to loadingAt,
      // any other scene's to targetAt. Their difference is the stay, without the fade and delay
      // before it.
      int id = engine().scenes().OnSceneLoaded(
          [&](const std::string& scene) { (scene == "Loading" ? loadingAt : targetAt) = eng::Time::time(); });
      level->LoadLevel("b", 0, int(r.kind), r.loadingTime, true, true);
      RunUntilIdle();
      engine().scenes().RemoveSceneLoaded(id);
      EXPECT_EQ(LoadedScenes(), (Names{"Loading", "b"}));
      // The tolerance of 0.06 s is a little over three frames, for waits that end on a frame
      // boundary.
      EXPECT_NEAR(targetAt - loadingAt, r.seconds, 0.06);
    }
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
    // The second argument tells whether scenes come from bundles. From the build, the stream kinds
    // fall back to the plain, fade or loading-scene procedure; from bundles, they get one that
    // fetches.
    EXPECT_EQ(MgrLevel::ChooseProcedure(r.kind, false, true, true).procedure, r.build) << int(r.kind);
    EXPECT_EQ(MgrLevel::ChooseProcedure(r.kind, true, true, true).procedure, r.bundles) << int(r.kind);
  }
  // The flags of the loading procedures when the caller passes both false.
  struct Flags {
    Kind kind;
    bool fromBundles, fadeOutFirst, fadeInEnd;
  } flags[] = {{Kind::LoadingFadeAsync, false, false, false},
               {Kind::LoadingFadeAsync, true, false, false},
               {Kind::LoadingStreamFadeAsync, false, true, true},
               {Kind::LoadingCacheStreamFadeAsync, false, true, true},
               {Kind::LoadingCacheStreamFadeInAsync, false, true, false},
               {Kind::LoadingCacheStreamFadeAsync, true, true, true},
               {Kind::LoadingCacheStreamFadeInAsync, true, true, false}};
  // With both arguments false, LoadingFadeAsync keeps them as passed. The kinds after it set their
  // own: each fades out first, and LoadingCacheStreamFadeInAsync leaves out the fade-in at the
  // end.
  for (const Flags& f : flags) {
    SCOPED_TRACE("kind " + std::to_string(int(f.kind)) + (f.fromBundles ? " from bundles" : " from the build"));
    auto c = MgrLevel::ChooseProcedure(f.kind, f.fromBundles, false, false);
    EXPECT_EQ(c.fadeOutFirst, f.fadeOutFirst);
    EXPECT_EQ(c.fadeInEnd, f.fadeInEnd);
  }
}

TEST_F(Levels, ASecondRequestWhileBusyIsRefusedAndChangesNothing) {
  Start();
  Names started;
  level->TransitionStarted.Add([&](const std::string& s) { started.push_back(s); });
  EXPECT_TRUE(level->LoadLevel("b", 0.5f, 0, Kind::Default));
  EXPECT_FALSE(level->LoadLevel("title", 0, 0, Kind::Default)) << "same frame";
  // 0.3 s lies inside the 0.5 s delay, when nothing has been loaded yet. The service already
  // counts as busy then, so a request during the wait is refused like one during the load.
  RunSeconds(0.3f);
  EXPECT_FALSE(level->LoadLevel("title", 0, 0, Kind::Default)) << "during the delay";
  EXPECT_FALSE(level->LoadLevel("b", 0, 0, Kind::FadeAsync)) << "even for the same scene";
  EXPECT_EQ(level->targetScene, "b");
  // The event has been raised although the scene is not loaded yet: it marks the acceptance, not
  // the arrival.
  EXPECT_EQ(started, Names{"b"}) << "raised once, for the accepted request";
  RunSeconds(0.5f);
  EXPECT_EQ(Active(), "b");
  EXPECT_EQ(LoadedScenes(), Names{"b"});
  bool labelled = false;
  for (auto& l : Traced()) labelled |= l.ends_with(" scene.loaded b Default");
  EXPECT_TRUE(labelled) << "the load is traced with the kind that made it";
}

TEST_F(Levels, EveryKindFromTheBuildRunsAloneUntilItsTargetIsShown) {
  for (int kind = 0; kind <= 7; ++kind) ExpectOneTransitionAtATime(kind);
}

TEST_F(Levels, UnknownKindsAndNamesThatAreNoSceneNamesAreRefused) {
  Start();
  // The valid kinds run from 0 to 7, so these two lie just outside on either side.
  EXPECT_FALSE(level->LoadLevel("b", 0, 8, 0, true, true));
  EXPECT_FALSE(level->LoadLevel("b", 0, -1, 0, true, true));
  EXPECT_TRUE(log_->Contains("unknown transition kind 8"));
  // They would reach outside the scenes folder or the streaming folder.
  for (const char* name : {"", "../b", "..\\b", "%2e%2e%2fb", "sub/b", "C:b"}) {
    // A streaming kind is used since it would turn the name into a bundle address. There
    // "%2e%2e%2fb" would decode to "../b", which is why the escaped form must be refused as well.
    EXPECT_FALSE(level->LoadLevel(name, 0, int(Kind::StreamFadeAsync), 0, true, true)) << name;
    EXPECT_TRUE(log_->Contains("LoadLevel: \"" + std::string(name) + "\" is not a scene name")) << name;
  }
  EXPECT_FALSE(level->transitionBusy);
  // The overlay is made by the first fade, so its absence shows that the refusals came before any
  // step of a transition.
  EXPECT_EQ(world().Find("/Fade Scene"), nullptr) << "nothing was started";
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
  // The flag holds for 0.3 s after the load: still set at 0.25 s, clear at 0.35 s.
  RunSeconds(0.25f);
  EXPECT_TRUE(level->transitionBusy);
  RunSeconds(0.1f);
  EXPECT_FALSE(level->transitionBusy);
}

TEST_F(Levels, TheFirstLoadComesAfterTheDelayAndUnderTheCover) {
  // A fade takes 0.3 s and follows the delay, so FadeAsync with 0.5 s loads at 0.8 s at the
  // earliest, with 0.07 s of slack. The cover grows by 3 per second and reaches about 0.9 in that
  // time; 0.85 leaves room for a frame. Default has no fade and needs no cover.
  ExpectFirstLoads({{Kind::Default, 0.5f, 0.5, 0.55, 0.f},
                    {Kind::FadeAsync, 0.f, 0.3, 0.37, 0.85f},
                    {Kind::FadeAsync, 0.5f, 0.8, 0.87, 0.85f},
                    {Kind::LoadingFadeAsync, 0.5f, 0.8, 0.87, 0.85f}});
}

TEST_F(Levels, APendingDelayCallNeverRunsAfterATransitionStarts) {
  Start();
  int ran = 0;
  // Due at 0.5 s, when the transition below has already replaced the scene. If it ran, it would
  // act on objects that are gone.
  App::GetTool()->DelayCall(0.5f, [&] { ++ran; });
  level->LoadLevel("b", 0, 0, Kind::FadeAsync);
  RunSeconds(2);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Active(), "b");
}

TEST_F(Levels, TheOldSceneIsClearedStepByStepBeforeTheLoad) {
  Start("screen");
  Frames(1);
  MgrAudio* audio = App::GetAudio();
  MgrBundle* bundles = App::GetBundle();
  MgrTool* tool = App::GetTool();
  audio->PlayBgmAudio("loop1_2_retro-game", 1);
  ASSERT_FALSE(audio->KeyedSources.empty());
  // The bundle is loaded by a routine spread over frames, so the loop waits for it, up to a
  // second.
  bundles->StartRoutine(bundles->LoadBundle("Audios2fbutton_press"));
  for (int i = 0; i < 60 && !bundles->IsBundleLoaded("Audios2fbutton_press"); ++i) Frames(1);
  ASSERT_TRUE(bundles->IsBundleLoaded("Audios2fbutton_press"));
  // Holds the bundle beyond the service's own list, so that isUnloaded() can still be asked after
  // the clearing.
  eng::AssetBundlePtr bundle = bundles->loadedBundles["Audios2fbutton_press"];
  // A persistent holder of widgets: only the clearing, not the scene load, can take them.
  Object* keeper = Object::Create("Keeper");
  keeper->DontDestroyOnLoad();
  // These references turn false when their component is destroyed, so they can be read after the
  // clearing.
  eng::Ref<eng::Component> sprite(keeper->AddComponent<eng::UISprite>());
  eng::Ref<eng::Component> texture(keeper->AddComponent<eng::UITexture>());
  eng::Ref<eng::Component> listener(keeper->AddComponent<eng::UIEventListener>());
  bool tweenDone = false;
  eng::Tween::MoveX(keeper, 5, 1)->OnComplete([&] { tweenDone = true; });
  tool->PopLarge(keeper);
  // The weak pointer does not keep the asset alive. It is still valid on the next line because the
  // resource service holds it, and it must expire once the clearing unloads what nobody uses.
  std::weak_ptr<eng::Asset> unused = engine().resources().Load("Lock/NumLockView");
  ASSERT_FALSE(unused.expired());

  struct AtLeaving {
    bool registriesEmpty, bundlesEmpty, popsDropped, widgetsStillThere;
  } seen{};
  int leaving = 0;
  // The state is recorded inside the event, since a moment later the widgets are gone too. At this
  // point registries, bundles and pops are already cleared, and that order could not be seen from
  // outside.
  level->SceneLeaving.Add([&](const std::string& scene) {
    ++leaving;
    EXPECT_EQ(scene, "b");
    seen = {audio->KeyedSources.empty() && audio->BgmSources.empty(), bundles->loadedBundles.empty(),
            tool->_ShakeLists.empty(), sprite && texture && listener};
  });
  level->LoadLevel("b", 0, 0, Kind::FadeAsync);
  // Stops after the frame in which the event came. The old scene is still active then, so what the
  // checks below find missing was removed by the clearing, not by the load.
  for (int i = 0; i < 60 && !leaving; ++i) Frames(1);
  ASSERT_EQ(Active(), "screen") << "checked before the new scene replaces the old one";
  EXPECT_TRUE(unused.expired()) << "unreferenced assets unloaded";
  EXPECT_EQ(leaving, 1);
  EXPECT_TRUE(seen.registriesEmpty) << "audio registrations forgotten";
  EXPECT_TRUE(seen.bundlesEmpty) << "bundles unloaded";
  EXPECT_TRUE(bundle->isUnloaded());
  EXPECT_TRUE(seen.popsDropped) << "the tool service cancelled";
  EXPECT_TRUE(seen.widgetsStillThere) << "widgets go after the leaving event";
  EXPECT_FALSE(sprite);
  EXPECT_FALSE(texture);
  EXPECT_FALSE(listener);
  EXPECT_TRUE(world().Find("/Keeper")) << "the components go, not their object";
  // The tween would need 1 s to bring the keeper to x = 5. After 1.5 s the position is unchanged
  // and the completion call has not run, so the tween was dropped and not finished early.
  float xWhenCleared = keeper->transform().position().x;
  RunSeconds(1.5f);
  EXPECT_FALSE(tweenDone) << "tweens are killed without completing";
  EXPECT_FLOAT_EQ(keeper->transform().position().x, xWhenCleared);
}

TEST_F(Levels, APersistentOneOffIsStillRemovedAfterASceneChange) {
  Start();
  MgrAudio* audio = App::GetAudio();
  eng::Ref<eng::AudioSource> source(audio->PlayPersistentAudio("end_cheers", false, 1.f, 1.f));
  ASSERT_TRUE(source);
  // Read now, because the source is expected to be destroyed before the last checks.
  double length = source->clip->length();
  level->LoadLevel("b", 0, 0, Kind::Default);
  RunUntilIdle();
  ASSERT_EQ(Active(), "b");
  EXPECT_TRUE(source) << "it survives the scene change";
  RunSeconds(float(length) + 0.1f);
  EXPECT_FALSE(source) << "and is removed when its clip has ended";
  EXPECT_TRUE(audio->PersistentNames.empty());
  EXPECT_FALSE(audio->IsAudioPlaying("end_cheers"));
}

TEST_F(Levels, FadeAlphaMovesThreePerSecondOfGameTime) {
  Start();
  level->FadeOut();
  // Six frames of 0.05 s at 3 per second give 0.9. Two more would make 1.2 and are held at 1, and
  // one frame of fade-in takes off 0.15, leaving 0.85.
  Frames(6, 0.05f);  // 0.3 s
  EXPECT_NEAR(Alpha(), 0.9f, 1e-4);
  Frames(2, 0.05f);
  EXPECT_FLOAT_EQ(Alpha(), 1.f) << "clamped";
  level->FadeIn();
  Frames(1, 0.05f);
  EXPECT_NEAR(Alpha(), 0.85f, 1e-4);
  EXPECT_TRUE(world().Find("/Fade Scene")->persistent());
}

TEST_F(Levels, TheLoadingSceneStaysItsTimePlusTheLoadingTime) {
  // From the build: fade-in at the loading scene, 1.0 s there, fade out, 0.3 s, then the target.
  ExpectStaysOnLoading({{Kind::LoadingFadeAsync, 0, 1.3}, {Kind::LoadingFadeAsync, 0.5f, 1.8}});
}

TEST_F(Levels, AFailedTargetFromTheBuildEndsInACompleteScene) {
  // "damaged" is not even JSON, so it is refused before anything is cleared; "broken"
  // reads as JSON and fails while it is built, after the old scene was cleared.
  for (const Failure& f :
       {Failure{"nowhere", Kind::Default, "screen"}, Failure{"nowhere", Kind::FadeAsync, "screen"},
        Failure{"nowhere", Kind::LoadingFadeAsync, "screen"}, Failure{"damaged", Kind::FadeAsync, "screen"},
        Failure{"broken", Kind::Default, "title"}, Failure{"broken", Kind::FadeAsync, "title"},
        Failure{"broken", Kind::LoadingFadeAsync, "title"}})
    ExpectRecovery(f);
  EXPECT_TRUE(log_->Contains("LoadLevel nowhere: the build has no scene \"nowhere\"; staying in \"screen\""));
  // The old scene is already gone when "broken" fails, so staying is no choice and the transition
  // goes on to the title. For "nowhere" the old scene was still whole and could stay.
  EXPECT_TRUE(log_->Contains("LoadLevel broken: cannot be loaded; going on to \"title\""));
}

TEST_F(Levels, ABrokenLoadingSceneIsSkippedWithAWarningAndTheTargetStillComes) {
  for (Kind kind : {Kind::LoadingFadeAsync, Kind::LoadingCacheStreamFadeAsync}) {
    SCOPED_TRACE(TransitionKindName(kind));
    Start("a");
    // Replaces the loading scene with text that parses as JSON but has a number for a name, so it
    // fails while it is built. Both kinds take the loading-scene procedure here, because this
    // fixture loads from the build.
    engine().scenes().AddSceneSource("Loading", {R"({"objects": [{"name": 5}]})", "Loading.scene.json"});
    double startedAt = engine().time().time;
    ASSERT_TRUE(level->LoadLevel("b", 0, int(kind), 0, true, true));
    while (Active() != "b" && engine().time().time < startedAt + 5) Frames(1);
    // A loading scene that works would be held for 1.0 s on its own, so arriving sooner proves
    // that the wait was skipped along with it.
    EXPECT_LT(engine().time().time - startedAt, 1.0) << "no wait on a loading screen that is not there";
    RunUntilIdle();
    // Taken away again, so that the next pass begins with the scene's own source.
    engine().scenes().RemoveSceneSource("Loading");
    EXPECT_EQ(Active(), "b");
    EXPECT_EQ(LoadedScenes(), Names{"b"});
    EXPECT_TRUE(log_->Contains("LoadLevel b: the loading scene cannot be shown; going on without it"));
    EXPECT_NEAR(Alpha(), 0.f, 1e-6) << "the cover is lifted at the end";
  }
}

TEST_F(Levels, ALoadingScreenOpenedOnItsOwnGoesOnToTheDataServicesScene) {
  Start("Loading");
  ASSERT_EQ(world().FindObjectsOfType<Loading>().size(), 1u);
  // Checked on both sides of the 0.5 s wait, at 0.45 s and at 0.65 s.
  RunSeconds(0.45f);
  EXPECT_EQ(Active(), "Loading") << "it waits 0.5 s";
  RunSeconds(0.2f);
  EXPECT_EQ(Active(), "title");
  // The screen reads this name for its next scene. One that the build lacks sends it to the
  // build's first scene instead of leaving the child on the loading screen.
  App::GetData()->SceneName = "nowhere";
  Start("Loading");
  RunSeconds(1);
  EXPECT_EQ(Active(), "screen") << "the build's first scene when its scene cannot be had";
  EXPECT_TRUE(log_->Contains("Loading: the build has no scene \"nowhere\""));
}

TEST(LoadingScene, TheGamesOwnCarriesTheLoadingComponentAndGoesOnToASceneOfTheBuild) {
  EXPECT_EQ(MgrData().SceneName, "title") << "scene names are lower case";
  eng::EngineConfig c;
  c.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources", std::string(FT_GENERATED_DIR) + "/resources"};
  // Uses the game's own scenes, where the other tests use small ones made for testing.
  c.scenesDir = std::string(FT_CONTENT_DIR) + "/scenes";
  c.app.persistentDataPath = MakeTempDir("ft-loading");
  c.quietTerminal = true;
  {
    eng::Engine engine(c);
    eng::RegisterEngineTypes();
    eng::StartEngineServices(engine);
    StartGameServices(engine, {});
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Loading"));
    EXPECT_EQ(engine.world().FindObjectsOfType<Loading>().size(), 1u);
    // Two seconds of frames, well beyond the loading screen's wait of 0.5 s.
    for (int i = 0; i < 120; ++i) engine.Frame(1.f / 60);
    EXPECT_NE(engine.scenes().activeScene(), "Loading");
    // CannotLoad gives the reason as text, so an empty answer means that the scene can be loaded.
    EXPECT_TRUE(App::GetLevel()->CannotLoad(engine.scenes().activeScene()).empty());
  }
  eng::Log::SetEnabled(true);
  fs::remove_all(c.app.persistentDataPath);
}

/// The test scenes packed into bundles of a streaming folder of the test's own, with the
/// build's scenes in a folder of its own as well. The bundles lack "other" (the build has
/// it), carry "faraway" (the build lacks it), text that is not JSON for "patched" (the
/// build's is good) and for "lost" (the build has none), and for "mended" JSON that fails
/// only while it is built (the build's is good); "shapeless" is JSON but no scene.
class BundleLevels : public Levels {
 protected:
  // Asked while Config() prepares the folders, before the engine exists, so an override must not
  // depend on anything SetUp creates.
  virtual bool BuildHasTitle() const { return true; }
  eng::EngineConfig Config() override {
    auto c = Levels::Config();
    root_ = MakeTempDir("ft-bundle-levels");
    const fs::path tests = fs::path(FT_TEST_DATA_DIR) / "game";
    fs::create_directories(root_ + "/build/scenes");
    fs::create_directories(root_ + "/packed");
    // A plain copy of a folder takes the files directly inside it, and the target folders were
    // created just above.
    fs::copy(tests / "scenes", root_ + "/build/scenes");
    fs::copy(tests / "build.json", root_ + "/build/build.json");
    if (!BuildHasTitle()) fs::remove(root_ + "/build/scenes/title.scene.json");
    fs::copy(tests / "scenes", root_ + "/packed");
    // "other" goes so that it exists in the build alone. The other two are not valid JSON or are
    // written by hand below, after the packer has made the folder.
    for (const char* gone : {"other", "damaged", "patched"}) fs::remove(root_ + "/packed/" + gone + ".scene.json");
    fs::copy(tests / "scenes/screen.scene.json", root_ + "/packed/faraway.scene.json");
    fs::copy(tests / "scenes/broken.scene.json", root_ + "/packed/mended.scene.json");
    fs::copy(tests / "scenes/screen.scene.json", root_ + "/build/scenes/mended.scene.json");
    if (!BuildHasTitle()) fs::remove(root_ + "/packed/title.scene.json");
    c.scenesDir = root_ + "/build/scenes";
    c.app.streamingAssetsPath = PackStreamingFolder("ft-scene-bundles", root_ + "/packed", {});
    // The packer refuses text that is not JSON, so these are written the way a cut-off
    // download or a damaged install would leave them.
    for (const char* damaged : {"patched", "lost"})
      WriteBundle(c.app.streamingAssetsPath + "/" + damaged + ".bundle", std::string(damaged) + ".scene.json",
                  "{\"objects\": [{\"name\": \"Trunc");
    WriteBundle(c.app.streamingAssetsPath + "/shapeless.bundle", "shapeless.scene.json", "{\"objects\": 5}");
    return c;
  }
  static void WriteBundle(const std::string& path, const std::string& entry, const std::string& text) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(zip, nullptr) << path;
    // The last argument 0 leaves the buffer with the caller. The library reads it when the archive
    // is closed, so text has to live until then, as it does here.
    zip_source_t* src = zip_source_buffer(zip, text.data(), text.size(), 0);
    ASSERT_GE(zip_file_add(zip, entry.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << path;
    ASSERT_EQ(zip_close(zip), 0) << path;
  }
  void SetUp() override {
    Levels::SetUp();
    // Switches the source to bundles. It has to stand before the first Start(), which makes the
    // root.
    Set("App", "_AssetType", "Bundle");
  }
  void TearDown() override {
    // The path is asked for while the engine still runs; the folders are deleted after it has shut
    // down and let go of the files.
    std::string streaming = eng::Application::streamingAssetsPath();
    Levels::TearDown();
    fs::remove_all(streaming);
    fs::remove_all(root_);
  }
  void RunUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
  }
  std::string root_;
};

TEST_F(BundleLevels, EveryKindFromBundlesRunsAloneUntilItsTargetIsShown) {
  for (int kind = 0; kind <= 7; ++kind) ExpectOneTransitionAtATime(kind);
}

TEST_F(BundleLevels, EveryKindReachesTheTargetThroughItsProcedure) {
  for (int kind = 0; kind <= 6; ++kind) {
    // Even kinds go from "a" to "b" and odd ones back, so start and target differ in each pass.
    // Kind 7 is left out because it ends covered and would fail the last check.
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

TEST_F(BundleLevels, StreamKindsTakeTheSceneFromItsBundleAndLetTheBundleGo) {
  for (Kind kind :
       {Kind::StreamAsync, Kind::StreamFadeAsync, Kind::LoadingStreamFadeAsync, Kind::LoadingCacheStreamFadeAsync}) {
    SCOPED_TRACE("kind " + std::to_string(int(kind)));
    Start("a");
    ASSERT_TRUE(level->LoadLevel("faraway", 0, 0, kind));
    RunUntilIdle();
    // The build has no such scene, so arriving proves that the bundle was used. Exists() turning
    // false afterwards proves that its scene source was removed again.
    EXPECT_EQ(Active(), "faraway") << "a scene only its bundle has";
    EXPECT_FALSE(engine().scenes().Exists("faraway")) << "the scene bundle is let go after the load";
  }
  EXPECT_TRUE(log_->Contains("faraway load over !"));
}

TEST_F(BundleLevels, TheFirstLoadComesAfterTheDelayAndUnderTheCover) {
  // The stream kinds fetch the bundle before their load.
  ExpectFirstLoads({{Kind::StreamAsync, 0.5f, 0.5, 0.7, 0.f},
                    {Kind::StreamFadeAsync, 0.5f, 0.8, 1.0, 0.85f},
                    {Kind::LoadingStreamFadeAsync, 0.5f, 0.8, 0.87, 0.85f},
                    {Kind::LoadingCacheStreamFadeAsync, 0.f, 0.3, 0.37, 0.85f}});
}

TEST_F(BundleLevels, TheLoadingSceneStaysAsLongAsTheFetchPlusTheLoadingTime) {
  // The fetch of a local bundle takes a few frames; the cached kind waits 0.3 s under its
  // fade-out before the held-back target may activate, the other kind loads as it fades out.
  ExpectStaysOnLoading({{Kind::LoadingStreamFadeAsync, 0, 0.05},
                        {Kind::LoadingStreamFadeAsync, 0.5f, 0.55},
                        {Kind::LoadingCacheStreamFadeAsync, 0, 0.35},
                        {Kind::LoadingCacheStreamFadeAsync, 0.5f, 0.85}});
}

TEST_F(BundleLevels, CacheKindsActivateUnderTheCoverAndOnlyOneUncovers) {
  for (Kind kind : {Kind::LoadingCacheStreamFadeAsync, Kind::LoadingCacheStreamFadeInAsync}) {
    SCOPED_TRACE("kind " + std::to_string(int(kind)));
    Start();
    level->LoadLevel("b", 0, 0, kind);
    RunUntil([&] { return Active() == "b"; });
    ASSERT_EQ(Active(), "b");
    EXPECT_GE(Alpha(), 0.9f) << "activated while the cover is (nearly) complete";
    // A quarter second after the activation the cover must be complete. The two seconds that
    // follow are enough for a final fade-in, which one of the two kinds leaves out.
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(Alpha(), 1.f) << "still covered 0.3 s after the activation";
    RunSeconds(2);
    if (kind == Kind::LoadingCacheStreamFadeAsync)
      EXPECT_FLOAT_EQ(Alpha(), 0.f) << "the final fade-in";
    else
      EXPECT_FLOAT_EQ(Alpha(), 1.f) << "nothing uncovers it until someone calls FadeIn";
  }
  EXPECT_TRUE(log_->Contains("b load over !"));
}

TEST_F(BundleLevels, AFailedFetchOrDamagedBundleEndsInACompleteScene) {
  // Without a usable bundle the build's own copy is taken; without that either, the
  // stream kinds stay in the old scene (nothing was cleared yet) and the kinds through
  // the loading screen go on to the title.
  for (const Failure& f :
       {Failure{"other", Kind::StreamFadeAsync, "other"}, Failure{"other", Kind::LoadingStreamFadeAsync, "other"},
        Failure{"nowhere", Kind::StreamAsync, "screen"}, Failure{"nowhere", Kind::StreamFadeAsync, "screen"},
        Failure{"nowhere", Kind::LoadingStreamFadeAsync, "title"},
        Failure{"nowhere", Kind::LoadingCacheStreamFadeAsync, "title"},
        Failure{"patched", Kind::StreamFadeAsync, "patched"},
        Failure{"patched", Kind::LoadingCacheStreamFadeAsync, "patched"},
        Failure{"lost", Kind::StreamFadeAsync, "screen"}, Failure{"lost", Kind::LoadingStreamFadeAsync, "title"},
        Failure{"lost", Kind::LoadingCacheStreamFadeAsync, "title"},
        Failure{"shapeless", Kind::StreamFadeAsync, "screen"}, Failure{"mended", Kind::StreamAsync, "mended"},
        Failure{"mended", Kind::LoadingCacheStreamFadeAsync, "mended"}})
    ExpectRecovery(f);
  // Each line belongs to a different failure: a fetch that finds nothing, a fallback to the
  // build's copy, a text cut short, and valid JSON without a list of objects.
  EXPECT_TRUE(log_->Contains("nowhere : "));
  EXPECT_TRUE(log_->Contains("LoadLevel other: its bundle cannot be used; the build's scene is loaded instead"));
  EXPECT_TRUE(log_->Contains("lost.bundle: the text of the scene \"lost\" is not valid JSON"));
  EXPECT_TRUE(log_->Contains("shapeless.bundle: the scene \"shapeless\" has no list \"objects\""));
}

class BundleLevelsWithoutTitle : public BundleLevels {
  // Makes Config() drop the title from the build and from the packed bundles, so that the usual
  // last resort is missing in both.
  bool BuildHasTitle() const override { return false; }
};

TEST_F(BundleLevelsWithoutTitle, ABadTargetFromTheLoadingScreenEndsInTheBuildsFirstScene) {
  Start("a");
  // The loading scene has replaced "a" when the target fails, so there is no old scene to stay in.
  // With the title missing too, the build's first scene, "screen", is what remains.
  ASSERT_TRUE(level->LoadLevel("lost", 0, 0, Kind::LoadingCacheStreamFadeAsync));
  RunUntilIdle();
  RunSeconds(0.5f);
  ExpectComplete("screen");
  EXPECT_EQ(LoadedScenes(), (Names{"Loading", "screen"}));
}

}  // namespace
}  // namespace ft::test
