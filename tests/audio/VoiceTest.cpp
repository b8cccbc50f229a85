// The voice layer on the silent device: playback positions follow the clock exactly.
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

using eng::AudioClip;
using eng::AudioDevice;
using eng::VoiceId;
using eng::VoiceParams;
using eng::VoiceState;

// Steps voices on an AudioDevice with fixed Advance calls and compares their state and position
// with frame counts worked out by hand. In the Voices fixture a test gives a voice its clip and
// parameters, calls Play and counts frames until it stops. The later tests expect the same
// tracking when OpenDefault chooses the device and when a recording backend is attached. The
// device keeps the position itself and passes commands on to the backend, so playback carries on
// after the backend is gone.
std::shared_ptr<AudioClip> Clip(double seconds, int rate = 22050, int channels = 1) {
  auto c = std::make_shared<AudioClip>();
  c->frequency = rate;
  c->channels = channels;
  c->samples.assign(size_t(seconds * rate) * size_t(channels), 100);
  return c;
}

class Voices : public ::testing::Test {
 protected:
  /// Frames of 1/60 s until the voice stops; -1 if it still plays after `limit` frames.
  int FramesUntilStopped(VoiceId v, int limit = 1000) {
    // The voice is checked after each step, so one that is already stopped gives 1 rather than 0.
    for (int f = 1; f <= limit; ++f) {
      dev->Advance(1.f / 60.f);
      if (!dev->IsPlaying(v)) return f;
    }
    return -1;
  }
  // GoogleTest builds a new fixture object for each test, so voices and ids do not carry over
  // between tests.
  std::unique_ptr<AudioDevice> dev = AudioDevice::Silent();
};

TEST_F(Voices, OneShotEndsExactlyAfterLengthOverPitch) {
  struct Case {
    double seconds;
    float pitch;
    int rate;
    int frames;  // at 60 frames per second
  };
  // The expected count is seconds / pitch * 60, as in 1.5 / 0.5 * 60 = 180, whatever the sample
  // rate. 1/60 has no exact binary form, so the exact counts also require that accumulated
  // rounding does not shift the end by a frame.
  const Case cases[] = {
      {1.5, 1.f, 22050, 90},  // 1.5 s
      {1.5, 2.f, 22050, 45},  // 0.75 s
      {1.5, 0.5f, 22050, 180}, {1.0, 1.f, 44100, 60}, {0.25, 1.f, 8000, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s at pitch " << c.pitch);
    VoiceId v = dev->CreateVoice();
    dev->SetClip(v, Clip(c.seconds, c.rate));
    // The values are positional: loop, volume, pitch, mute.
    dev->SetParams(v, VoiceParams{false, 1, c.pitch, false});
    dev->Play(v);
    EXPECT_TRUE(dev->IsPlaying(v));
    EXPECT_EQ(FramesUntilStopped(v), c.frames);
    EXPECT_EQ(dev->Time(v), 0.0) << "a finished voice is back at the start";
    dev->DestroyVoice(v);
  }
}

TEST_F(Voices, PauseHoldsThePositionAndPlayContinues) {
  VoiceId v = dev->CreateVoice();
  dev->SetClip(v, Clip(1.5));
  dev->Play(v);
  for (int i = 0; i < 30; ++i) dev->Advance(1.f / 60.f);
  dev->Pause(v);
  EXPECT_EQ(dev->State(v), VoiceState::Paused);
  EXPECT_FALSE(dev->IsPlaying(v));
  const double held = dev->Time(v);
  EXPECT_NEAR(held, 0.5, 1e-6);
  for (int i = 0; i < 600; ++i) dev->Advance(1.f / 60.f);
  EXPECT_EQ(dev->Time(v), held) << "ten seconds paused move nothing";
  EXPECT_EQ(dev->State(v), VoiceState::Paused);

  dev->Play(v);  // a paused voice continues rather than restarting
  EXPECT_EQ(dev->Time(v), held);
  EXPECT_EQ(FramesUntilStopped(v), 60) << "the remaining second";

  // The voice has run out by now, so this Play starts from 0 instead of continuing. Pausing and
  // resuming without an Advance in between must leave the position at 0.25.
  dev->Play(v);
  dev->Advance(0.25f);
  dev->Pause(v);
  dev->UnPause(v);
  EXPECT_TRUE(dev->IsPlaying(v));
  EXPECT_NEAR(dev->Time(v), 0.25, 1e-6);
}

TEST_F(Voices, LoopingKeepsPlayingAndWraps) {
  VoiceId v = dev->CreateVoice();
  dev->SetClip(v, Clip(1.0));
  dev->SetParams(v, VoiceParams{true, 1, 1, false});
  dev->Play(v);
  EXPECT_EQ(FramesUntilStopped(v, 60 * 30), -1) << "30 s of a 1 s loop";
  EXPECT_GE(dev->Time(v), 0.0);
  EXPECT_LT(dev->Time(v), 1.0);
  dev->Advance(0.4f);
  double t = dev->Time(v);
  dev->Advance(0.8f);
  // The part of a step that passes the end carries into the next round: from about 0.4, a step of
  // 0.8 reaches 1.2 and lands near 0.2 instead of restarting at 0.
  EXPECT_NEAR(dev->Time(v), std::fmod(t + 0.8, 1.0), 1e-5);

  // Turning the loop off lets it end at the clip's end.
  dev->SetParams(v, VoiceParams{false, 1, 1, false});
  // Seeking does not interrupt a playing voice. With the loop off, the 0.5 s that remain take 30
  // frames.
  dev->SetTime(v, 0.5);
  EXPECT_EQ(FramesUntilStopped(v), 30);
}

TEST_F(Voices, StopRewindsAndANewClipStops) {
  VoiceId v = dev->CreateVoice();
  auto a = Clip(2.0);
  dev->SetClip(v, a);
  dev->Play(v);
  dev->Advance(0.5f);
  dev->Stop(v);
  EXPECT_EQ(dev->State(v), VoiceState::Stopped);
  EXPECT_EQ(dev->Time(v), 0.0);
  dev->Advance(1.f);
  EXPECT_EQ(dev->Time(v), 0.0);

  dev->Play(v);
  dev->Advance(0.5f);
  dev->SetClip(v, a);  // the same clip changes nothing
  EXPECT_TRUE(dev->IsPlaying(v));
  // A different clip object stops the voice even though its length and samples equal those of `a`,
  // so sameness goes by object and not by content.
  dev->SetClip(v, Clip(2.0));
  EXPECT_FALSE(dev->IsPlaying(v));

  dev->Play(v);  // Play while playing starts over
  dev->Advance(0.5f);
  dev->Play(v);
  EXPECT_EQ(dev->Time(v), 0.0);
}

TEST_F(Voices, NothingToPlayAndOddParameters) {
  VoiceId v = dev->CreateVoice();
  dev->Play(v);
  EXPECT_FALSE(dev->IsPlaying(v)) << "no clip";
  dev->SetClip(v, Clip(0));
  dev->Play(v);
  EXPECT_FALSE(dev->IsPlaying(v)) << "empty clip";

  dev->SetClip(v, Clip(1.0));
  dev->SetParams(v, VoiceParams{false, 3.f, 0.f, false});
  EXPECT_EQ(dev->Params(v)->volume, 1.f) << "volume is clamped to 0..1";
  dev->Play(v);
  // Two seconds of frames, twice the clip's length, so a voice that moved at all at its normal
  // rate would have ended.
  for (int i = 0; i < 120; ++i) dev->Advance(1.f / 60.f);
  EXPECT_TRUE(dev->IsPlaying(v)) << "pitch 0 holds the position";
  EXPECT_EQ(dev->Time(v), 0.0);
  dev->SetParams(v, VoiceParams{false, -1.f, -2.f, false});
  EXPECT_EQ(dev->Params(v)->volume, 0.f);
  EXPECT_EQ(dev->Params(v)->pitch, 0.f) << "no reverse play";

  // The clip's end is itself a valid position: 5.0 becomes 1.0 and does not wrap round to 0.
  dev->SetTime(v, 5.0);
  EXPECT_EQ(dev->Time(v), 1.0) << "seeking is clamped to the clip";

  // Unknown and destroyed voices answer quietly.
  dev->DestroyVoice(v);
  EXPECT_FALSE(dev->Exists(v));
  dev->Play(v);
  dev->Pause(v);
  EXPECT_EQ(dev->State(v), VoiceState::Stopped);
  EXPECT_EQ(dev->Time(v), 0.0);
  EXPECT_EQ(dev->voiceCount(), 0u);
}

TEST(AudioDeviceOpen, FallsBackToSilenceWithOneWarning) {
  // The capture has to exist before OpenDefault runs, because the warning is logged while the
  // device is being opened.
  LogCapture log;
  eng::Log::SetEnabled(true);
  eng::Log::SetTerminal(false);
  auto dev = AudioDevice::OpenDefault();
  ASSERT_TRUE(dev);
  int warnings = 0;
  for (auto& l : log.lines) warnings += l.find("Audio:") != std::string::npos;
  // Whether a real device opens depends on the machine running the test, so both outcomes are
  // accepted, each with its own warning count.
  if (dev->silent()) {
    EXPECT_EQ(warnings, 1) << "no sound hardware here: one warning, then silence";
    EXPECT_EQ(dev->name(), "silent");
  } else {
    EXPECT_EQ(warnings, 0);
  }
  // Either way playback is tracked the same.
  VoiceId v = dev->CreateVoice();
  dev->SetClip(v, Clip(0.5));
  dev->Play(v);
  int frames = 0;
  // The limit of 100 keeps a voice that never ends from hanging the test; it would fail the count
  // of 30 instead.
  while (dev->IsPlaying(v) && frames < 100) {
    dev->Advance(1.f / 60.f);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  for (int i = 0; i < 10; ++i) dev->Advance(1.f / 60.f);
  int after = 0;
  // Counts over the whole log again, from its start, so a total equal to the earlier one means
  // nothing was added during playback.
  for (auto& l : log.lines) after += l.find("Audio:") != std::string::npos;
  EXPECT_EQ(after, warnings) << "no further warnings while running";
}

}  // namespace
}  // namespace ft::test

namespace ft::test {
namespace {

/// Stands in for sound hardware: records what the device asks of it and can be unplugged.
class RecordingBackend : public eng::AudioBackend {
 public:
  std::string name() const override { return "recorder"; }
  // The offset is recorded in whole milliseconds, cut rather than rounded. The clip and the
  // parameters are left out of the record.
  void Start(VoiceId v, const std::shared_ptr<const AudioClip>&, double offset, const VoiceParams&) override {
    calls->push_back("start " + std::to_string(v) + " at " + std::to_string(int(offset * 1000)));
  }
  void Pause(VoiceId v) override { calls->push_back("pause " + std::to_string(v)); }
  void Resume(VoiceId v) override { calls->push_back("resume " + std::to_string(v)); }
  void Stop(VoiceId v) override { calls->push_back("stop " + std::to_string(v)); }
  void Seek(VoiceId v, double) override { calls->push_back("seek " + std::to_string(v)); }
  // Volume is recorded as a whole percentage, so 0.25 becomes "volume 25". A change in pitch, loop
  // or mute would add a line without showing its value.
  void SetParams(VoiceId v, const VoiceParams& p) override {
    calls->push_back("params " + std::to_string(v) + " volume " + std::to_string(int(p.volume * 100)));
  }
  bool Connected() override { return *connected; }
  // Shared with the test: the device drops the backend when it is unplugged.
  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<bool> connected = std::make_shared<bool>(true);
};

TEST(AudioDeviceHardware, FollowsTheTrackedStateAndSurvivesUnplugging) {
  LogCapture log;
  eng::Log::SetEnabled(true);
  eng::Log::SetTerminal(false);
  auto backend = std::make_unique<RecordingBackend>();
  // The shared pointers are copied before the backend is moved into the device. The test can then
  // read the calls and flip the flag even after the device has destroyed the backend.
  auto calls = backend->calls;
  auto connected = backend->connected;
  AudioDevice dev(std::move(backend));
  EXPECT_FALSE(dev.silent());
  EXPECT_EQ(dev.name(), "recorder");

  VoiceId v = dev.CreateVoice();
  dev.SetClip(v, Clip(0.5));
  dev.SetParams(v, VoiceParams{false, 0.5f, 1, false});  // stopped: nothing to tell the hardware
  dev.Play(v);
  dev.SetParams(v, VoiceParams{false, 0.25f, 1, false});
  dev.SetParams(v, VoiceParams{false, 0.25f, 1, false});  // unchanged: not repeated
  dev.Pause(v);
  dev.UnPause(v);
  for (int i = 0; i < 30; ++i) dev.Advance(1.f / 60.f);
  // The exact list also shows what must not be sent: nothing for the parameters set while stopped,
  // and nothing for the repeated ones. Pause and UnPause used no clock time, so the 30 frames
  // cover the whole 0.5 s clip.
  EXPECT_EQ(*calls, (std::vector<std::string>{"start 1 at 0", "params 1 volume 25", "pause 1", "resume 1", "stop 1"}))
      << "the tracked end of the clip stops the hardware voice";

  dev.Play(v);
  *connected = false;
  // The lost connection is noticed during Advance, and this single frame is enough to turn the
  // device silent.
  dev.Advance(1.f / 60.f);
  EXPECT_TRUE(dev.silent());
  EXPECT_TRUE(dev.IsPlaying(v)) << "playback goes on without sound";
  for (int i = 0; i < 60; ++i) dev.Advance(1.f / 60.f);
  EXPECT_FALSE(dev.IsPlaying(v));
  int warnings = 0;
  // The log covers all the frames since the disconnection, so a count of 1 means the warning is
  // not repeated on each Advance.
  for (auto& l : log.lines) warnings += l.find("Audio: the sound device was disconnected") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace ft::test
