#pragma once
// Every change of scene: one transition at a time, the old scene cleared, white fades,
// the optional "Loading" scene in between, scenes from the build or from bundles.
// A transition stays busy from the request until its own target has loaded and its
// fades have ended. The old scene is cleared only once the target can be had; a load
// that still fails goes on to a complete scene, never leaving a cleared one on screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/storage/BundleRequest.h"

namespace ft {

enum class TransitionKind {
  Default = 0,
  FadeAsync = 1,
  StreamAsync = 2,
  StreamFadeAsync = 3,
  LoadingFadeAsync = 4,
  LoadingStreamFadeAsync = 5,
  LoadingCacheStreamFadeAsync = 6,
  LoadingCacheStreamFadeInAsync = 7,
};

/// The kind's enumerator name, as traced with the scenes it loads ("FadeAsync").
const char* TransitionKindName(TransitionKind kind);

/// A small event with string subscribers.
class SceneEvent {
 public:
  int Add(std::function<void(const std::string&)> fn);
  void Remove(int id);
  bool HasSubscribers() const { return !subs_.empty(); }
  void Raise(const std::string& scene);

 private:
  std::vector<std::pair<int, std::function<void(const std::string&)>>> subs_;
  int next_ = 1;
};

class MgrLevel : public eng::Component {
  FT_COMPONENT(MgrLevel, eng::Component)
  bool transitionBusy = false;
  std::string targetScene;
  std::string bundleRoot;
  SceneEvent TransitionStarted;
  SceneEvent SceneLeaving;

  /// False (and nothing happens) while a transition runs or for an unknown kind.
  bool LoadLevel(const std::string& sceneName, float delay, int kind, float loadingTime, bool fadeOutFirst,
                 bool fadeInEnd);
  bool LoadLevel(const std::string& sceneName, float delay, float loadingTime, TransitionKind kind) {
    return LoadLevel(sceneName, delay, int(kind), loadingTime, true, true);
  }
  void FadeOut();
  void FadeIn();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The procedure a kind takes with the given asset source (for tests and the log).
  enum class Procedure {
    PlainLoad,
    FadeLoad,
    StreamLoad,
    StreamFadeLoad,
    LoadingSceneLoad,
    LoadingStreamLoad,
    LoadingCacheLoad
  };
  struct Choice {
    Procedure procedure;
    bool fadeOutFirst, fadeInEnd;
  };
  static Choice ChooseProcedure(TransitionKind kind, bool fromBundles, bool fadeOutFirst, bool fadeInEnd);

  /// Why the scene's text cannot be loaded ("" when it can): missing, or not a scene file.
  /// `text` is the scene's text from a bundle; without it the build's file is read.
  std::string CannotLoad(const std::string& scene, const std::string* text = nullptr) const;
  /// The first scene of the build (content "build.json" beside the scenes folder), or "".
  std::string FirstSceneOfBuild() const;

 private:
  /// What one procedure owns: nothing of it is shared with another transition.
  struct Transition {
    std::string scene;
    std::shared_ptr<eng::BundleRequest> request;
    eng::AssetBundlePtr sceneBundle;  // the fetched scene bundle, until the scene has loaded
    bool loaded = false;              // the last load of this procedure succeeded
  };
  using TransitionPtr = std::shared_ptr<Transition>;

  void OnSceneLoaded(const std::string& scene);
  void PrepareSceneChange();
  /// Step 5 of the clearing: sprite and texture widgets, event listeners, running tweens.
  static void ClearUiOfOldScene();
  static void UnloadUnused();
  TransitionPtr NewTransition(const std::string& scene, bool withBundle);
  /// Sends the bundle request and waits; keeps the bundle only when it carries loadable scene text.
  eng::Routine FetchSceneBundle(TransitionPtr t);
  /// The target from the fetched bundle, else from the build; false (logged) when neither can be had.
  bool ChooseSource(Transition& t);
  /// Loads and waits; t.loaded tells how it went.
  eng::Routine LoadAsync(TransitionPtr t, std::string scene);
  /// Synchronous load at the end of this frame; t.loaded tells how it went.
  eng::Routine LoadNow(TransitionPtr t, std::string scene);
  /// The old scene is gone and the target failed: the target from the build, the title,
  /// at worst the build's first scene, whichever loads first.
  eng::Routine GoOnToCompleteScene(TransitionPtr t);
  /// The target cannot be had and nothing was cleared: stay, uncovered, and take requests again.
  void Refuse(const Transition& t, const std::string& why);
  /// Refuses a scene of the build that cannot be loaded; true when it did.
  bool RefusedAsUnloadable(const Transition& t);
  /// Waits 0.3 s after the last load and until the fade has ended, then takes requests again.
  eng::Routine Finish();
  void UnloadSceneBundle(Transition& t);

  eng::Routine PlainLoad(std::string scene, float delay);
  eng::Routine FadeLoad(std::string scene, float delay);
  eng::Routine StreamLoad(std::string scene, float delay, bool fade);
  eng::Routine LoadingSceneLoad(std::string scene, float delay, float loadingTime, bool fadeOutFirst, bool fadeInEnd);
  /// The common start of the loading-scene procedures from bundles.
  eng::Routine ShowLoadingAndFetch(TransitionPtr t, float delay);
  eng::Routine LoadingStreamLoad(std::string scene, float delay, float loadingTime);
  eng::Routine LoadingCacheLoad(std::string scene, float delay, float loadingTime, bool finalFadeIn);

  int sceneLoadedId_ = 0;
  int loadsSeen_ = 0;  // completed scene loads, for the synchronous load's result
  std::string lastLoaded_;
};

}  // namespace ft

FT_ENUM(ft::TransitionKind, {"Default", 0}, {"FadeAsync", 1}, {"StreamAsync", 2}, {"StreamFadeAsync", 3},
        {"LoadingFadeAsync", 4}, {"LoadingStreamFadeAsync", 5}, {"LoadingCacheStreamFadeAsync", 6},
        {"LoadingCacheStreamFadeInAsync", 7})
