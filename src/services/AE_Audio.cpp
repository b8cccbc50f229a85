#include "src/services/AE_Audio.h"

#include <sstream>
#include <vector>

#include "src/core/App.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(AE_Audio)

void AE_Audio::Describe(eng::TypeBuilder<AE_Audio>& t) {
  t.method("PlayKeyed", &AE_Audio::PlayKeyed)
      .method("PlayKeyedLoop", &AE_Audio::PlayKeyedLoop)
      .method("PlayOneShot", &AE_Audio::PlayOneShot)
      .method("PlayKeyedIfVisible", &AE_Audio::PlayKeyedIfVisible)
      .method("PlayOneShotIfVisible", &AE_Audio::PlayOneShotIfVisible)
      .method("PlayRandomIfVisible", &AE_Audio::PlayRandomIfVisible)
      .method("StopKeyed", &AE_Audio::StopKeyed);
}

void AE_Audio::PlayKeyed(const std::string& name) { App::GetAudio()->PlayAudio(name, false); }

void AE_Audio::PlayKeyedLoop(const std::string& name) { App::GetAudio()->PlayAudio(name, true, 1.f, 1.f); }

void AE_Audio::PlayOneShot(const std::string& name) { App::GetAudio()->PlayMultAudio(name); }

void AE_Audio::PlayKeyedIfVisible(const std::string& name) {
  if (visible_) PlayKeyed(name);
}

void AE_Audio::PlayOneShotIfVisible(const std::string& name) {
  if (visible_) PlayOneShot(name);
}

void AE_Audio::PlayRandomIfVisible(const std::string& names) {
  if (!visible_) return;
  std::vector<std::string> parts;
  std::istringstream in(names);
  for (std::string part; std::getline(in, part, ' ');)
    if (!part.empty()) parts.push_back(part);
  if (parts.empty()) return;
  auto* audio = App::GetAudio();
  // The service's own random pick, as a one-shot.
  audio->PlayRandomAudio(parts, false);
}

void AE_Audio::StopKeyed(const std::string& name) { App::GetAudio()->StopAudio(name); }

}  // namespace ft
