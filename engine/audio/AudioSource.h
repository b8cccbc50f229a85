#pragma once
// Plays a clip on its object. Fields may be changed at any time; they reach the voice
// at once when the source is asked something, and otherwise at the next frame.
// A source that is disabled, deactivated or destroyed stops its voice.
// Play and Stop write "audio.play NAME" / "audio.stop NAME" to the trace.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
  FT_COMPONENT(AudioSource, Component)
 public:
  AudioClipPtr clip;
  bool loop = false;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed; 0 holds
  bool mute = false;
  bool playOnAwake = false;  // play whenever the source becomes enabled

  ~AudioSource() override;

  /// From the start (a paused source continues instead). Refused on a disabled source.
  void Play();
  void Pause();
  void UnPause();
  /// Back to the start, silent.
  void Stop();

  bool isPlaying() const;
  bool isPaused() const;
  /// Position in the clip, seconds.
  float time() const;
  void setTime(float seconds);
  /// The device voice it plays on, 0 before the first play (tools and tests).
  VoiceId voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // What the audio service asks of its sources.
  /// Pushes the fields to the voice now.
  void Sync() const;
  /// The device was replaced: the next use makes a new voice, stopped.
  void ForgetVoice() { voice_ = 0; }
  /// The service is going away: the source no longer belongs to it.
  void ForgetSystem() {
    system_ = nullptr;
    voice_ = 0;
  }

  static void Describe(TypeBuilder<AudioSource>& t);

 private:
  VoiceId Voice(bool create) const;
  void Release();

  mutable AudioSystem* system_ = nullptr;
  mutable VoiceId voice_ = 0;
};

}  // namespace eng
