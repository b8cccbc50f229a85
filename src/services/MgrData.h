#pragma once
// The state the screens hand to each other during a run, the local promotion-cache
// folders, and typed access to every preference key of the game.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/services/Selection.h"

namespace ft {

/// Which missing-texture collection: the panel's pictures or the icon strip's.
enum class AdTextureKind { AD = 0, AIAD = 1 };

class MgrData : public eng::Component {
  FT_COMPONENT(MgrData, eng::Component)
 public:
  // Selection state: memory only, back to these defaults on every start.
  std::string SceneName = "title";  // what a loading screen opened on its own goes on to
  TruckColor SelectCarType = TruckColor::BlueCar;
  SceneNumber SelecrScene = SceneNumber::Scene1;
  bool IsSelectCar = false;

  bool isCachaAD = false;
  /// Persistent data folder + "/".
  std::string LocalCachaUrl;
  /// The same folder for the web loader: "file://" + LocalCachaUrl.
  std::string LocalDownloadUrl;

  void Awake() override;

  char16_t listSeparator() const { return separator_; }

  // ---- preference keys ----
  static constexpr const char* kFirstRun = "FirstRun";
  static constexpr const char* kPrivacyView = "PrivacyView";
  static constexpr const char* kCenterRateInterval = "CenterRateInterval";
  static constexpr const char* kAppleNum = "AppleNum";
  static constexpr const char* kGoogleNum = "GoogleNum";
  static constexpr const char* kADMissingTexturePathCollection = "ADMissingTexturePathCollection";
  static constexpr const char* kAIADMissingTexturePathCollection = "AIADMissingTexturePathCollection";

  /// "FirstRun" is present once the app has started before; it holds "false".
  static bool HasRunBefore();
  static void MarkRunBefore();

  /// "PrivacyView" is present once the privacy notice was accepted; it holds "true".
  static bool HasPrivacyConsent();
  static void SetPrivacyConsent();

  /// Counts towards the centre rating prompt; 0 when never written.
  static int CenterRateInterval();
  static void SetCenterRateInterval(int value);

  /// Taps on the rating character per store; 1 when never written.
  static int AppleNum();
  static void SetAppleNum(int value);
  static int GoogleNum();
  static void SetGoogleNum(int value);

  /// Texture names that failed to download, each followed by '|'; "" when never written.
  static std::string ADMissingTexturePathCollection();
  static void SetADMissingTexturePathCollection(const std::string& value);
  static std::string AIADMissingTexturePathCollection();
  static void SetAIADMissingTexturePathCollection(const std::string& value);

  static void Describe(eng::TypeBuilder<MgrData>& t);

  // ---- promotion catalogues and their cache (src/promotion/MgrDataAd.cpp) ----
  /// Root of "AdConfig.json" for the channel family; "" for a channel outside the families.
  std::string GetAdServerRoot();
  /// Root of "AdTopConfig.json".
  std::string GetAdTopServerRoot();
  /// Starts the panel cache routine when isCachaAD is set.
  void RefreshAdCache();
  /// Starts the icon-strip cache routine when isCachaAD is set.
  void RefreshAdTopCache();
  /// Both of the above: at start-up on the channels that promote, after the privacy step on HuaWeiFree.
  void StartAdCaches();
  void AddMissingTexture(AdTextureKind kind, const std::string& name);
  void RemoveMissingTexture(AdTextureKind kind, const std::string& name);
  std::vector<std::string> ListMissingTextures(AdTextureKind kind);

 private:
  eng::Routine LoadAdTextureComplete();
  eng::Routine LoadAiAdTextureComplete();
  eng::Routine DownloadTexture(AdTextureKind kind, std::string prefix, std::string folder, std::string name);
  std::string MissingText(AdTextureKind kind) const;
  void StoreMissingText(AdTextureKind kind, const std::string& text);

  char16_t separator_ = u'|';
};

}  // namespace ft
