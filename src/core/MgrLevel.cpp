/*
 * Changes scenes: LoadLevel accepts one request at a time, picks a procedure and starts it as a
 * routine that clears the old scene and loads the target, with or without fades. The steps share a
 * Transition record holding the scene's name, its bundle and whether the last load worked. Where a
 * target is found unobtainable before the clearing, it is refused and the old scene stays; after
 * the clearing, GoOnToCompleteScene looks for another scene. LoadLevel sets transitionBusy and
 * Finish or Refuse clears it, so a procedure has to end in one of them.
 */
#include "src/core/MgrLevel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlainName.h"
#include "engine/tween/Tween.h"
#include "src/core/App.h"
#include "src/core/FadeScene.h"
#include "src/core/MgrBundle.h"
#include "src/core/MgrTool.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(MgrLevel)

namespace {
// The overlay covers or clears the screen in about a third of a second (alpha 3 per second);
// each procedure waits this long after starting a fade before it goes on.
constexpr float kFadeSeconds = 0.3f;
// How far a held-back load runs before the loading screen's own wait begins.
constexpr float kHeldLoadProgress = 0.85f;
// The loading screen stays at least this much longer than the caller's loading time.
constexpr float kLoadingScreenExtra = 1.0f;
constexpr const char* kLoadingScene = "Loading";
// Bounds both the name table and the numbers LoadLevel accepts. A new kind needs this count
// raised, a name in the table and a case in ChooseProcedure.
constexpr int kTransitionKinds = 8;

eng::SceneManager& Scenes() { return eng::Engine::Get().scenes(); }
// Without an application root the answer is false, which leads to the procedures that load from
// the build.
bool FromBundles() { return App::Instance() && App::Instance()->_AssetType == AssetSource::Bundle; }
// The loading screen only covers the wait: without it the target still comes.
void WarnNoLoadingScene(const std::string& scene) {
  eng::Log::Warning("LoadLevel " + scene + ": the loading scene cannot be shown; going on without it");
}

/// The overlay if one was ever made; looking does not make one.
FadeScene* ExistingFade() {
  eng::Object* o = eng::Engine::Get().world().Find("/Fade Scene");
  return o ? o->GetComponent<FadeScene>() : nullptr;
}
}  // namespace

// The returned id is what Remove needs. Ids count upwards and are not handed out again after a
// removal.
int SceneEvent::Add(std::function<void(const std::string&)> fn) {
  subs_.emplace_back(next_, std::move(fn));
  return next_++;
}
void SceneEvent::Remove(int id) {
  std::erase_if(subs_, [id](auto& p) { return p.first == id; });
}
// Runs over a copy, so a handler may add or remove subscribers without disturbing the loop. One
// removed during the round is still called in it.
void SceneEvent::Raise(const std::string& scene) {
  auto subs = subs_;
  for (auto& [id, fn] : subs) fn(scene);
}

// Uses the same rule as MgrBundle but keeps its own root, so scene bundles can be requested
// without that service.
void MgrLevel::Awake() {
  bundleRoot = MgrBundle::BundleRootFor(eng::Application::platform(), eng::Application::streamingAssetsPath());
}

// The handler captures this object, so OnDisable has to take it off again. LoadNow relies on it to
// learn that a load happened.
void MgrLevel::OnEnable() {
  sceneLoadedId_ = Scenes().OnSceneLoaded([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void MgrLevel::OnDisable() {
  if (sceneLoadedId_) Scenes().RemoveSceneLoaded(sceneLoadedId_);
  sceneLoadedId_ = 0;
}

const char* TransitionKindName(TransitionKind kind) {
  static const char* const names[kTransitionKinds] = {"Default",
                                                      "FadeAsync",
                                                      "StreamAsync",
                                                      "StreamFadeAsync",
                                                      "LoadingFadeAsync",
                                                      "LoadingStreamFadeAsync",
                                                      "LoadingCacheStreamFadeAsync",
                                                      "LoadingCacheStreamFadeInAsync"};
  int i = int(kind);
  return i >= 0 && i < kTransitionKinds ? names[i] : "Unknown";
}

// Kinds that want bundles fall back to a build procedure when bundles are off: StreamFadeAsync
// gives StreamFadeLoad with them and FadeLoad without. The caller's two fade flags count only for
// LoadingFadeAsync; the other kinds fix their own.
MgrLevel::Choice MgrLevel::ChooseProcedure(TransitionKind kind, bool bundles, bool fadeOutFirst, bool fadeInEnd) {
  switch (kind) {
    case TransitionKind::Default: return {Procedure::PlainLoad, true, true};
    case TransitionKind::FadeAsync: return {Procedure::FadeLoad, true, true};
    case TransitionKind::StreamAsync: return {bundles ? Procedure::StreamLoad : Procedure::PlainLoad, true, true};
    case TransitionKind::StreamFadeAsync:
      return {bundles ? Procedure::StreamFadeLoad : Procedure::FadeLoad, true, true};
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

// True means that a transition was started, not that the scene was loaded. The three refusals come
// before any state is changed, so a false result leaves a running transition as it was.
bool MgrLevel::LoadLevel(const std::string& sceneName, float delay, int kind, float loadingTime, bool fadeOutFirst,
                         bool fadeInEnd) {
  if (transitionBusy) return false;
  if (!eng::IsPlainName(sceneName)) {
    eng::Log::Error("LoadLevel: \"" + sceneName + "\" is not a scene name");
    return false;
  }
  if (kind < 0 || kind >= kTransitionKinds) {
    eng::Log::Warning("LoadLevel " + sceneName + ": unknown transition kind " + std::to_string(kind));
    return false;
  }
  // Set before the subscribers are told, so a LoadLevel call made by one of them is refused
  // instead of starting a second transition.
  transitionBusy = true;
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
    case Procedure::LoadingCacheLoad: StartRoutine(LoadingCacheLoad(sceneName, delay, loadingTime, c.fadeInEnd)); break;
  }
  return true;
}

// FadeOut and FadeIn both restart the overlay from one end, whatever its alpha was: FadeOut from
// clear, FadeIn from fully white.
void MgrLevel::FadeOut() { FadeScene::GetOrCreate()->Begin(0, +1); }
void MgrLevel::FadeIn() { FadeScene::GetOrCreate()->Begin(1, -1); }

void MgrLevel::UnloadUnused() { eng::Engine::Get().resources().UnloadUnused(); }

// There is no way back to the old scene after this, so a procedure makes its refusal checks
// earlier. SceneLeaving is raised while the old UI still exists, and unused resources go last,
// once the steps above have let go of theirs.
void MgrLevel::PrepareSceneChange() {
  if (MgrAudio* audio = App::GetAudio()) audio->ClearAudioRegistry();
  if (MgrBundle* bundles = App::GetBundle()) bundles->UnloadAllBundles(true);
  if (MgrTool* tool = App::GetTool()) tool->CancelAllTools();
  if (!targetScene.empty() && SceneLeaving.HasSubscribers()) SceneLeaving.Raise(targetScene);
  ClearUiOfOldScene();
  UnloadUnused();
}

void MgrLevel::ClearUiOfOldScene() {
  // Collected first, then tweens killed, then destroyed in this order: sprites, textures, listeners.
  auto collect = [](const char* typeName) {
    // Types are looked up by name, and one that is not registered gives an empty list. The lists
    // hold Refs that are tested again before each destruction, because destroying one component
    // may take others with it.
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
  // Tweens end before the components go, so that none is left working on a destroyed one.
  eng::Tween::KillAll(false);
  auto& world = eng::Engine::Get().world();
  for (auto* list : {&sprites, &textures, &listeners})
    for (auto& c : *list)
      if (c) world.DestroyImmediate(c.get());
}

// The count and the name together let LoadNow tell its own load from an earlier one.
void MgrLevel::OnSceneLoaded(const std::string& scene) {
  ++loadsSeen_;
  lastLoaded_ = scene;
  UnloadUnused();
}

// Returns the reason, or an empty string when the scene can be loaded. Without a text it reads the
// build's file; FetchSceneBundle passes the text found in a bundle. Only the outer shape is
// checked: an object with an empty "objects" array passes, a bare array does not.
std::string MgrLevel::CannotLoad(const std::string& scene, const std::string* text) const {
  std::string own;
  if (!text) {
    if (!eng::IsPlainName(scene)) return "\"" + scene + "\" is not a scene name";
    if (!eng::ReadTextFile(Scenes().scenesDir() + "/" + scene + ".scene.json", own))
      return "the build has no scene \"" + scene + "\"";
    text = &own;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
  // tests.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) return "the text of the scene \"" + scene + "\" is not valid JSON";
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    return "the scene \"" + scene + "\" has no list \"objects\"";
  return "";
}

// Gives an empty string whenever build.json cannot be read or has no usable list. A "scenes" list
// of "title" and "Home" gives "title".
std::string MgrLevel::FirstSceneOfBuild() const {
  std::string text;
  if (!eng::ReadTextFile(Scenes().scenesDir() + "/../build.json", text)) return "";
  auto doc = nlohmann::json::parse(text, nullptr, false);
  // A discarded parse result is not an object, so invalid JSON leaves here too.
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty() ||
      !doc["scenes"][0].is_string())
    return "";
  return doc["scenes"][0].get<std::string>();
}

// ---- the parts of a procedure ----

MgrLevel::TransitionPtr MgrLevel::NewTransition(const std::string& scene, bool withBundle) {
  auto t = std::make_shared<Transition>();
  t->scene = scene;
  // The request is only prepared here; FetchSceneBundle sends it, after the delay.
  if (withBundle) t->request = eng::BundleRequest::Get(bundleRoot + scene + MgrBundle::BundleExtension);
  return t;
}

// Success shows only in t->sceneBundle, which stays null on each failure; ChooseSource reads it.
// The bundle's text is checked before it is registered as a scene source, so a broken one is never
// offered to the loader.
eng::Routine MgrLevel::FetchSceneBundle(TransitionPtr t) {
  auto req = std::move(t->request);  // released when this step ends
  co_await req->Send();
  while (!req->isDone()) co_await eng::NextFrame{};
  if (!req->error().empty() || !req->bundle()) {
    eng::Log::Error(req->bundleName() + " : " + req->error());
    co_return;
  }
  eng::Log::Info(eng::Format("{0} load over !", t->scene));
  const eng::AssetBundlePtr& bundle = req->bundle();
  auto text = bundle->SceneText(t->scene);
  std::string why = text ? CannotLoad(t->scene, &*text) : "it has no scene \"" + t->scene + "\"";
  if (!why.empty()) {
    eng::Log::Error(req->bundleName() + MgrBundle::BundleExtension + ": " + why);
    bundle->Unload(false);
    co_return;
  }
  Scenes().AddSceneSource(t->scene, {.text = *text, .file = req->bundleName() + MgrBundle::BundleExtension});
  t->sceneBundle = bundle;
}

// True when there is something to load under the scene's name: the registered bundle or, with a
// warning, the build's own file.
bool MgrLevel::ChooseSource(Transition& t) {
  if (t.sceneBundle) return true;
  if (CannotLoad(t.scene).empty()) {
    eng::Log::Warning("LoadLevel " + t.scene + ": its bundle cannot be used; the build's scene is loaded instead");
    return true;
  }
  return false;
}

// Withdraws the source before unloading its bundle. The reset makes a second call do nothing, so
// both a procedure and GoOnToCompleteScene may call it.
void MgrLevel::UnloadSceneBundle(Transition& t) {
  if (!t.sceneBundle) return;
  Scenes().RemoveSceneSource(t.scene);
  t.sceneBundle->Unload(false);
  t.sceneBundle.reset();
}

eng::Routine MgrLevel::LoadAsync(TransitionPtr t, std::string scene) {
  auto op = Scenes().LoadSceneAsync(scene);
  co_await op;
  t->loaded = !op->failed;
}

eng::Routine MgrLevel::LoadNow(TransitionPtr t, std::string scene) {
  // Taken before the request: if 4 loads were seen before and 5 after, with the same name, this
  // load worked. The name alone would also match an earlier load of the same scene.
  int before = loadsSeen_;
  t->loaded = false;
  if (!Scenes().LoadScene(scene)) co_return;
  co_await eng::NextFrame{};  // the load happens at the end of the frame it was asked in
  t->loaded = loadsSeen_ > before && lastLoaded_ == scene;
}

// Fallback once the old scene has been cleared. If "Home" failed from its bundle, the build's
// "Home" is tried, then "title", then the build's first scene; if it failed from the build, the
// search starts at "title". The tried list also stops a repeat when the first scene is "title"
// itself. Each way out starts a fade-in, so the screen is not left covered.
eng::Routine MgrLevel::GoOnToCompleteScene(TransitionPtr t) {
  // The source that failed goes first, so that a damaged bundle is never tried again.
  bool failedFromBundle = t->sceneBundle != nullptr;
  UnloadSceneBundle(*t);
  std::vector<std::string> tried;
  if (!failedFromBundle) tried.push_back(t->scene);
  for (const std::string& next : {t->scene, std::string("title"), FirstSceneOfBuild()}) {
    if (next.empty() || std::find(tried.begin(), tried.end(), next) != tried.end()) continue;
    tried.push_back(next);
    if (!CannotLoad(next).empty()) continue;
    eng::Log::Warning("LoadLevel " + t->scene + ": cannot be loaded; going on to \"" + next + "\"");
    co_await LoadAsync(t, next);
    if (t->loaded) {
      FadeIn();
      co_return;
    }
  }
  eng::Log::Error("LoadLevel " + t->scene + ": no scene of the build can be loaded");
  FadeIn();
}

// Only for use while the old scene is still whole. An overlay on its way to covering is turned
// back, so that the player sees the scene again.
void MgrLevel::Refuse(const Transition& t, const std::string& why) {
  eng::Log::Error("LoadLevel " + t.scene + ": " + why + "; staying in \"" + Scenes().activeScene() + "\"");
  if (FadeScene* fade = ExistingFade(); fade && fade->direction > 0) FadeIn();
  transitionBusy = false;
}

// After true the transition is already closed, so the procedure must return at once without
// calling Finish.
bool MgrLevel::RefusedAsUnloadable(const Transition& t) {
  std::string why = CannotLoad(t.scene);
  if (!why.empty()) Refuse(t, why);
  return !why.empty();
}

// In 0.3 s the alpha falls by about 0.9, so a fade-in from 1 is not quite over and the second wait
// covers the rest. An overlay left covering, with direction +1, does not hold the transition open.
eng::Routine MgrLevel::Finish() {
  co_await eng::WaitSeconds{kFadeSeconds};
  co_await eng::WaitWhile{[] {
    FadeScene* fade = ExistingFade();
    return fade && fade->direction < 0 && fade->alpha > 0;
  }};
  transitionBusy = false;
}

// ---- procedures ----

eng::Routine MgrLevel::PlainLoad(std::string scene, float delay) {
  auto t = NewTransition(scene, false);
  co_await eng::WaitSeconds{delay};
  // Checked after the delay and before the clearing, at the last moment when staying is still
  // possible.
  if (RefusedAsUnloadable(*t)) co_return;
  PrepareSceneChange();
  co_await LoadNow(t, scene);
  if (!t->loaded) co_await GoOnToCompleteScene(t);
  co_await Finish();
}

eng::Routine MgrLevel::FadeLoad(std::string scene, float delay) {
  auto t = NewTransition(scene, false);
  co_await eng::WaitSeconds{delay};
  if (RefusedAsUnloadable(*t)) co_return;
  FadeOut();
  // Gives the overlay time to cover the screen before the old UI is destroyed.
  co_await eng::WaitSeconds{kFadeSeconds};
  PrepareSceneChange();
  co_await LoadAsync(t, scene);
  if (t->loaded)
    FadeIn();
  else
    co_await GoOnToCompleteScene(t);
  co_await Finish();
}

// Serves both stream kinds; the flag only adds the fades around the same steps.
eng::Routine MgrLevel::StreamLoad(std::string scene, float delay, bool fade) {
  auto t = NewTransition(scene, true);
  co_await eng::WaitSeconds{delay};
  if (fade) {
    FadeOut();
    co_await eng::WaitSeconds{kFadeSeconds};
  }
  // Fetched before the clearing: a scene that cannot be had leaves the old one whole.
  co_await FetchSceneBundle(t);
  if (!ChooseSource(*t)) {
    Refuse(*t, "neither its bundle nor the build has it");
    co_return;
  }
  PrepareSceneChange();
  co_await LoadAsync(t, scene);
  if (!t->loaded) {
    co_await GoOnToCompleteScene(t);
  } else {
    if (fade) FadeIn();
    // The bundle is kept until the load has ended. On failure GoOnToCompleteScene unloads it
    // instead, since it first has to see whether a bundle was in use.
    UnloadSceneBundle(*t);
  }
  co_await Finish();
}

// Loads twice, first the loading scene and then the target, and t->loaded holds the result of the
// latest one. With fadeInEnd false and the loading scene shown, the overlay is left covering at
// the end.
eng::Routine MgrLevel::LoadingSceneLoad(std::string scene, float delay, float loadingTime, bool fadeOutFirst,
                                        bool fadeInEnd) {
  auto t = NewTransition(scene, false);
  co_await eng::WaitSeconds{delay};
  if (RefusedAsUnloadable(*t)) co_return;
  if (fadeOutFirst) {
    FadeOut();
    co_await eng::WaitSeconds{kFadeSeconds};
  }
  PrepareSceneChange();
  co_await LoadAsync(t, kLoadingScene);
  if (t->loaded) {
    FadeIn();
    // A loadingTime of 2 keeps the loading screen for 3 seconds before the fade-out starts.
    co_await eng::WaitSeconds{loadingTime + kLoadingScreenExtra};
    FadeOut();
    co_await eng::WaitSeconds{kFadeSeconds};
  } else {
    WarnNoLoadingScene(scene);
  }
  eng::Log::Info(scene);
  co_await LoadAsync(t, scene);
  if (!t->loaded) {
    co_await GoOnToCompleteScene(t);
  } else {
    if (fadeInEnd) FadeIn();
    UnloadUnused();
  }
  co_await Finish();
}

// First half of both bundle procedures with a loading screen. The old scene is cleared before the
// fetch, so a caller that finds no source must go on to another scene, not refuse.
eng::Routine MgrLevel::ShowLoadingAndFetch(TransitionPtr t, float delay) {
  co_await eng::WaitSeconds{delay};
  FadeOut();
  co_await eng::WaitSeconds{kFadeSeconds};
  PrepareSceneChange();
  co_await LoadAsync(t, kLoadingScene);
  if (!t->loaded) WarnNoLoadingScene(t->scene);
  FadeIn();
  co_await FetchSceneBundle(t);
}

eng::Routine MgrLevel::LoadingStreamLoad(std::string scene, float delay, float loadingTime) {
  auto t = NewTransition(scene, true);
  co_await ShowLoadingAndFetch(t, delay);
  if (!ChooseSource(*t)) {
    co_await GoOnToCompleteScene(t);
    co_await Finish();
    co_return;
  }
  co_await eng::WaitSeconds{loadingTime};
  FadeOut();
  // The load is requested as soon as the fade-out starts, without waiting for full cover.
  co_await LoadAsync(t, scene);
  if (!t->loaded) {
    co_await GoOnToCompleteScene(t);
  } else {
    FadeIn();
    UnloadSceneBundle(*t);
  }
  co_await Finish();
}

// Loads the target behind the loading screen and holds back its activation until the overlay has
// had time to cover the change.
eng::Routine MgrLevel::LoadingCacheLoad(std::string scene, float delay, float loadingTime, bool finalFadeIn) {
  auto t = NewTransition(scene, true);
  co_await ShowLoadingAndFetch(t, delay);
  if (!ChooseSource(*t)) {
    co_await GoOnToCompleteScene(t);
    co_await Finish();
    co_return;
  }
  auto load = Scenes().LoadSceneAsync(scene);
  // Has to be set before the first wait, or the scene could appear while the loading screen is
  // still meant to show. The loop below also stops on isDone, so a load that ends early does not
  // hang it.
  load->allowSceneActivation = false;
  while (!load->isDone() && load->progress() < kHeldLoadProgress) co_await eng::NextFrame{};
  co_await eng::WaitSeconds{loadingTime};
  FadeOut();
  co_await eng::WaitSeconds{kFadeSeconds};
  load->allowSceneActivation = true;
  co_await load;
  co_await eng::WaitSeconds{kFadeSeconds};
  // The result is read before the operation is released, and the release comes before any fallback
  // load begins.
  t->loaded = !load->failed;
  load.reset();
  if (!t->loaded) {
    co_await GoOnToCompleteScene(t);
  } else {
    // Without the final fade-in a successful load leaves the overlay covering, and Finish does not
    // wait for it.
    if (finalFadeIn) FadeIn();
    UnloadSceneBundle(*t);
  }
  co_await Finish();
}

}  // namespace ft
