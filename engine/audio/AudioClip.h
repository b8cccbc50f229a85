#pragma once
// A sound in memory: interleaved 16-bit samples, decoded from WAV or Ogg Vorbis.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Resources.h"

namespace eng {

class AudioClip : public Asset {
 public:
  std::vector<std::int16_t> samples;  // interleaved when stereo
  int channels = 1;                   // 1 or 2
  int frequency = 22050;              // samples per second per channel

  /// Sample frames (one sample per channel each).
  std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
  /// Seconds at normal pitch.
  double length() const { return frequency > 0 ? double(frames()) / frequency : 0.0; }
  /// The name the game uses: the last part of the resource path ("Audios/x" -> "x").
  std::string clipName() const;

  /// Decoders: null with `error` set ("not a RIFF/WAVE file", "unsupported format 3", ...).
  static std::shared_ptr<AudioClip> DecodeWav(const Bytes& bytes, std::string& error);
  static std::shared_ptr<AudioClip> DecodeOgg(const Bytes& bytes, std::string& error);
  /// Picks the decoder by the file's signature.
  static std::shared_ptr<AudioClip> Decode(const Bytes& bytes, std::string& error);
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

/// Registers the ".wav" and ".ogg" loaders with the resource database (idempotent).
void RegisterAudioLoaders();

}  // namespace eng
