// The OpenAL path for real: OpenAL Soft's wave-file output stands in for a sound card,
// so what the device plays ends up in a WAV file the test reads back.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

using eng::AudioClip;
using eng::AudioDevice;

std::shared_ptr<AudioClip> Tone(double hz, double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->frequency = 22050;
  for (int i = 0; i < int(seconds * 22050); ++i)
    c->samples.push_back(std::int16_t(12000 * std::sin(2 * M_PI * hz * i / 22050.0)));
  return c;
}

/// Plays for about `seconds` of wall time while advancing the clock frame by frame.
void PlayFor(AudioDevice& dev, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    dev.Advance(0.01f);
  }
}

struct Analysis {
  double rms = 0;
  double hz = 0;  // from rising zero crossings
};
Analysis Analyse(const AudioClip& out, size_t from, size_t to) {
  Analysis a;
  int crossings = 0;
  double sum = 0;
  to = std::min(to, out.samples.size());
  for (size_t i = from + 1; i < to; ++i) {
    sum += double(out.samples[i]) * out.samples[i];
    crossings += out.samples[i - 1] < 0 && out.samples[i] >= 0;
  }
  if (to > from + 1) {
    a.rms = std::sqrt(sum / double(to - from - 1)) / 32768.0;
    a.hz = crossings * double(out.frequency) / double(to - from);
  }
  return a;
}

TEST(OpenALOutput, WhatPlaysReachesTheOutputAtItsPitchAndVolume) {
  const std::string dir = MakeTempDir("ft-openal");
  const std::string conf = dir + "/alsoft.conf", wav = dir + "/out.wav";
  std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 22050\n"
                         "[wave]\nfile = "
                      << wav << "\n";
  const char* oldConf = std::getenv("ALSOFT_CONF");
  std::string saved = oldConf ? oldConf : "";
  setenv("ALSOFT_CONF", conf.c_str(), 1);

  eng::Log::SetTerminal(false);
  {
    auto dev = AudioDevice::OpenDefault();
    if (dev->silent()) {
      if (oldConf)
        setenv("ALSOFT_CONF", saved.c_str(), 1);
      else
        unsetenv("ALSOFT_CONF");
      GTEST_SKIP() << "this OpenAL Soft has no wave-file output";
    }
    auto v = dev->CreateVoice();
    dev->SetClip(v, Tone(440, 5));
    dev->SetParams(v, eng::VoiceParams{true, 1.f, 1.f, false});
    dev->Play(v);
    // Half a second per phase: plain, an octave up, muted, paused, held at pitch 0, going again.
    PlayFor(*dev, 0.5);
    dev->SetParams(v, eng::VoiceParams{true, 1.f, 2.f, false});
    PlayFor(*dev, 0.5);
    dev->SetParams(v, eng::VoiceParams{true, 1.f, 2.f, true});
    PlayFor(*dev, 0.5);
    dev->SetParams(v, eng::VoiceParams{true, 1.f, 1.f, false});
    dev->Pause(v);
    PlayFor(*dev, 0.5);
    dev->SetParams(v, eng::VoiceParams{true, 1.f, 0.f, false});
    dev->UnPause(v);
    PlayFor(*dev, 0.5);
    dev->SetParams(v, eng::VoiceParams{true, 1.f, 1.f, false});
    PlayFor(*dev, 0.5);
    EXPECT_TRUE(dev->IsPlaying(v));
  }  // closing the device finishes the file
  if (oldConf)
    setenv("ALSOFT_CONF", saved.c_str(), 1);
  else
    unsetenv("ALSOFT_CONF");

  eng::Bytes bytes;
  ASSERT_TRUE(eng::ReadFile(wav, bytes));
  std::string error;
  auto out = AudioClip::DecodeWav(bytes, error);
  ASSERT_TRUE(out) << error;
  ASSERT_EQ(out->channels, 1);
  ASSERT_GT(out->length(), 2.9);
  // Compare the middle of each phase, away from the switching moments.
  const int rate = out->frequency;
  auto phase = [&](int i) { return Analyse(*out, size_t((0.5 * i + 0.1) * rate), size_t((0.5 * i + 0.4) * rate)); };
  const struct {
    const char* what;
    bool sounding;
    double hz;
  } expected[] = {{"plain", true, 440}, {"octave up", true, 880}, {"muted", false, 0},
                  {"paused", false, 0}, {"pitch 0", false, 0},    {"going again", true, 440}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(expected[i].what);
    Analysis a = phase(i);
    if (expected[i].sounding) {
      EXPECT_GT(a.rms, 0.1);
      EXPECT_NEAR(a.hz, expected[i].hz, expected[i].hz * 0.05);
    } else {
      EXPECT_LT(a.rms, 0.01);
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ft::test
