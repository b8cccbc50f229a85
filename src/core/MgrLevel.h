#pragma once
// Every change of scene: one transition at a time, the old scene cleared, white fades,
// the optional "Loading" scene in between, scenes from the build or from bundles.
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
  enum class Procedure { PlainLoad, FadeLoad, StreamLoad, StreamFadeLoad, LoadingSceneLoad, LoadingStreamLoad, LoadingCacheLoad };
  struct Choice {
    Procedure procedure;
    bool fadeOutFirst, fadeInEnd;
  };
  static Choice ChooseProcedure(TransitionKind kind, bool fromBundles, bool fadeOutFirst, bool fadeInEnd);

 private:
  void OnSceneLoaded(const std::string& scene);
  void PrepareSceneChange();
  /// Step 5 of the clearing: sprite and texture widgets, event listeners, running tweens.
  static void ClearUiOfOldScene();
  static void UnloadUnused();
  std::shared_ptr<eng::BundleRequest> NewBundleRequest(const std::string& scene);
  /// Sends the request, waits, and registers the scene it brings; a bundle that cannot be
  /// had is logged, recovered from and ends the procedure (loadFailed_).
  eng::Routine FetchSceneBundle(std::shared_ptr<eng::BundleRequest> req, std::string scene);
  /// The common start of the loading-scene procedures from bundles.
  eng::Routine ShowLoadingAndFetch(std::string scene, float delay);
  /// Loads and waits; a scene that cannot be loaded recovers and sets loadFailed_, which ends the procedure.
  eng::Routine LoadAsync(std::string scene);
  /// A failed bundle fetch: never leave the child on a covered screen.
  void Recover(const std::string& scene);
  void RegisterBundleScene(const eng::AssetBundlePtr& bundle, const std::string& scene);
  void UnloadSceneBundle(const std::string& scene);

  eng::Routine PlainLoad(std::string scene, float delay);
  eng::Routine FadeLoad(std::string scene, float delay);
  eng::Routine StreamLoad(std::string scene, float delay, bool fade);
  eng::Routine LoadingSceneLoad(std::string scene, float delay, float loadingTime, bool fadeOutFirst, bool fadeInEnd);
  eng::Routine LoadingStreamLoad(std::string scene, float delay, float loadingTime);
  eng::Routine LoadingCacheLoad(std::string scene, float delay, float loadingTime, bool finalFadeIn);

  int sceneLoadedId_ = 0;
  bool loadFailed_ = false;
  eng::AssetBundlePtr sceneBundle_;
  eng::SceneLoadPtr cachedLoad_;
};

}  // namespace ft
