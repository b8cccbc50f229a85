#pragma once
// The audio server of the engine: owns the device and moves every voice on at the
// start of each frame by the frame's real duration (sound plays in real time, also
// while the game's time scale is 0; the game matches pitch to the time scale itself).
//
//   engine.Service<eng::AudioSystem>();   // hooks it into the frame
//   eng::AudioSystem::Get()               // the running engine's, created on first use
//
// A headless engine (and every test) gets the silent device; otherwise the default
// sound device is opened, falling back to silence with one warning.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace eng {

class AudioSource;

class AudioSystem : public Service {
 public:
  AudioSystem();
  /// Uses `device` instead of choosing one.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;

  /// The running engine's audio service, or (no engine) one for the whole process.
  static AudioSystem& Get();

  AudioDevice& device() { return *device_; }
  /// Replaces the device; voices of live sources are recreated on their next use, stopped.
  void SetDevice(std::unique_ptr<AudioDevice> device);

  /// Pushes every source's fields to its voice, then advances the voices by dt seconds.
  void Advance(float dt);

  // Service
  int order() const override { return -50; }
  void FrameBegin(float realDt) override { Advance(realDt); }
  void FocusChanged(bool focused) override;

  /// Every voice silent (the window is in the background); sources keep their own mute.
  bool muted() const { return muted_; }

  /// Sources alive now (for tools and tests).
  const std::vector<AudioSource*>& sources() const { return sources_; }
  /// A source joins with its first voice and leaves when it lets it go; the service
  /// then syncs it every frame.
  void Add(AudioSource* s);
  void Remove(AudioSource* s);

 private:
  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioSource*> sources_;
  bool muted_ = false;
};

}  // namespace eng
