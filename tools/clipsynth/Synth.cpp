/*
 * A clip entry goes in and the bytes of a complete audio file come out. ClipFile renders the clip
 * to float samples, then either quantizes them and wraps them in a WAV header or feeds the floats
 * to the Vorbis encoder. The clip's name is hashed both to seed the random generator and to number
 * the Ogg stream, so neither varies from run to run.
 */
#include "tools/clipsynth/Synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace clipsynth {

std::uint64_t NameHash(const std::string& name) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

Buf RenderClip(const ClipEntry& clip) {
  // The seed depends on the name only, so a clip copied to another folder is identical.
  Rng rng(NameHash(clip.name));
  Buf b = clip.make(clip.seconds, rng);
  // Trims or zero-pads to the exact length first, so that the fade-out below lands on the real end
  // of the clip.
  b.resize(Samples(clip.seconds), 0.f);
  // A loop gets no fades, since they would be heard as a dip at each repeat.
  if (clip.loop) {
    StartAtZeroCrossing(b, 0.05);
  } else {
    FadeEdges(b, 0.002, 0.03);
  }
  // Levelling comes last because the fades can lower the peak. A listed peak of 1.0 is capped to
  // 0.9.
  Normalize(b, std::min(clip.peak, 0.9f));
  return b;
}

std::vector<std::int16_t> Quantize(const Buf& samples) {
  std::vector<std::int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // Full scale is 32767 on both sides, so 1.0 gives 32767, -1.0 gives -32767 and -32768 never
    // occurs.
    long v = std::lround(double(samples[i]) * 32767.0);
    out[i] = std::int16_t(std::clamp(v, -32767L, 32767L));
  }
  return out;
}

namespace {
void Put32(std::vector<unsigned char>& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back((v >> (8 * i)) & 0xFF);
}
void Put16(std::vector<unsigned char>& o, std::uint16_t v) {
  o.push_back(v & 0xFF);
  o.push_back(v >> 8);
}
void PutTag(std::vector<unsigned char>& o, const char* tag) {
  for (int i = 0; i < 4; ++i) o.push_back((unsigned char)tag[i]);
}
}  // namespace

std::vector<unsigned char> EncodeWav(const std::vector<std::int16_t>& pcm) {
  std::vector<unsigned char> o;
  const std::uint32_t dataBytes = std::uint32_t(pcm.size() * 2);
  o.reserve(44 + dataBytes);
  PutTag(o, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 1000 samples
  // make 2000 data bytes, 2036 here and a 2044-byte file.
  Put32(o, 36 + dataBytes);
  PutTag(o, "WAVE");
  PutTag(o, "fmt ");
  Put32(o, 16);
  Put16(o, 1);  // PCM
  Put16(o, 1);  // mono
  Put32(o, kRate);
  Put32(o, kRate * 2);
  Put16(o, 2);
  Put16(o, 16);
  PutTag(o, "data");
  Put32(o, dataBytes);
  for (std::int16_t s : pcm) Put16(o, std::uint16_t(s));
  return o;
}

std::vector<unsigned char> EncodeOgg(const Buf& samples, std::uint32_t serial) {
  std::vector<unsigned char> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.3f) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("the Vorbis encoder refused mono at 22050 Hz");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The mask keeps the serial non-negative as an int.
  ogg_stream_init(&os, int(serial & 0x7FFFFFFF));

  auto writePage = [&](const ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };

  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  // Flushing forces the three headers out now, so that audio data begins on a fresh page as Vorbis
  // requires.
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) writePage(og);

  const size_t chunk = 1024;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // 2500 samples go in as 1024, 1024 and 452; the fourth pass gets 0, which tells the encoder
    // that the input has ended.
    size_t n = std::min(chunk, samples.size() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, int(n));
      std::memcpy(buffer[0], samples.data() + pos, n * sizeof(float));
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          writePage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (n == 0 && !eos) {
      // Everything is written; flush what is left.
      while (ogg_stream_flush(&os, &og)) writePage(og);
      eos = true;
    }
  }
  // Teardown runs in reverse: block and DSP state refer to vi, so it is cleared last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

std::vector<unsigned char> ClipFile(const ClipEntry& clip) {
  Buf samples = RenderClip(clip);
  if (clip.format == ClipFormat::Wav) return EncodeWav(Quantize(samples));
  return EncodeOgg(samples, std::uint32_t(NameHash(clip.name)));
}

}  // namespace clipsynth
