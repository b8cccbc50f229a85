/*
 * Decodes WAV and Ogg Vorbis files held in memory into AudioClips of interleaved 16-bit samples.
 * The WAV path walks the chunks by hand; the Ogg path first checks the page structure, then lets
 * vorbisfile read the bytes through MemRead, MemSeek and MemTell. Both accept one or two channels
 * and rates from 1000 to 192000, and for a file that is cut short both return null with a message
 * in `error`, not a partial clip. RegisterAudioLoaders ties each decoder to a file ending, while
 * Decode picks one by the first four bytes.
 */
#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace eng {

// Gives the part after the last slash: "sfx/horn" becomes "horn", and a name without a slash is
// returned whole.
std::string AudioClip::clipName() const {
  const std::string& n = name();
  auto slash = n.find_last_of('/');
  return slash == std::string::npos ? n : n.substr(slash + 1);
}

namespace {

// Built byte by byte, so neither the machine's byte order nor the alignment of `p` matters: 44 AC
// 00 00 gives 44100. The cast keeps a top byte of 0x80 or more out of an int's sign bit.
std::uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Le16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

bool StartsWith(const Bytes& b, const char* tag, size_t at = 0) {
  size_t n = std::strlen(tag);
  return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

// Channel limits the players support.
constexpr int kMaxChannels = 2;
constexpr int kMinRate = 1000, kMaxRate = 192000;

}  // namespace

// The walk stops at the data chunk, so the fmt chunk has to come before it. Format, channels, bits
// and rate are checked before any sample is read, since the sizes computed from them depend on it.
std::shared_ptr<AudioClip> AudioClip::DecodeWav(const Bytes& bytes, std::string& error) {
  if (!StartsWith(bytes, "RIFF") || !StartsWith(bytes, "WAVE", 8)) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  bool haveFmt = false;
  int format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const unsigned char* data = nullptr;
  std::uint32_t dataSize = 0;
  // Skips "RIFF", a four-byte size that is not used, and "WAVE".
  size_t pos = 12;
  // A chunk starts with a 4-byte name and a 4-byte size. Fewer than 8 bytes at the end are
  // ignored, and having 8 keeps `available` from wrapping below zero.
  while (pos + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + pos;
    std::uint32_t size = Le32(chunk + 4);
    size_t body = pos + 8;
    size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Both the size the chunk claims and the bytes really there must reach 16, because the last
      // field read, the bits, ends at byte 16.
      if (size < 16 || available < 16) {
        error = "fmt chunk too short (" + std::to_string(std::min<size_t>(size, available)) + " bytes, expected 16)";
        return nullptr;
      }
      const unsigned char* f = bytes.data() + body;
      format = Le16(f);
      channels = Le16(f + 2);
      rate = Le32(f + 4);
      bits = Le16(f + 14);
      // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format GUID.
      if (format == 0xFFFE && size >= 40 && available >= 40) format = Le16(f + 24);
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // A short file is refused here, so the sample loops below can read dataSize bytes without
      // further checks.
      if (size > available) {
        error = "data chunk truncated: header says " + std::to_string(size) + " bytes, file has " +
                std::to_string(available);
        return nullptr;
      }
      data = bytes.data() + body;
      dataSize = size;
      break;
    }
    // A chunk of 5 bytes takes up 6, so the next header is at body + 6. A size that runs past the
    // end of the file ends the loop.
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFmt) {
    error = "missing fmt chunk";
    return nullptr;
  }
  if (format != 1) {
    error = "unsupported format " + std::to_string(format) + " (only PCM, format 1)";
    return nullptr;
  }
  if (channels < 1 || channels > kMaxChannels) {
    error = "unsupported channel count " + std::to_string(channels) + " (1 or 2)";
    return nullptr;
  }
  if (bits != 8 && bits != 16) {
    error = "unsupported bits per sample " + std::to_string(bits) + " (8 or 16)";
    return nullptr;
  }
  if (rate < std::uint32_t(kMinRate) || rate > std::uint32_t(kMaxRate)) {
    error = "unsupported sample rate " + std::to_string(rate);
    return nullptr;
  }
  if (!data) {
    error = "missing data chunk";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->channels = channels;
  clip->frequency = int(rate);
  // A frame is one sample for each channel. Stereo at 16 bits has 4 bytes a frame, so 10 bytes of
  // data give 2 frames, 4 samples, and the last 2 bytes are dropped. The checks above keep the
  // divisor from being 0.
  size_t frameBytes = size_t(channels) * size_t(bits / 8);
  size_t count = (dataSize / frameBytes) * size_t(channels);
  clip->samples.resize(count);
  if (bits == 16) {
    for (size_t i = 0; i < count; ++i) clip->samples[i] = std::int16_t(Le16(data + 2 * i));
  } else {
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (size_t i = 0; i < count; ++i) clip->samples[i] = std::int16_t((int(data[i]) - 128) << 8);
  }
  return clip;
}

namespace {
// A read position over bytes it does not own, so they must outlive it. `pos` stays between 0 and
// the size: MemRead takes no more than is left and MemSeek refuses targets outside.
struct MemoryFile {
  const Bytes* bytes;
  size_t pos = 0;
};
// Works like fread: it returns whole items, not bytes, and 0 at the end of the data.
size_t MemRead(void* out, size_t size, size_t n, void* src) {
  auto* m = static_cast<MemoryFile*>(src);
  size_t want = size * n;
  size_t left = m->bytes->size() - m->pos;
  size_t take = std::min(want, left);
  if (take) std::memcpy(out, m->bytes->data() + m->pos, take);
  m->pos += take;
  return size ? take / size : 0;
}
// A target outside the data gives -1 and leaves the position alone. The end itself is allowed, as
// the library seeks there to find the length.
int MemSeek(void* src, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryFile*>(src);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->pos) : ogg_int64_t(m->bytes->size());
  ogg_int64_t to = base + offset;
  if (to < 0 || to > ogg_int64_t(m->bytes->size())) return -1;
  m->pos = size_t(to);
  return 0;
}
long MemTell(void* src) { return long(static_cast<MemoryFile*>(src)->pos); }

/// Walks the pages: each must be whole and the last must end the stream, else the file was cut short.
bool PagesAreWhole(const Bytes& b) {
  // An Ogg page has a 27-byte header ending in the number of segments, then one length byte per
  // segment, then the body. With lengths 255 and 10 a page takes 27 + 2 + 265 = 294 bytes. `at`
  // never passes the end, so the subtractions below cannot wrap.
  size_t at = 0;
  bool ended = false;
  while (at < b.size()) {
    if (b.size() - at < 27 || std::memcmp(b.data() + at, "OggS", 4) != 0) return false;
    size_t segments = b[at + 26];
    if (b.size() - at < 27 + segments) return false;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
    if (b.size() - at < 27 + segments + body) return false;
    // Bit 0x04 marks the last page of a stream. Each page overwrites the flag, so the file's final
    // page decides.
    ended = (b[at + 5] & 0x04) != 0;
    at += 27 + segments + body;
  }
  return ended;
}

std::string VorbisError(int code) {
  switch (code) {
    case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EREAD: return "read error";
    case OV_EFAULT: return "decoder fault";
    case OV_HOLE: return "corrupt or missing data in the stream";
    case OV_EBADLINK: return "bad link in the stream";
    default: return "Vorbis error " + std::to_string(code);
  }
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::DecodeOgg(const Bytes& bytes, std::string& error) {
  if (!StartsWith(bytes, "OggS")) {
    error = "not an Ogg Vorbis file";
    return nullptr;
  }
  if (!PagesAreWhole(bytes)) {
    error = "truncated Ogg stream (the last page is cut short or does not end the stream)";
    return nullptr;
  }
  MemoryFile mem{&bytes};
  OggVorbis_File vf;
  // There is no close callback, since the bytes belong to the caller. `mem` has to stay alive
  // until ov_clear, as the library reads through it.
  ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
  int rc = ov_open_callbacks(&mem, &vf, nullptr, 0, cb);
  // A failed open leaves nothing to clear. Once it has succeeded, a return ahead of the final
  // ov_clear has to call it first.
  if (rc < 0) {
    error = VorbisError(rc);
    return nullptr;
  }
  vorbis_info* vi = ov_info(&vf, -1);
  if (!vi || vi->channels < 1 || vi->channels > kMaxChannels) {
    error = "unsupported channel count " + std::to_string(vi ? vi->channels : 0) + " (1 or 2)";
    ov_clear(&vf);
    return nullptr;
  }
  if (vi->rate < kMinRate || vi->rate > kMaxRate) {
    error = "unsupported sample rate " + std::to_string(vi->rate);
    ov_clear(&vf);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->channels = vi->channels;
  clip->frequency = int(vi->rate);
  // Counts samples per channel, or is a negative code on failure, which is why both uses test for
  // more than 0.
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  // The total comes from the file: trust it for the reservation only up to an hour.
  if (total > 0)
    clip->samples.reserve(size_t(std::min<ogg_int64_t>(total, ogg_int64_t(vi->rate) * 3600)) * size_t(vi->channels));
  char buf[8192];
  int section = 0;
  for (;;) {
    // Returns bytes, often fewer than the buffer holds; 0 is the end and a negative value an
    // error. A gap in the stream, OV_HOLE, also fails the decode and is not skipped.
    long n = ov_read(&vf, buf, sizeof buf, 0 /*little endian*/, 2, 1, &section);
    if (n == 0) break;
    if (n < 0) {
      error = VorbisError(int(n));
      ov_clear(&vf);
      return nullptr;
    }
    // 4096 bytes are 2048 samples, or 1024 stereo frames.
    const size_t count = size_t(n) / 2;
    const size_t at = clip->samples.size();
    clip->samples.resize(at + count);
    std::memcpy(clip->samples.data() + at, buf, count * 2);
  }
  ov_clear(&vf);
  // A stream cut short in the middle of a frame would leave half a stereo pair.
  clip->samples.resize(clip->frames() * size_t(clip->channels));
  // Both numbers count per channel, so stereo needs no factor. This catches a stream whose pages
  // are whole but which decodes to less than it announces.
  if (total > 0 && ogg_int64_t(clip->frames()) < total) {
    error = "truncated Ogg stream: " + std::to_string(clip->frames()) + " of " + std::to_string(total) + " samples";
    return nullptr;
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const Bytes& bytes, std::string& error) {
  if (StartsWith(bytes, "OggS")) return DecodeOgg(bytes, error);
  if (StartsWith(bytes, "RIFF")) return DecodeWav(bytes, error);
  error = "not a RIFF/WAVE or Ogg Vorbis file";
  return nullptr;
}

// The file ending alone picks the decoder here, so Ogg data in a .wav file fails with DecodeWav's
// message.
void RegisterAudioLoaders() {
  ResourceDB::RegisterLoader(".wav", [](const std::string&, const Bytes& bytes, std::string& error) -> AssetPtr {
    return AudioClip::DecodeWav(bytes, error);
  });
  ResourceDB::RegisterLoader(".ogg", [](const std::string&, const Bytes& bytes, std::string& error) -> AssetPtr {
    return AudioClip::DecodeOgg(bytes, error);
  });
}

}  // namespace eng
