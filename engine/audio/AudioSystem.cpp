/*
 * Owns the device and a list of raw pointers to the sources that have joined it. Advance pushes
 * the sources' fields before moving the voices, so a step uses the current pitch and loop. Sources
 * remove themselves, and the destructor cuts the links of those still listed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace eng {

namespace {
std::unique_ptr<AudioDevice> ChooseDevice() {
  RegisterAudioLoaders();
  // Having no engine counts as headless.
  bool headless = !Engine::Exists() || Engine::Get().config().headless;
  return headless ? AudioDevice::Silent() : AudioDevice::OpenDefault();
}
}  // namespace

AudioSystem::AudioSystem() : device_(ChooseDevice()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : AudioDevice::Silent()) {
  RegisterAudioLoaders();
}

AudioSystem::~AudioSystem() {
  // ForgetSystem only clears the source's own links; it does not call Remove, which would change
  // sources_ during this loop.
  for (AudioSource* s : sources_) s->ForgetSystem();
}

AudioSystem& AudioSystem::Get() {
  if (Engine::Exists()) return Engine::Get().Service<AudioSystem>();
  static AudioSystem process(AudioDevice::Silent());
  return process;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  // Ids belong to the old device, and a new one counts from 1 again, so a kept id could name
  // another source's voice.
  for (AudioSource* s : sources_) s->ForgetVoice();
  device_ = device ? std::move(device) : AudioDevice::Silent();
}

void AudioSystem::Advance(float dt) {
  for (AudioSource* s : sources_) s->Sync();
  device_->Advance(dt);
}

void AudioSystem::FocusChanged(bool focused) {
  muted_ = !focused;
  // At once: a program in the background may run no frames until it is back.
  for (AudioSource* s : sources_) s->Sync();
}

void AudioSystem::Add(AudioSource* s) { sources_.push_back(s); }

void AudioSystem::Remove(AudioSource* s) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

}  // namespace eng
