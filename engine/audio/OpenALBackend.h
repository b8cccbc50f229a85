#pragma once
// Sound through OpenAL Soft: one AL source per sounding voice, one AL buffer per clip
// (shared by every voice playing it, released when the clip is gone).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

class OpenALBackend : public AudioBackend {
 public:
  /// The default device, or null with `why` set.
  static std::unique_ptr<OpenALBackend> Open(std::string& why);
  ~OpenALBackend() override;

  std::string name() const override { return name_; }
  void Start(VoiceId v, const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceParams& p) override;
  void Pause(VoiceId v) override;
  void Resume(VoiceId v) override;
  void Stop(VoiceId v) override;
  void Seek(VoiceId v, double offset) override;
  void SetParams(VoiceId v, const VoiceParams& p) override;
  bool Connected() override;
  void Collect() override;

 private:
  OpenALBackend() = default;
  struct Source {
    unsigned id = 0;
    std::shared_ptr<const AudioClip> clip;
    bool paused = false;  // by the game
    bool held = false;    // pitch 0: AL cannot play at zero speed, so it waits paused
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;
  };
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void Apply(Source& s, const VoiceParams& p);

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  bool canCheckConnection_ = false;
  std::string name_;
  std::unordered_map<VoiceId, Source> sources_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::vector<unsigned> spare_;
};

}  // namespace eng
