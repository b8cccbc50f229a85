/*
 * Keeps a table of voices whose state and position follow the caller's clock, and mirrors changes
 * to an optional backend that makes the sound. Positions are never read back from the backend, so
 * losing it leaves what callers can query about a voice intact. Calls with an unknown id do
 * nothing or return a neutral value. A voice needs a clip before Play, and then moves only through
 * Advance.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/OpenALBackend.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Float frame times summed over many frames land a hair either side of a clip's end.
constexpr double kEndSlack = 1e-6;
}  // namespace

AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioDevice::~AudioDevice() {
  if (backend_)
    for (auto& [id, v] : voices_) backend_->Stop(id);
  // backend_ is declared before voices_ and would otherwise outlive the table; the explicit reset
  // closes it first.
  backend_.reset();
}

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
  std::string why;
  auto backend = OpenALBackend::Open(why);
  if (!backend) {
    Log::Warning("Audio: no sound device (" + why + "); playing silently");
    return Silent();
  }
  return std::make_unique<AudioDevice>(std::move(backend));
}

std::string AudioDevice::name() const { return backend_ ? backend_->name() : "silent"; }

AudioDevice::Voice* AudioDevice::Find(VoiceId v) {
  auto it = voices_.find(v);
  return it == voices_.end() ? nullptr : &it->second;
}
const AudioDevice::Voice* AudioDevice::Find(VoiceId v) const {
  auto it = voices_.find(v);
  return it == voices_.end() ? nullptr : &it->second;
}

VoiceId AudioDevice::CreateVoice() {
  VoiceId id = next_++;
  // After 4294967295 the counter wraps to 0, which means no voice, so it moves on to 1.
  if (next_ == 0) next_ = 1;
  voices_[id] = Voice{};
  return id;
}

void AudioDevice::DestroyVoice(VoiceId v) {
  Voice* voice = Find(v);
  if (!voice) return;
  if (backend_ && voice->state != VoiceState::Stopped) backend_->Stop(v);
  voices_.erase(v);
}

void AudioDevice::SetClip(VoiceId v, std::shared_ptr<const AudioClip> clip) {
  Voice* voice = Find(v);
  // An unchanged clip returns early, because sources push their clip every frame and the Stop
  // below would cut them off.
  if (!voice || voice->clip == clip) return;
  Stop(v);
  voice->clip = std::move(clip);
}

void AudioDevice::SetParams(VoiceId v, const VoiceParams& p) {
  Voice* voice = Find(v);
  if (!voice) return;
  VoiceParams q = p;
  q.volume = std::clamp(q.volume, 0.f, 1.f);
  // Written as !(pitch > 0) so that NaN is caught too: NaN and -2 both become 0, which holds the
  // position.
  if (!(q.pitch > 0)) q.pitch = std::max(0.f, std::isnan(q.pitch) ? 0.f : q.pitch);
  // Sources resend their parameters every frame, so only a real difference reaches the backend. A
  // stopped voice just stores them, and Play hands them to Start.
  bool changed = q.loop != voice->params.loop || q.volume != voice->params.volume || q.pitch != voice->params.pitch ||
                 q.mute != voice->params.mute;
  voice->params = q;
  if (changed && backend_ && voice->state != VoiceState::Stopped) backend_->SetParams(v, q);
}

const VoiceParams* AudioDevice::Params(VoiceId v) const {
  const Voice* voice = Find(v);
  return voice ? &voice->params : nullptr;
}

void AudioDevice::Play(VoiceId v) {
  Voice* voice = Find(v);
  if (!voice) return;
  if (voice->state == VoiceState::Paused) {
    UnPause(v);
    return;
  }
  if (!voice->clip || voice->clip->frames() == 0) {
    Stop(v);
    return;
  }
  // A voice that is already playing also gets here and restarts from 0.
  voice->state = VoiceState::Playing;
  voice->position = 0;
  if (backend_) backend_->Start(v, voice->clip, 0, voice->params);
}

void AudioDevice::Pause(VoiceId v) {
  Voice* voice = Find(v);
  if (!voice || voice->state != VoiceState::Playing) return;
  voice->state = VoiceState::Paused;
  if (backend_) backend_->Pause(v);
}

void AudioDevice::UnPause(VoiceId v) {
  Voice* voice = Find(v);
  if (!voice || voice->state != VoiceState::Paused) return;
  voice->state = VoiceState::Playing;
  if (backend_) backend_->Resume(v);
}

void AudioDevice::Stop(VoiceId v) {
  Voice* voice = Find(v);
  if (!voice) return;
  if (backend_ && voice->state != VoiceState::Stopped) backend_->Stop(v);
  voice->state = VoiceState::Stopped;
  voice->position = 0;
}

VoiceState AudioDevice::State(VoiceId v) const {
  const Voice* voice = Find(v);
  return voice ? voice->state : VoiceState::Stopped;
}

double AudioDevice::Time(VoiceId v) const {
  const Voice* voice = Find(v);
  return voice ? voice->position : 0.0;
}

void AudioDevice::SetTime(VoiceId v, double seconds) {
  Voice* voice = Find(v);
  if (!voice || !voice->clip) return;
  double len = voice->clip->length();
  // In a 2 second clip, 5 becomes 2 and -1 becomes 0; NaN is replaced first because clamp would
  // let it through.
  voice->position = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, len);
  if (backend_ && voice->state != VoiceState::Stopped) backend_->Seek(v, voice->position);
}

void AudioDevice::Advance(float dt) {
  CheckConnection();
  if (dt > 0) {
    for (auto& [id, v] : voices_) {
      if (v.state != VoiceState::Playing) continue;
      double len = v.clip ? v.clip->length() : 0.0;
      v.position += double(dt) * double(v.params.pitch);
      if (v.params.loop) {
        // fmod keeps the overshoot: in a 2 second clip, 1.99 plus 0.03 gives 2.02 and wraps to
        // 0.02. It also covers a step longer than the whole clip.
        if (len > 0 && v.position >= len) v.position = std::fmod(v.position, len);
      } else if (v.position >= len - kEndSlack) {
        // The tracked position decides the end, so the backend is told to stop even if it has a
        // little left to play.
        v.state = VoiceState::Stopped;
        v.position = 0;
        if (backend_) backend_->Stop(id);
      }
    }
  }
  if (backend_) backend_->Collect();
}

std::size_t AudioDevice::playingCount() const {
  return std::size_t(std::count_if(voices_.begin(), voices_.end(),
                                   [](const auto& kv) { return kv.second.state == VoiceState::Playing; }));
}

void AudioDevice::CheckConnection() {
  if (backend_ && !backend_->Connected()) LoseBackend("the sound device was disconnected");
}

void AudioDevice::LoseBackend(const std::string& why) {
  Log::Warning("Audio: " + why + "; playing silently");
  // Voices keep their state and position; later calls skip the backend because the pointer is now
  // null.
  backend_.reset();
}

}  // namespace eng
