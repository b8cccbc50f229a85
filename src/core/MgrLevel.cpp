#include "src/core/MgrLevel.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "src/core/App.h"
#include "src/core/FadeScene.h"
#include "src/core/MgrBundle.h"
#include "src/core/MgrTool.h"
#include "engine/tween/Tween.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(MgrLevel)

namespace {
eng::SceneManager& Scenes() { return eng::Engine::Get().scenes(); }
bool FromBundles() { return App::Instance() && App::Instance()->_AssetType == AssetSource::Bundle; }
}  // namespace

int SceneEvent::Add(std::function<void(const std::string&)> fn) {
  subs_.emplace_back(next_, std::move(fn));
  return next_++;
}
void SceneEvent::Remove(int id) {
  std::erase_if(subs_, [id](auto& p) { return p.first == id; });
}
void SceneEvent::Raise(const std::string& scene) {
  auto subs = subs_;
  for (auto& [id, fn] : subs) fn(scene);
}

void MgrLevel::Awake() {
  bundleRoot = MgrBundle::BundleRootFor(eng::Application::platform(), eng::Application::streamingAssetsPath());
}

void MgrLevel::OnEnable() {
  sceneLoadedId_ = Scenes().OnSceneLoaded([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void MgrLevel::OnDisable() {
  if (sceneLoadedId_) Scenes().RemoveSceneLoaded(sceneLoadedId_);
  sceneLoadedId_ = 0;
}

const char* TransitionKindName(TransitionKind kind) {
  static const char* const names[] = {"Default",          "FadeAsync",
                                      "StreamAsync",      "StreamFadeAsync",
                                      "LoadingFadeAsync", "LoadingStreamFadeAsync",
                                      "LoadingCacheStreamFadeAsync", "LoadingCacheStreamFadeInAsync"};
  int i = int(kind);
  return i >= 0 && i < 8 ? names[i] : "Unknown";
}

MgrLevel::Choice MgrLevel::ChooseProcedure(TransitionKind kind, bool bundles, bool fadeOutFirst, bool fadeInEnd) {
  switch (kind) {
    case TransitionKind::Default: return {Procedure::PlainLoad, true, true};
    case TransitionKind::FadeAsync: return {Procedure::FadeLoad, true, true};
    case TransitionKind::StreamAsync: return {bundles ? Procedure::StreamLoad : Procedure::PlainLoad, true, true};
    case TransitionKind::StreamFadeAsync: return {bundles ? Procedure::StreamFadeLoad : Procedure::FadeLoad, true, true};
    case TransitionKind::LoadingFadeAsync: return {Procedure::LoadingSceneLoad, fadeOutFirst, fadeInEnd};
    case TransitionKind::LoadingStreamFadeAsync:
      return {bundles ? Procedure::LoadingStreamLoad : Procedure::LoadingSceneLoad, true, true};
    case TransitionKind::LoadingCacheStreamFadeAsync:
      return {bundles ? Procedure::LoadingCacheLoad : Procedure::LoadingSceneLoad, true, true};
    case TransitionKind::LoadingCacheStreamFadeInAsync:
      return {bundles ? Procedure::LoadingCacheLoad : Procedure::LoadingSceneLoad, true, false};
  }
  return {Procedure::PlainLoad, true, true};
}

bool MgrLevel::LoadLevel(const std::string& sceneName, float delay, int kind, float loadingTime, bool fadeOutFirst,
                         bool fadeInEnd) {
  if (transitionBusy) return false;
  if (kind < 0 || kind > 7) {
    eng::Log::Warning("LoadLevel " + sceneName + ": unknown transition kind " + std::to_string(kind));
    return false;
  }
  transitionBusy = true;
  loadFailed_ = false;
  targetScene = sceneName;
  eng::Engine::Get().scenes().setLoadLabel(TransitionKindName(TransitionKind(kind)));
  if (TransitionStarted.HasSubscribers()) TransitionStarted.Raise(sceneName);
  Choice c = ChooseProcedure(TransitionKind(kind), FromBundles(), fadeOutFirst, fadeInEnd);
  switch (c.procedure) {
    case Procedure::PlainLoad: StartRoutine(PlainLoad(sceneName, delay)); break;
    case Procedure::FadeLoad: StartRoutine(FadeLoad(sceneName, delay)); break;
    case Procedure::StreamLoad: StartRoutine(StreamLoad(sceneName, delay, false)); break;
    case Procedure::StreamFadeLoad: StartRoutine(StreamLoad(sceneName, delay, true)); break;
    case Procedure::LoadingSceneLoad:
      StartRoutine(LoadingSceneLoad(sceneName, delay, loadingTime, c.fadeOutFirst, c.fadeInEnd));
      break;
    case Procedure::LoadingStreamLoad: StartRoutine(LoadingStreamLoad(sceneName, delay, loadingTime)); break;
    case Procedure::LoadingCacheLoad:
      StartRoutine(LoadingCacheLoad(sceneName, delay, loadingTime, TransitionKind(kind) != TransitionKind::LoadingCacheStreamFadeInAsync));
      break;
  }
  return true;
}

void MgrLevel::FadeOut() { FadeScene::GetOrCreate()->Begin(0, +1); }
void MgrLevel::FadeIn() { FadeScene::GetOrCreate()->Begin(1, -1); }

void MgrLevel::UnloadUnused() { eng::Engine::Get().resources().UnloadUnused(); }

void MgrLevel::PrepareSceneChange() {
  if (MgrAudio* audio = App::GetAudio()) audio->ClearAudioRegistry();
  App::GetBundle()->UnloadAllBundles(true);
  App::GetTool()->CancelAllTools();
  if (!targetScene.empty() && SceneLeaving.HasSubscribers()) SceneLeaving.Raise(targetScene);
  ClearUiOfOldScene();
  UnloadUnused();
}

void MgrLevel::ClearUiOfOldScene() {
  // Collected first, then tweens killed, then destroyed in this order: sprites, textures, listeners.
  auto collect = [](const char* typeName) {
    std::vector<eng::Ref<eng::Component>> found;
    const eng::TypeInfo* type = eng::TypeRegistry::Find(typeName);
    if (!type) return found;
    eng::Engine::Get().world().ForEachObject([&](eng::Object& o) {
      for (auto& c : o.components())
        if (!c->destroyed() && c->typeInfo().IsA(*type)) found.emplace_back(c.get());
    });
    return found;
  };
  auto sprites = collect("UISprite");
  auto textures = collect("UITexture");
  auto listeners = collect("UIEventListener");
  eng::Tween::KillAll(false);
  auto& world = eng::Engine::Get().world();
  for (auto* list : {&sprites, &textures, &listeners})
    for (auto& c : *list)
      if (c) world.DestroyImmediate(c.get());
}

void MgrLevel::OnSceneLoaded(const std::string&) {
  App::GetTool()->DelayCall(0.3f, [self = eng::Ref<MgrLevel>(this)] {
    if (self) self->transitionBusy = false;
  });
  UnloadUnused();
}

std::shared_ptr<eng::BundleRequest> MgrLevel::NewBundleRequest(const std::string& scene) {
  return eng::BundleRequest::Get(bundleRoot + scene + MgrBundle::BundleExtension);
}

eng::Routine MgrLevel::FetchSceneBundle(std::shared_ptr<eng::BundleRequest> req, std::string scene) {
  co_await req->Send();
  while (!req->isDone()) co_await eng::NextFrame{};
  if (!req->error().empty() || !req->bundle()) {
    eng::Log::Error(req->bundleName() + " : " + req->error());
    loadFailed_ = true;
    Recover(scene);
    co_return;
  }
  RegisterBundleScene(req->bundle(), scene);
}

eng::Routine MgrLevel::ShowLoadingAndFetch(std::string scene, float delay) {
  auto req = NewBundleRequest(scene);
  co_await eng::WaitSeconds{delay};
  FadeOut();
  co_await eng::WaitSeconds{0.3f};
  PrepareSceneChange();
  co_await LoadAsync("Loading");
  if (loadFailed_) co_return;
  FadeIn();
  co_await FetchSceneBundle(req, scene);
}

void MgrLevel::RegisterBundleScene(const eng::AssetBundlePtr& bundle, const std::string& scene) {
  eng::Log::Info(eng::Format("{0} load over !", scene));
  sceneBundle_ = bundle;
  if (auto text = bundle->SceneText(scene)) Scenes().AddSceneSource(scene, *text, bundle->name() + ".bundle");
}

void MgrLevel::UnloadSceneBundle(const std::string& scene) {
  Scenes().RemoveSceneSource(scene);
  if (sceneBundle_) sceneBundle_->Unload(false);
  sceneBundle_.reset();
}

eng::Routine MgrLevel::LoadAsync(std::string scene) {
  auto op = Scenes().LoadSceneAsync(scene);
  co_await op;
  loadFailed_ = op->failed;
  if (loadFailed_) Recover(targetScene);
}

void MgrLevel::Recover(const std::string& scene) {
  transitionBusy = false;
  FadeIn();
  if (Scenes().activeScene() != "Loading") return;
  // Stuck on the loading scene: the same target from the build, or the title.
  std::string fallback = Scenes().Exists(scene) ? scene : "title";
  Scenes().LoadScene(fallback);
}

// ---- procedures ----

eng::Routine MgrLevel::PlainLoad(std::string scene, float delay) {
  co_await eng::WaitSeconds{delay};
  PrepareSceneChange();
  if (!Scenes().LoadScene(scene)) Recover(scene);
}

eng::Routine MgrLevel::FadeLoad(std::string scene, float delay) {
  co_await eng::WaitSeconds{delay};
  FadeOut();
  co_await eng::WaitSeconds{0.3f};
  PrepareSceneChange();
  co_await LoadAsync(scene);
  if (loadFailed_) co_return;
  FadeIn();
}

eng::Routine MgrLevel::StreamLoad(std::string scene, float delay, bool fade) {
  auto req = NewBundleRequest(scene);
  co_await eng::WaitSeconds{delay};
  if (fade) {
    FadeOut();
    co_await eng::WaitSeconds{0.3f};
  }
  PrepareSceneChange();
  co_await FetchSceneBundle(req, scene);
  if (loadFailed_) co_return;
  co_await LoadAsync(scene);
  if (loadFailed_) co_return;
  if (fade) FadeIn();
  UnloadSceneBundle(scene);
}

eng::Routine MgrLevel::LoadingSceneLoad(std::string scene, float delay, float loadingTime, bool fadeOutFirst,
                                        bool fadeInEnd) {
  co_await eng::WaitSeconds{delay};
  if (fadeOutFirst) {
    FadeOut();
    co_await eng::WaitSeconds{0.3f};
  }
  PrepareSceneChange();
  co_await LoadAsync("Loading");
  if (loadFailed_) co_return;
  FadeIn();
  co_await eng::WaitSeconds{loadingTime + 1.0f};
  FadeOut();
  co_await eng::WaitSeconds{0.3f};
  eng::Log::Info(scene);
  co_await LoadAsync(scene);
  if (loadFailed_) co_return;
  if (fadeInEnd) FadeIn();
  UnloadUnused();
}

eng::Routine MgrLevel::LoadingStreamLoad(std::string scene, float delay, float loadingTime) {
  co_await ShowLoadingAndFetch(scene, delay);
  if (loadFailed_) co_return;
  co_await eng::WaitSeconds{loadingTime};
  FadeOut();
  co_await LoadAsync(scene);
  if (loadFailed_) co_return;
  FadeIn();
  UnloadSceneBundle(scene);
}

eng::Routine MgrLevel::LoadingCacheLoad(std::string scene, float delay, float loadingTime, bool finalFadeIn) {
  co_await ShowLoadingAndFetch(scene, delay);
  if (loadFailed_) co_return;
  cachedLoad_ = Scenes().LoadSceneAsync(scene);
  cachedLoad_->allowSceneActivation = false;
  while (!cachedLoad_->isDone() && cachedLoad_->progress() < 0.85f) co_await eng::NextFrame{};
  co_await eng::WaitSeconds{loadingTime};
  FadeOut();
  co_await eng::WaitSeconds{0.3f};
  cachedLoad_->allowSceneActivation = true;
  co_await eng::WaitSeconds{0.3f};
  bool activated = !cachedLoad_->failed;
  cachedLoad_.reset();
  if (!activated) {
    Recover(scene);
    co_return;
  }
  if (finalFadeIn) FadeIn();
  UnloadSceneBundle(scene);
}

}  // namespace ft
