/*
 * Turns calls that carry only text into calls on the audio service. The IfVisible forms ask
 * visible() first and return without a sound when it says no. Without an audio service the
 * operations do nothing.
 */
#include "src/services/AE_Audio.h"

#include <sstream>
#include <vector>

#include "engine/core/Describe.h"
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

void AE_Audio::Awake() { renderer_ = eng::Ref<eng::SpriteRenderer>(GetComponent<eng::SpriteRenderer>()); }

// An object with no sprite renderer counts as not visible, so its IfVisible sounds stay silent.
bool AE_Audio::visible() {
  // A renderer added after this component is found on first use.
  if (!renderer_) renderer_ = eng::Ref<eng::SpriteRenderer>(GetComponent<eng::SpriteRenderer>());
  return renderer_ && renderer_->isVisible();
}

void AE_Audio::PlayKeyed(const std::string& name) {
  if (MgrAudio* audio = App::GetAudio()) audio->PlayAudio(name, false);
}

void AE_Audio::PlayKeyedLoop(const std::string& name) {
  if (MgrAudio* audio = App::GetAudio()) audio->PlayAudio(name, true, 1.f, 1.f);
}

void AE_Audio::PlayOneShot(const std::string& name) {
  if (MgrAudio* audio = App::GetAudio()) audio->PlayMultAudio(name);
}

void AE_Audio::PlayKeyedIfVisible(const std::string& name) {
  if (visible()) PlayKeyed(name);
}

void AE_Audio::PlayOneShotIfVisible(const std::string& name) {
  if (visible()) PlayOneShot(name);
}

// Empty parts are dropped, so doubled spaces add no choices. A repeated name does count again: "a
// a b" gives a two chances in three.
void AE_Audio::PlayRandomIfVisible(const std::string& names) {
  if (!visible()) return;
  std::vector<std::string> parts;
  std::istringstream in(names);
  for (std::string part; std::getline(in, part, ' ');)
    if (!part.empty()) parts.push_back(part);
  // Text that is empty or only spaces leaves nothing to choose from.
  if (parts.empty()) return;
  if (MgrAudio* audio = App::GetAudio()) audio->PlayRandomAudio(parts, false);
}

// Does not ask for visibility, so a loop can still be stopped after its object has left the view.
void AE_Audio::StopKeyed(const std::string& name) {
  if (MgrAudio* audio = App::GetAudio()) audio->StopAudio(name);
}

}  // namespace ft
