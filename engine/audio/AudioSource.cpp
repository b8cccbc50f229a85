/*
 * Turns a component's fields and calls into operations on one device voice, made on the first
 * accepted Play or the first setTime. Playback calls such as Play and time run Sync first, so the
 * device acts on the current field values. A nonzero voice_ implies that system_ is set, which is
 * why methods test only voice_ before using the device. Release may run twice, from OnDestroy and
 * the destructor; the second run finds no system and returns.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Describe.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace eng {

FT_REGISTER_COMPONENT(AudioSource)

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume)
      .min(0)
      .max(1)
      .field("pitch", &AudioSource::pitch)
      .min(0)
      .field("mute", &AudioSource::mute)
      .field("playOnAwake", &AudioSource::playOnAwake);
  t.method("Play", &AudioSource::Play)
      .method("Pause", &AudioSource::Pause)
      .method("UnPause", &AudioSource::UnPause)
      .method("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() { Release(); }

VoiceId AudioSource::Voice(bool create) const {
  if (!voice_ && create) {
    // Joins the system once: after ForgetVoice system_ is still set, so only a new voice is made
    // and the source is not listed twice.
    if (!system_) {
      system_ = &AudioSystem::Get();
      system_->Add(const_cast<AudioSource*>(this));
    }
    voice_ = system_->device().CreateVoice();
  }
  return voice_;
}

void AudioSource::Sync() const {
  if (!voice_) return;
  AudioDevice& d = system_->device();
  d.SetClip(voice_, clip);
  // The system's mute is merged here, so the source's own mute field stays as it was.
  d.SetParams(voice_, VoiceParams{loop, volume, pitch, mute || system_->muted()});
}

void AudioSource::Release() {
  if (!system_) return;
  if (voice_) system_->device().DestroyVoice(voice_);
  voice_ = 0;
  system_->Remove(this);
  system_ = nullptr;
}

void AudioSource::Play() {
  if (destroyed() || !gameObject() || !isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source" + (gameObject() ? " on \"" + name() + "\"" : std::string()));
    return;
  }
  VoiceId v = Voice(true);
  Sync();
  AudioDevice& d = system_->device();
  // Read after Sync, which stops a paused voice if its clip changed, and before Play, which ends
  // the paused state. A resumed voice writes no trace event.
  bool resuming = d.State(v) == VoiceState::Paused;
  d.Play(v);
  if (!resuming && clip) Trace::Event("audio.play", clip->clipName());
}

void AudioSource::Pause() {
  if (!voice_) return;
  Sync();
  system_->device().Pause(voice_);
}

void AudioSource::UnPause() {
  if (!voice_) return;
  Sync();
  system_->device().UnPause(voice_);
}

void AudioSource::Stop() {
  if (voice_) {
    Sync();
    system_->device().Stop(voice_);
  }
  if (clip) Trace::Event("audio.stop", clip->clipName());
}

bool AudioSource::isPlaying() const {
  if (!voice_) return false;
  Sync();
  return system_->device().IsPlaying(voice_);
}

bool AudioSource::isPaused() const {
  if (!voice_) return false;
  Sync();
  return system_->device().State(voice_) == VoiceState::Paused;
}

float AudioSource::time() const {
  if (!voice_) return 0;
  Sync();
  return float(system_->device().Time(voice_));
}

void AudioSource::setTime(float seconds) {
  VoiceId v = Voice(true);
  // Gives the voice its clip first, as the device ignores a seek on a voice without one.
  Sync();
  system_->device().SetTime(v, seconds);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Keeps the voice for a later Play and writes no trace event.
  if (voice_) system_->device().Stop(voice_);
}

void AudioSource::OnDestroy() { Release(); }

}  // namespace eng
