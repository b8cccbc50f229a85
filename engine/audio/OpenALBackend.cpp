/*
 * Plays voices on OpenAL sources and caches one buffer of sample data per clip. Start takes a
 * source from spare_ or generates one; Stop detaches its buffer and puts it back in spare_.
 * Entries in sources_ hold their clip strongly while buffers_ holds it weakly, so a buffer's clip
 * cannot expire while a source plays it. A voice missing from sources_, because it is stopped or
 * got no source, is ignored by calls such as Pause and Seek.
 */
#include "engine/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {
/// Continues a paused AL source. One that already ran to its end stays stopped: the
/// hardware may finish a hair before the tracked position does, and must not start over.
void Continue(unsigned id) {
  // A freshly generated source held at pitch 0 has never played and is still AL_INITIAL, so that
  // state may start as well.
  ALint state = AL_STOPPED;
  alGetSourcei(id, AL_SOURCE_STATE, &state);
  if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(id);
}

/// Keeps the sound libraries' own complaints (ALSA, OpenAL Soft) off the terminal while
/// the device opens: the one warning of the device says enough.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    // Keeps a copy of descriptor 2 to restore later; without that copy, stderr is left alone.
    saved_ = dup(2);
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    // Flushes buffered text while descriptor 2 still points to /dev/null, so that it does not
    // appear after the restore.
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }

 private:
  int saved_ = -1;
};
}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::Open(std::string& why) {
  // The last argument, 0, leaves a value already set in the environment.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  QuietStderr quiet;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    why = "alcOpenDevice found no output";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    why = "alcCreateContext failed";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<OpenALBackend> b(new OpenALBackend());
  b->device_ = device;
  b->context_ = context;
  b->canCheckConnection_ = alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE;
  const ALCchar* n = nullptr;
  if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE)
    n = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  if (!n) n = alcGetString(device, ALC_DEVICE_SPECIFIER);
  b->name_ = n ? n : "OpenAL";
  // 2D game: no distance attenuation, every source at the listener.
  alDistanceModel(AL_NONE);
  return b;
}

OpenALBackend::~OpenALBackend() {
  // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a source,
  // and both need the context that is released after them.
  for (auto& [v, s] : sources_) {
    alSourceStop(s.id);
    alDeleteSources(1, &s.id);
  }
  if (!spare_.empty()) alDeleteSources(ALsizei(spare_.size()), spare_.data());
  for (auto& [p, b] : buffers_) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenALBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    // The key is a bare address, so the weak pointer must confirm that it is still the same clip.
    if (it->second.clip.lock() == clip) return it->second.id;
    // A new clip at the address of a released one.
    alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  ALuint id = 0;
  alGetError();
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return 0;
  ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size is in bytes: one second of stereo at 22050 has 44100 samples, so 88200 bytes.
  alBufferData(id, format, clip->samples.data(), ALsizei(clip->samples.size() * sizeof(std::int16_t)),
               ALsizei(clip->frequency));
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffers_[clip.get()] = Buffer{clip, id};
  return id;
}

void OpenALBackend::Apply(Source& s, const VoiceParams& p) {
  alSourcei(s.id, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  // Gain 0 mutes without stopping, so the source keeps moving through the clip.
  alSourcef(s.id, AL_GAIN, p.mute ? 0.f : p.volume);
  // AL_PITCH must be above 0, so pitch 0 pauses the source instead. Going from 1 to 0 pauses a
  // playing source, and going on to 0.5 continues it. If the game has paused it, only held
  // changes, and Resume checks that later.
  bool hold = !(p.pitch > 0);
  if (!hold) alSourcef(s.id, AL_PITCH, p.pitch);
  if (hold != s.held) {
    s.held = hold;
    if (!s.paused) {
      if (hold)
        alSourcePause(s.id);
      else
        Continue(s.id);
    }
  }
}

void OpenALBackend::Start(VoiceId v, const std::shared_ptr<const AudioClip>& clip, double offset,
                          const VoiceParams& p) {
  Stop(v);
  unsigned buffer = BufferFor(clip);
  if (!buffer) return;
  ALuint id = 0;
  if (!spare_.empty()) {
    id = spare_.back();
    spare_.pop_back();
  } else {
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return;  // out of hardware voices: this one stays quiet
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
  }
  alSourcei(id, AL_BUFFER, ALint(buffer));
  alSourcef(id, AL_SEC_OFFSET, float(offset));
  Source& s = sources_[v];
  s = Source{id, clip, false, false};
  Apply(s, p);
  // Calls alSourcePlay directly because a source from spare_ is in the stopped state, which
  // Continue leaves alone.
  if (!s.held) alSourcePlay(id);
}

void OpenALBackend::Pause(VoiceId v) {
  auto it = sources_.find(v);
  if (it == sources_.end()) return;
  it->second.paused = true;
  alSourcePause(it->second.id);
}

void OpenALBackend::Resume(VoiceId v) {
  auto it = sources_.find(v);
  if (it == sources_.end()) return;
  it->second.paused = false;
  if (!it->second.held) Continue(it->second.id);
}

void OpenALBackend::Stop(VoiceId v) {
  auto it = sources_.find(v);
  if (it == sources_.end()) return;
  alSourceStop(it->second.id);
  // Detached because OpenAL would not let Collect or BufferFor delete a buffer that is still
  // attached.
  alSourcei(it->second.id, AL_BUFFER, 0);
  spare_.push_back(it->second.id);
  sources_.erase(it);
}

void OpenALBackend::Seek(VoiceId v, double offset) {
  auto it = sources_.find(v);
  if (it != sources_.end()) alSourcef(it->second.id, AL_SEC_OFFSET, float(offset));
}

void OpenALBackend::SetParams(VoiceId v, const VoiceParams& p) {
  auto it = sources_.find(v);
  if (it != sources_.end()) Apply(it->second, p);
}

bool OpenALBackend::Connected() {
  // Without the extension a loss cannot be detected, so the device counts as connected.
  if (!canCheckConnection_) return true;
  ALCint connected = 1;
  alcGetIntegerv(static_cast<ALCdevice*>(device_), ALC_CONNECTED, 1, &connected);
  return connected != 0;
}

void OpenALBackend::Collect() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
