#pragma once
// The application root: created on first use from the resource "App", kept across
// scenes, owner of exactly one instance of each service. Everyone reaches a
// service through the class-wide accessors below, never by searching the scene.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace eng {
class Engine;
}

namespace ft {

class MgrTool;
class MgrData;
class MgrLanguage;
class MgrResource;
class MgrBundle;
class MgrAudio;
class MgrPrefab;
class MgrLevel;
class MgrScene;

/// Who asks for a service: a component (named by its type) or a piece of code named by hand.
struct ServiceUser {
  ServiceUser(const eng::Component& component);
  ServiceUser(const char* name) : name(name) {}
  std::string_view name;
};

enum class StoreChannel {
  GoogleFree = 0,
  GooglePaid = 1,
  AmazonFree = 2,
  AmazonPaid = 3,
  HuaWeiFree = 4,
  HuaWeiPaid = 5,
  ApplePay = 6
};
enum class AssetSource { Resource = 0, Bundle = 1 };
enum class BuildModel { Release = 0, Debug = 1 };

class App : public eng::Component {
  FT_COMPONENT(App, eng::Component)
  // Build-wide configuration, set on the "App" template.
  eng::TemplatePtr _FingerGesture;
  eng::TemplatePtr _DebugConsole;
  StoreChannel _ExportType = StoreChannel::GoogleFree;
  AssetSource _AssetType = AssetSource::Resource;
  BuildModel _ExportModel = BuildModel::Release;
  int _AppID = 0;
  bool _UseKidLock = true;
  std::string _RateUrlApplePay, _RateUrlGoogleFree, _RateUrlAmazonFree, _RateUrlHuaWeiFree, _RateUrlGooglePaid,
      _RateUrlAmazonPaid, _RateUrlHuaWeiPaid;
  // Where the privacy policy lives online and where families write to.
  std::string _PrivacyUrl, _ContactMail;

  static App* Instance();
  static MgrTool* GetTool();
  static MgrData* GetData();
  static MgrLanguage* GetLanguage();
  static MgrResource* GetResource();
  static MgrBundle* GetBundle();
  static MgrAudio* GetAudio();
  static MgrPrefab* GetPrefab();
  static MgrLevel* GetLevel();

  // The same services for a user that goes on without them: null when the root is missing
  // or broken, after one content error per user and service saying why, for example
  // "HomeIronClick: no MgrLevel (the application root is missing or broken); staying in this scene".
  static MgrTool* GetTool(ServiceUser user);
  static MgrData* GetData(ServiceUser user);
  static MgrLanguage* GetLanguage(ServiceUser user);
  static MgrResource* GetResource(ServiceUser user);
  static MgrBundle* GetBundle(ServiceUser user);
  static MgrAudio* GetAudio(ServiceUser user);
  static MgrPrefab* GetPrefab(ServiceUser user);
  static MgrLevel* GetLevel(ServiceUser user);

  /// Registers the current scene's controller; an empty one is refused with "MgrScene Error!".
  static void SetScene(MgrScene* controller);
  /// The current scene's controller, or a fresh empty one named "MgrScene".
  static MgrScene* GetScene();
  /// True when this launch is the first one on the device.
  static bool FirstRun();

  /// The component T on the root's object or a descendant, or a new child named after T of `host`.
  template <class T>
  static T* FindOrAddManager(eng::Object& host);

  /// The live root, or null before the first accessor call (no root is made).
  static App* Peek();

  void Awake() override;

  static void Describe(eng::TypeBuilder<App>& t);

 private:
  void StartUp();
  static eng::Object* AddManagerObject(const std::string& typeName, eng::Object& host);
};

template <class T>
T* App::FindOrAddManager(eng::Object& host) {
  if (App* root = Peek())
    if (T* found = root->gameObject()->GetComponentInChildren<T>(true)) return found;
  if (T* found = host.GetComponentInChildren<T>(true)) return found;
  return AddManagerObject(T::StaticType().name, host)->template AddComponent<T>();
}

/// Starts what remembers, per engine, that the root could not be made and who has said which
/// service is missing, so each is said once (the game's start-up calls it).
void StartMissingRootNotes(eng::Engine& engine);

/// Base of per-scene controllers; registers itself with the root when created.
class MgrScene : public eng::Component {
  FT_COMPONENT(MgrScene, eng::Component)
  void Awake() override;
};

}  // namespace ft

FT_ENUM(ft::StoreChannel, {"GoogleFree", 0}, {"GooglePaid", 1}, {"AmazonFree", 2}, {"AmazonPaid", 3}, {"HuaWeiFree", 4},
        {"HuaWeiPaid", 5}, {"ApplePay", 6})
FT_ENUM(ft::AssetSource, {"Resource", 0}, {"Bundle", 1})
FT_ENUM(ft::BuildModel, {"Release", 0}, {"Debug", 1})
