// Decoding clips from WAV and Ogg bytes, and loading them through the resource folders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "tests/support/EngineFixture.h"
#include "tools/clipsynth/Synth.h"

namespace ft::test {
namespace {

using eng::AudioClip;
using eng::Bytes;

/// A WAV file with every header field under the test's control.
struct WavLayout {
  // 1 is the WAVE code for integer PCM. The failure cases write 3, the code for floating-point
  // samples.
  int format = 1;
  int channels = 1;
  int rate = 22050;
  int bits = 16;
  // Raw bytes as they stand in the file; the caller lays them out to match `bits` and `channels`.
  std::vector<unsigned char> data;
  bool extensible = false;      // WAVE_FORMAT_EXTENSIBLE with `format` as sub-format
  bool chunkBeforeFmt = false;  // an odd-sized "LIST" chunk first
  long declaredData = -1;       // data size written in the header (-1: the real size)
  bool writeFmt = true;
  bool writeData = true;
};

// Low byte first, as RIFF requires, and bits above the low 16 are dropped: 0xFFFE is stored as FE
// FF.
void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// Writes four bytes even where unsigned long is wider: 22050 is 0x5622 and is stored as 22 56 00
// 00.
void Put32(Bytes& b, unsigned long v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Copies exactly four characters and no terminator, so `t` needs at least four; the trailing space
// in "fmt " counts.
void Tag(Bytes& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back((unsigned char)t[i]);
}

// The body is built first because the RIFF size field counts everything after itself. Four 16-bit
// mono samples give a body of 4 + 24 + 16 = 44 bytes and a file of 52. Values go in as requested,
// without a consistency check, which is how the tests obtain contradictory headers.
Bytes MakeWav(const WavLayout& s) {
  Bytes body;
  Tag(body, "WAVE");
  if (s.chunkBeforeFmt) {
    Tag(body, "LIST");
    // The size says 3 although 4 bytes follow, since RIFF pads odd chunks to an even length
    // without counting the pad. A reader that skipped only 3 bytes would look for "fmt " one byte
    // too early.
    Put32(body, 3);
    body.insert(body.end(), {'a', 'b', 'c', 0});  // odd size, padded
  }
  if (s.writeFmt) {
    Tag(body, "fmt ");
    // Plain PCM needs 16 bytes. The extensible form adds 24: a 2-byte extension size, 2 bytes of
    // valid bits, a 4-byte channel mask and a 16-byte GUID. The extension size written below is 22
    // because it does not count itself.
    Put32(body, s.extensible ? 40 : 16);
    Put16(body, s.extensible ? 0xFFFE : s.format);
    Put16(body, s.channels);
    Put32(body, s.rate);
    // Bytes per second, followed by bytes per frame: 22050 Hz mono at 16 bits gives 44100 and 2.
    Put32(body, s.rate * s.channels * s.bits / 8);
    Put16(body, s.channels * s.bits / 8);
    Put16(body, s.bits);
    if (s.extensible) {
      Put16(body, 22);
      Put16(body, s.bits);
      Put32(body, 0);
      Put16(body, s.format);  // first two bytes of the sub-format GUID
      for (int i = 0; i < 14; ++i) body.push_back(0);
    }
  }
  if (s.writeData) {
    Tag(body, "data");
    // A declared size of 0 is written as given; only a negative value selects the real size.
    Put32(body, s.declaredData >= 0 ? (unsigned long)s.declaredData : s.data.size());
    body.insert(body.end(), s.data.begin(), s.data.end());
  }
  Bytes file;
  Tag(file, "RIFF");
  Put32(file, body.size());
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// Negative samples keep their two's complement bits through the mask and shift: -1000 is 0xFC18
// and is stored as 18 FC.
std::vector<unsigned char> Pcm16(std::initializer_list<int> samples) {
  std::vector<unsigned char> out;
  for (int s : samples) {
    out.push_back(s & 0xFF);
    out.push_back((s >> 8) & 0xFF);
  }
  return out;
}

TEST(WavDecode, ReadsTheSupportedLayouts) {
  struct Case {
    const char* what;
    WavLayout wav;
    std::vector<std::int16_t> samples;
    int channels;
  };
  WavLayout mono;
  mono.data = Pcm16({0, 1000, -1000, 32767, -32768});
  WavLayout stereo = mono;
  stereo.channels = 2;
  stereo.data = Pcm16({1, 2, 3, 4, 5});  // the odd last sample is half a frame and dropped
  WavLayout eight;
  eight.bits = 8;
  eight.rate = 11025;
  // Unsigned 8-bit audio has its midpoint at 128, so 128 decodes to 0, 255 to 127 * 256 = 32512,
  // and 0 to -32768.
  eight.data = {128, 255, 0};
  WavLayout ext = mono;
  ext.extensible = true;
  WavLayout listFirst = mono;
  listFirst.chunkBeforeFmt = true;

  const Case cases[] = {
      {"mono 16-bit", mono, {0, 1000, -1000, 32767, -32768}, 1},
      {"stereo 16-bit", stereo, {1, 2, 3, 4}, 2},
      {"8-bit unsigned", eight, {0, 127 << 8, -128 << 8}, 1},
      {"extensible PCM", ext, {0, 1000, -1000, 32767, -32768}, 1},
      {"padded chunk before fmt", listFirst, {0, 1000, -1000, 32767, -32768}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto clip = AudioClip::DecodeWav(MakeWav(c.wav), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples, c.samples);
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->frequency, c.wav.rate);
    // The integer division counts whole frames: the stereo case has 4 samples in 2 channels, so
    // its length is 2 / 22050 s.
    EXPECT_DOUBLE_EQ(clip->length(), double(c.samples.size() / c.channels) / c.wav.rate);
  }
}

TEST(WavDecode, BadFilesNameWhatIsWrong) {
  WavLayout ok;
  ok.data = Pcm16({1, 2, 3, 4});
  // Each case changes its own copy of a valid layout, so `ok` stays intact and the reported fault
  // comes from that one change.
  auto with = [&](auto change) {
    WavLayout s = ok;
    change(s);
    return MakeWav(s);
  };
  Bytes truncatedHeader = MakeWav(ok);
  // Thirty bytes hold the 12-byte RIFF header, the 8-byte chunk header and only 10 of the 16 fmt
  // bytes.
  truncatedHeader.resize(30);  // cut inside the fmt chunk
  Bytes cutData = MakeWav(ok);
  // The data chunk comes last and holds 8 bytes. Dropping 3 leaves 5 while the header still says
  // 8, and the message must give both numbers.
  cutData.resize(cutData.size() - 3);

  struct Case {
    const char* what;
    Bytes bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"garbage", Bytes(64, 0x5A), "not a RIFF/WAVE file"},
      {"RIFF but not WAVE",
       [] {
         Bytes b{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '};
         return b;
       }(),
       "not a RIFF/WAVE file"},
      {"float samples", with([](WavLayout& s) {
         s.format = 3;
         s.bits = 32;
       }),
       "unsupported format 3"},
      {"extensible float", with([](WavLayout& s) {
         s.format = 3;
         s.extensible = true;
       }),
       "unsupported format 3"},
      {"24-bit", with([](WavLayout& s) { s.bits = 24; }), "unsupported bits per sample 24"},
      {"six channels", with([](WavLayout& s) { s.channels = 6; }), "unsupported channel count 6"},
      {"zero rate", with([](WavLayout& s) { s.rate = 0; }), "unsupported sample rate 0"},
      {"no fmt", with([](WavLayout& s) { s.writeFmt = false; }), "missing fmt chunk"},
      {"no data", with([](WavLayout& s) { s.writeData = false; }), "missing data chunk"},
      {"cut in the header", truncatedHeader, "fmt chunk too short"},
      {"cut in the data", cutData, "data chunk truncated: header says 8 bytes, file has 5"},
      {"data size beyond the file", with([](WavLayout& s) { s.declaredData = 1 << 30; }), "data chunk truncated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(AudioClip::DecodeWav(c.bytes, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << "message: " << error;
  }
}

/// One second of a 440 Hz tone at 22050 Hz, as the clip tool encodes it.
Bytes ToneOgg(double seconds = 1.0) {
  clipsynth::Buf tone(size_t(seconds * clipsynth::kRate));
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = float(0.5 * std::sin(2 * M_PI * 440 * i / clipsynth::kRate));
  return clipsynth::EncodeOgg(tone, 1234);
}

TEST(OggDecode, DecodesTheExactLengthAndTheTone) {
  std::string error;
  auto clip = AudioClip::DecodeOgg(ToneOgg(), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->frequency, 22050);
  EXPECT_EQ(clip->frames(), 22050u);
  // Lossy, but the tone comes back at its level: compare the RMS (0.5 / sqrt 2).
  double sum = 0;
  // Dividing by 32768 brings the samples back to the -1..1 scale the tone was made in, where the
  // expected RMS is about 0.354.
  for (auto s : clip->samples) sum += (s / 32768.0) * (s / 32768.0);
  EXPECT_NEAR(std::sqrt(sum / clip->samples.size()), 0.5 / std::sqrt(2.0), 0.02);
}

TEST(OggDecode, BrokenStreamsAreRefusedWithAReason) {
  Bytes ogg = ToneOgg();
  Bytes cut(ogg.begin(), ogg.begin() + long(ogg.size() / 2));
  // Losing ten bytes leaves the last page incomplete. Nearly the whole tone is still there, yet
  // the stream must be refused rather than returned short.
  Bytes cutEnd(ogg.begin(), ogg.end() - 10);
  Bytes flipped = ogg;
  // XOR with 0xFF is certain to change each byte, where a fixed value might match what was there.
  // Ogg pages carry a checksum, so the decoder can notice damage inside the audio data.
  for (size_t i = ogg.size() / 3; i < ogg.size() / 3 + 200; ++i) flipped[i] ^= 0xFF;
  Bytes noHeader = ogg;
  // The first Ogg page has a 27-byte header and one segment entry, so its packet starts at byte
  // 28. The "OggS" signature stays in place, and the refusal has to come from deeper in the
  // decoder.
  std::memset(noHeader.data() + 28, 0, 40);  // wipes the Vorbis identification packet

  struct Case {
    const char* what;
    Bytes bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"garbage", Bytes(100, 7), "not an Ogg Vorbis file"},
      {"WAV bytes", MakeWav(WavLayout{}), "not an Ogg Vorbis file"},
      {"cut in half", cut, "truncated Ogg stream"},
      {"last bytes missing", cutEnd, "truncated Ogg stream"},
      {"corrupt pages", flipped, ""},
      {"corrupt header", noHeader, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(AudioClip::DecodeOgg(c.bytes, error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.expected), std::string::npos) << "message: " << error;
  }
}

TEST(ClipDecode, PicksTheDecoderBySignature) {
  std::string error;
  WavLayout w;
  w.data = Pcm16({5, 6});
  EXPECT_TRUE(AudioClip::Decode(MakeWav(w), error)) << error;
  EXPECT_TRUE(AudioClip::Decode(ToneOgg(0.2), error)) << error;
  // These bytes match neither signature and are fewer than a RIFF header needs, so the choice of
  // decoder must also cope with very short input.
  EXPECT_FALSE(AudioClip::Decode(Bytes{'I', 'D', '3', 4}, error));
  EXPECT_EQ(error, "not a RIFF/WAVE or Ogg Vorbis file");
}

class ClipResources : public EngineTest {
 protected:
  // The files are written while the configuration is being built, so they are in place before the
  // engine receives the root that points to them. root_ has to be set first because Write builds
  // its paths from it.
  eng::EngineConfig Config() override {
    root_ = MakeTempDir("ft-audio-res");
    std::filesystem::create_directories(root_ + "/Audios");
    WavLayout w;
    w.data = Pcm16({1, 2, 3});
    Write("Audios/beep.wav", MakeWav(w));
    Write("Audios/tune.ogg", ToneOgg(0.5));
    // A RIFF/WAVE header with no chunks after it: it passes the signature check and then fails for
    // want of a fmt chunk.
    Write("Audios/broken.wav", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    eng::EngineConfig c = EngineTest::Config();
    c.resourceRoots = {root_};
    return c;
  }
  // The engine goes down before its resource folder is deleted.
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& rel, const Bytes& b) {
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // An ofstream creates no directories, which is why Config makes "/Audios" beforehand.
    std::ofstream(root_ + "/" + rel, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), long(b.size()));
  }
  std::string root_;
};

TEST_F(ClipResources, LoadersFindClipsByPathWithoutExtension) {
  eng::RegisterAudioLoaders();
  auto& db = engine().resources();
  auto beep = db.Load<AudioClip>("Audios/beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->clipName(), "beep");
  EXPECT_EQ(beep->frames(), 3u);
  auto tune = db.Load<AudioClip>("Audios/tune");
  ASSERT_TRUE(tune);
  EXPECT_EQ(tune->frames(), 11025u);
  EXPECT_EQ(tune->clipName(), "tune");

  // A clip that cannot be decoded comes back as an empty pointer plus a log line; no exception
  // reaches the caller.
  EXPECT_FALSE(db.Load<AudioClip>("Audios/broken"));
  EXPECT_TRUE(log_->Contains("broken.wav: missing fmt chunk")) << "the log names the file and the fault";
  EXPECT_FALSE(db.Load<AudioClip>("Audios/none"));
}

}  // namespace
}  // namespace ft::test

namespace ft::test {
namespace {

/// Damaged files (bytes flipped, cut anywhere) are refused or decoded, never a crash.
TEST(ClipDecode, DamagedFilesNeverCrash) {
  WavLayout w;
  w.channels = 2;
  w.data = Pcm16({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  const Bytes originals[] = {MakeWav(w), ToneOgg(0.3)};
  // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
  clipsynth::Rng rng(42);
  for (const Bytes& original : originals) {
    for (int round = 0; round < 600; ++round) {
      Bytes b = original;
      int flips = rng.Int(1, 8);
      for (int f = 0; f < flips; ++f) b[size_t(rng.Int(0, int(b.size()) - 1))] = (unsigned char)rng.Int(0, 255);
      // Rounds 0, 3, 6 and so on, 200 of the 600 for each file, are also cut. The cut follows the
      // flips, which pick their positions from the full size.
      if (round % 3 == 0) b.resize(size_t(rng.Int(0, int(b.size()))));
      std::string error;
      auto clip = AudioClip::Decode(b, error);
      if (clip) {
        // Damage may leave a file decodable, and the clip must then still consist of whole frames.
        // The check also needs a nonzero channel count, as it divides by it.
        EXPECT_EQ(clip->samples.size() % size_t(clip->channels), 0u);
      } else {
        EXPECT_FALSE(error.empty());
      }
    }
  }
}

}  // namespace
}  // namespace ft::test
