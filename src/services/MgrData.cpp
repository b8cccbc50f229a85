/*
 * Wraps the engine's preference store in typed getters and setters and prepares the cache folder
 * strings when the component wakes. The accessors are static and keep no copy, so every call goes
 * to the store and needs no instance. Flags are judged by whether their key exists, numbers and
 * texts by their value with a default.
 */
#include "src/services/MgrData.h"

#include "engine/core/Application.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"

namespace ft {

FT_REGISTER_COMPONENT(MgrData)

void MgrData::Describe(eng::TypeBuilder<MgrData>& t) {
  t.field("SceneName", &MgrData::SceneName)
      .field("SelectCarType", &MgrData::SelectCarType)
      .field("SelecrScene", &MgrData::SelecrScene)
      .field("IsSelectCar", &MgrData::IsSelectCar)
      .field("isCachaAD", &MgrData::isCachaAD)
      .field("LocalCachaUrl", &MgrData::LocalCachaUrl)
      .field("LocalDownloadUrl", &MgrData::LocalDownloadUrl);
}

void MgrData::Awake() {
  LocalCachaUrl = eng::Application::persistentDataPath() + "/";
  LocalDownloadUrl = "file://" + LocalCachaUrl;
}

namespace {
eng::Prefs& Store() { return eng::Engine::Get().prefs(); }
}  // namespace

// Only the key's presence is tested, so the stored text "false" still makes this return true.
bool MgrData::HasRunBefore() { return Store().HasKey(kFirstRun); }
void MgrData::MarkRunBefore() { Store().SetString(kFirstRun, "false"); }

bool MgrData::HasPrivacyConsent() { return Store().HasKey(kPrivacyView); }
void MgrData::SetPrivacyConsent() { Store().SetString(kPrivacyView, "true"); }

int MgrData::CenterRateInterval() { return Store().GetInt(kCenterRateInterval, 0); }
void MgrData::SetCenterRateInterval(int value) { Store().SetInt(kCenterRateInterval, value); }

// An unwritten count reads as 1, so a value n stands for n - 1 counted taps. AppleRateView reads
// the same key with the same default; the two must stay equal.
int MgrData::AppleNum() { return Store().GetInt(kAppleNum, 1); }
void MgrData::SetAppleNum(int value) { Store().SetInt(kAppleNum, value); }
int MgrData::GoogleNum() { return Store().GetInt(kGoogleNum, 1); }
void MgrData::SetGoogleNum(int value) { Store().SetInt(kGoogleNum, value); }

std::string MgrData::ADMissingTexturePathCollection() { return Store().GetString(kADMissingTexturePathCollection, ""); }
// Replaces the whole list; a caller that adds one name must read the old text and write back both.
void MgrData::SetADMissingTexturePathCollection(const std::string& value) {
  Store().SetString(kADMissingTexturePathCollection, value);
}
std::string MgrData::AIADMissingTexturePathCollection() {
  return Store().GetString(kAIADMissingTexturePathCollection, "");
}
void MgrData::SetAIADMissingTexturePathCollection(const std::string& value) {
  Store().SetString(kAIADMissingTexturePathCollection, value);
}

}  // namespace ft
