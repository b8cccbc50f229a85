#pragma once
// Turns a clip's recipe into finished samples and file bytes (WAV or Ogg Vorbis).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/clipsynth/ClipList.h"

namespace clipsynth {

/// Levelled samples in [-1, 1]: exact length, peak as listed, one-shots faded at the
/// edges, loops rotated to start on a rising zero crossing.
Buf RenderClip(const ClipEntry& clip);

/// 16-bit samples as they go into the file.
std::vector<std::int16_t> Quantize(const Buf& samples);

/// A 16-bit mono PCM WAV file at kRate.
std::vector<unsigned char> EncodeWav(const std::vector<std::int16_t>& pcm);
/// A mono Ogg Vorbis file at kRate; `serial` makes the stream id fixed (deterministic bytes).
std::vector<unsigned char> EncodeOgg(const Buf& samples, std::uint32_t serial);

/// The complete file of a clip.
std::vector<unsigned char> ClipFile(const ClipEntry& clip);

/// 64-bit FNV-1a: seeds and stream ids from clip names.
std::uint64_t NameHash(const std::string& name);

}  // namespace clipsynth
