/*
 * Keeps the application root, its managers and the current scene controller in one shared
 * RootState, reached through App's static getters. The first getter call makes the root from the
 * "App" template; its Awake runs StartUp, which fills in the managers and applies the build
 * settings. The getters that take a ServiceUser also report a missing manager, naming who asked
 * and what happens instead. Scene controllers take a separate path: they hand themselves to
 * SetScene when they wake.
 */
#include "src/core/App.h"

#include <set>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "src/core/MgrBundle.h"
#include "src/core/MgrLevel.h"
#include "src/core/MgrPrefab.h"
#include "src/core/MgrResource.h"
#include "src/core/MgrTool.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrData.h"
#include "src/services/MgrLanguage.h"

namespace ft {

FT_REGISTER_COMPONENT(App)
FT_REGISTER_COMPONENT(MgrScene)

namespace {
// Class-wide state; the references are weak, so a destroyed root or scene controller reads as empty.
struct RootState {
  eng::Ref<App> root;
  eng::Ref<MgrTool> tool;
  eng::Ref<MgrData> data;
  eng::Ref<MgrLanguage> language;
  eng::Ref<MgrResource> resource;
  eng::Ref<MgrBundle> bundle;
  eng::Ref<MgrAudio> audio;
  eng::Ref<MgrPrefab> prefab;
  eng::Ref<MgrLevel> level;
  eng::Ref<MgrScene> scene;
  // Belongs to the process and not to a root object: it keeps its value after the root is
  // destroyed, until another StartUp sets it.
  bool firstRun = false;
};
// A function-local static is built on first use, so the state is ready even for a caller that runs
// before this file's globals would be initialised.
RootState& S() {
  static RootState s;
  return s;
}

// What has been said about a missing root: that it could not be made (tried once, so its
// template's error is reported once) and which user has said which service is missing.
// Owned by the engine, so every run (and every test) starts afresh; a program that did not
// start it says everything every time.
struct MissingRootNotes : eng::Service {
  // Set by Instance when the template is missing or can't be instantiated. From then on Instance
  // returns null at once instead of trying again.
  bool rootFailed = false;
  // Pairs of user and service. A user that asks for MgrAudio twice is reported once; if it then
  // asks for MgrLevel, that is a new pair and a second message.
  std::set<std::pair<std::string, std::string>> said;
};
MissingRootNotes* Notes() { return eng::Engine::Get().FindService<MissingRootNotes>(); }

// Passes a live service through untouched. For null it logs and still returns null, so callers
// have to handle null themselves; the text in instead only tells the reader of the log what they
// do without it.
template <class T>
T* Checked(T* service, ServiceUser user, const char* serviceName, const char* instead) {
  if (service) return service;
  MissingRootNotes* notes = Notes();
  // The null test comes first so that a program without the notes logs each time. Otherwise
  // emplace records the pair and tells in one step whether it is new.
  if (!notes || notes->said.emplace(std::string(user.name), serviceName).second)
    eng::Log::ContentError(std::string(user.name) + ": no " + serviceName +
                           " (the application root is missing or broken); " + instead);
  return nullptr;
}
}  // namespace

// The name is that of the component's type, so two components of one type share a single message
// per service.
ServiceUser::ServiceUser(const eng::Component& component) : name(component.typeInfo().name) {}

// Ties the field names used in content to the members. The strings must match the content,
// whatever the members are called. StartUp reads _FingerGesture, _DebugConsole and _ExportModel.
void App::Describe(eng::TypeBuilder<App>& t) {
  t.field("_FingerGesture", &App::_FingerGesture);
  t.field("_DebugConsole", &App::_DebugConsole);
  t.field("_ExportType", &App::_ExportType);
  t.field("_AssetType", &App::_AssetType);
  t.field("_ExportModel", &App::_ExportModel);
  t.field("_AppID", &App::_AppID);
  t.field("_UseKidLock", &App::_UseKidLock);
  t.field("_RateUrlApplePay", &App::_RateUrlApplePay);
  t.field("_RateUrlGoogleFree", &App::_RateUrlGoogleFree);
  t.field("_RateUrlAmazonFree", &App::_RateUrlAmazonFree);
  t.field("_RateUrlHuaWeiFree", &App::_RateUrlHuaWeiFree);
  t.field("_RateUrlGooglePaid", &App::_RateUrlGooglePaid);
  t.field("_RateUrlAmazonPaid", &App::_RateUrlAmazonPaid);
  t.field("_RateUrlHuaWeiPaid", &App::_RateUrlHuaWeiPaid);
  t.field("_PrivacyUrl", &App::_PrivacyUrl);
  t.field("_ContactMail", &App::_ContactMail);
}

// Looks without making: returns null when no root is alive, where Instance would create one.
App* App::Peek() { return S().root.get(); }

App* App::Instance() {
  if (App* live = S().root.get()) return live;
  MissingRootNotes* notes = Notes();
  if (notes && notes->rootFailed) return nullptr;
  auto tpl = eng::Engine::Get().resources().Load<eng::Template>("App");
  if (!tpl) {
    eng::Log::Error("the resource \"App\" is missing: the application root cannot be made");
    if (notes) notes->rootFailed = true;
    return nullptr;
  }
  eng::Object* obj = eng::Instantiate(*tpl);
  if (!obj) {
    if (notes) notes->rootFailed = true;
    return nullptr;
  }
  obj->setName("App");
  App* app = obj->GetComponent<App>();
  // If Awake has already run StartUp, the root is set and this changes nothing; otherwise the new
  // component is recorded here.
  if (!S().root) S().root = eng::Ref<App>(app);
  return S().root.get();
}

// Instance comes first because it may create the root and so fill the reference read after it. The
// result is null when there is no root, or when that manager was absent or has been destroyed.
MgrTool* App::GetTool() { return Instance() ? S().tool.get() : nullptr; }
MgrData* App::GetData() { return Instance() ? S().data.get() : nullptr; }
MgrLanguage* App::GetLanguage() { return Instance() ? S().language.get() : nullptr; }
MgrResource* App::GetResource() { return Instance() ? S().resource.get() : nullptr; }
MgrBundle* App::GetBundle() { return Instance() ? S().bundle.get() : nullptr; }
MgrAudio* App::GetAudio() { return Instance() ? S().audio.get() : nullptr; }
MgrPrefab* App::GetPrefab() { return Instance() ? S().prefab.get() : nullptr; }
MgrLevel* App::GetLevel() { return Instance() ? S().level.get() : nullptr; }
// For a user named "Home" the log reads: Home: no MgrTool (the application root is missing or
// broken); no pops or timed steps.
MgrTool* App::GetTool(ServiceUser u) { return Checked(GetTool(), u, "MgrTool", "no pops or timed steps"); }
MgrData* App::GetData(ServiceUser u) { return Checked(GetData(), u, "MgrData", "the choices are not kept"); }
MgrLanguage* App::GetLanguage(ServiceUser u) { return Checked(GetLanguage(), u, "MgrLanguage", "showing English"); }
MgrResource* App::GetResource(ServiceUser u) {
  return Checked(GetResource(), u, "MgrResource", "its templates are not loaded");
}
MgrBundle* App::GetBundle(ServiceUser u) { return Checked(GetBundle(), u, "MgrBundle", "its bundles are not loaded"); }
MgrAudio* App::GetAudio(ServiceUser u) { return Checked(GetAudio(), u, "MgrAudio", "no sounds"); }
MgrPrefab* App::GetPrefab(ServiceUser u) { return Checked(GetPrefab(), u, "MgrPrefab", "its views do not open"); }
MgrLevel* App::GetLevel(ServiceUser u) { return Checked(GetLevel(), u, "MgrLevel", "staying in this scene"); }
// Doesn't create the root, so it reads false until StartUp has run.
bool App::FirstRun() { return S().firstRun; }

void App::SetScene(MgrScene* controller) {
  if (!controller) {
    eng::Log::Error("MgrScene Error!");
    return;
  }
  // Makes sure a root exists as soon as a scene has a controller. The result is ignored: the
  // controller is kept even if the root can't be made.
  Instance();
  S().scene = eng::Ref<MgrScene>(controller);
}

MgrScene* App::GetScene() {
  if (MgrScene* live = S().scene.get()) return live;
  // The new controller registers itself while it is created.
  return eng::Object::Create("MgrScene")->AddComponent<MgrScene>();
}

// The child carries the type's name, the same naming by which StartUp looks up MgrData and
// MgrLanguage.
eng::Object* App::AddManagerObject(const std::string& typeName, eng::Object& host) {
  return eng::Object::Create(typeName, &host);
}

// The service type is local to this file, so other code starts it through this function.
void StartMissingRootNotes(eng::Engine& engine) { engine.StartService<MissingRootNotes>(); }

void App::Awake() { StartUp(); }

void App::StartUp() {
  RootState& s = S();
  // 1. A second root (one placed in a scene by hand) would take over the services and the
  // first-run record of the live one mid-run: it leaves them alone and goes.
  if (s.root && s.root.get() != this) {
    eng::Log::Error("a second App (\"" + gameObject()->name() +
                    "\") is refused: the application root exists already; it is destroyed");
    // Deactivated before the destruction is requested, so the refused root is already inactive
    // whenever that takes effect.
    gameObject()->SetActive(false);
    eng::Object::Destroy(gameObject());
    return;
  }
  s.root = eng::Ref<App>(this);
  // 2.
  gameObject()->DontDestroyOnLoad();
  // 3. Services in this order; each added one initialises as it is added.
  eng::Object& host = *gameObject();
  // MgrData and MgrLanguage are only looked up, never added. If the template lacks the child or
  // its component, the reference stays empty and the getters return null.
  eng::Object* dataChild = host.FindChild("MgrData");
  s.data = eng::Ref<MgrData>(dataChild ? dataChild->GetComponent<MgrData>() : nullptr);
  eng::Object* languageChild = host.FindChild("MgrLanguage");
  s.language = eng::Ref<MgrLanguage>(languageChild ? languageChild->GetComponent<MgrLanguage>() : nullptr);
  // The root was recorded above, so a manager that calls App::Instance while it initialises gets
  // this root and not a second one. Managers further down are still empty at that point: MgrTool
  // can't reach MgrLevel yet.
  s.tool = eng::Ref<MgrTool>(FindOrAddManager<MgrTool>(host));
  s.resource = eng::Ref<MgrResource>(FindOrAddManager<MgrResource>(host));
  s.bundle = eng::Ref<MgrBundle>(FindOrAddManager<MgrBundle>(host));
  s.audio = eng::Ref<MgrAudio>(FindOrAddManager<MgrAudio>(host));
  s.prefab = eng::Ref<MgrPrefab>(FindOrAddManager<MgrPrefab>(host));
  s.level = eng::Ref<MgrLevel>(FindOrAddManager<MgrLevel>(host));
  // 4.
  auto platform = eng::Application::platform();
  // Other platforms keep the frame rate they have.
  if (platform == eng::RuntimePlatform::Android || platform == eng::RuntimePlatform::IPhonePlayer)
    eng::Application::setTargetFrameRate(60);
  // 5.
  auto& prefs = eng::Engine::Get().prefs();
  // The key's presence decides, not its value. The first start finds no key, sets firstRun and
  // writes it; a later start finds it and reads false, and so does a root made anew in the same
  // run.
  if (!prefs.HasKey("FirstRun")) {
    s.firstRun = true;
    prefs.SetString("FirstRun", "false");
  } else {
    s.firstRun = false;
  }
  // 6.
  // The gestures serve every scene, like the root that made them.
  if (_FingerGesture)
    if (eng::Object* gestures = eng::Instantiate(*_FingerGesture)) gestures->DontDestroyOnLoad();
  // A model other than Debug or Release leaves the language source and the log switch as they are.
  if (_ExportModel == BuildModel::Debug) {
    if (s.language) s.language->type = LanguageSource::Player;
    if (_DebugConsole)
      if (eng::Object* console = eng::Instantiate(*_DebugConsole)) console->DontDestroyOnLoad();
    eng::Log::Info("<color=#DC00FFFF>Test Model !</color>");
    eng::Log::SetEnabled(true);
  } else if (_ExportModel == BuildModel::Release) {
    if (s.language) s.language->type = LanguageSource::System;
    eng::Log::Info("<color=#DC00FFFF>Release Model !</color>");
    // Switched off after the message above, so that it can still be logged. AutoPlayer prints its
    // lines to standard output as well for this reason.
    eng::Log::SetEnabled(false);
  }
  // 7.
  eng::Log::Info(eng::Format("<color=#ff0000>{0}</color>", "RELEASE"));
}

// The controller that wakes last replaces the one before it. GetScene relies on this call: without
// it, each call would create another controller.
void MgrScene::Awake() { App::SetScene(this); }

}  // namespace ft
