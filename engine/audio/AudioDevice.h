#pragma once
// Voices: a clip being played with loop, volume (0..1), pitch and mute.
// The device keeps every voice's position itself, advanced by the engine clock, so
// playing state and time are the same, deterministic, with or without sound hardware.
// The hardware (OpenAL Soft) only makes the sound; when it is missing or lost, the
// device goes on silently after one warning.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace eng {

using VoiceId = std::uint32_t;  // 0 is no voice

struct VoiceParams {
  bool loop = false;
  float volume = 1;  // clamped to 0..1
  float pitch = 1;   // playback speed; 0 or below holds the position
  bool mute = false;
};

enum class VoiceState { Stopped, Playing, Paused };

/// What sounds; the device tells it every change. Implementations: OpenAL, none.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string name() const = 0;
  /// Starts `clip` at `offset` seconds.
  virtual void Start(VoiceId v, const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceParams& p) = 0;
  virtual void Pause(VoiceId v) = 0;
  virtual void Resume(VoiceId v) = 0;
  virtual void Stop(VoiceId v) = 0;
  virtual void Seek(VoiceId v, double offset) = 0;
  virtual void SetParams(VoiceId v, const VoiceParams& p) = 0;
  /// False once the hardware is gone (unplugged, server died).
  virtual bool Connected() = 0;
  /// Once per frame: release what no voice uses any more.
  virtual void Collect() {}
};

class AudioDevice {
 public:
  /// Without a backend the device is silent.
  explicit AudioDevice(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// The system's default sound device through OpenAL Soft, or a silent device after
  /// one warning when there is none.
  static std::unique_ptr<AudioDevice> OpenDefault();
  static std::unique_ptr<AudioDevice> Silent() { return std::make_unique<AudioDevice>(); }

  bool silent() const { return backend_ == nullptr; }
  /// "silent" or the hardware device's name.
  std::string name() const;

  VoiceId CreateVoice();
  void DestroyVoice(VoiceId v);
  bool Exists(VoiceId v) const { return voices_.count(v) != 0; }

  /// A different clip stops the voice.
  void SetClip(VoiceId v, std::shared_ptr<const AudioClip> clip);
  void SetParams(VoiceId v, const VoiceParams& p);
  const VoiceParams* Params(VoiceId v) const;

  /// From the start, or on from the paused position. Without a clip (or with an empty one) nothing plays.
  void Play(VoiceId v);
  /// Holds the position; only a playing voice pauses.
  void Pause(VoiceId v);
  /// Continues a paused voice.
  void UnPause(VoiceId v);
  /// Back to the start, silent.
  void Stop(VoiceId v);

  VoiceState State(VoiceId v) const;
  bool IsPlaying(VoiceId v) const { return State(v) == VoiceState::Playing; }
  /// Position in the clip, seconds.
  double Time(VoiceId v) const;
  /// Seeks (clamped to the clip); keeps playing or paused state.
  void SetTime(VoiceId v, double seconds);

  /// Moves every playing voice on by dt × its pitch; a non-looping voice stops when it
  /// reaches its clip's end, a looping one wraps. Call once per frame.
  void Advance(float dt);

  std::size_t voiceCount() const { return voices_.size(); }
  std::size_t playingCount() const;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    VoiceState state = VoiceState::Stopped;
    double position = 0;
  };
  Voice* Find(VoiceId v);
  const Voice* Find(VoiceId v) const;
  void CheckConnection();
  void LoseBackend(const std::string& why);

  std::unique_ptr<AudioBackend> backend_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace eng
