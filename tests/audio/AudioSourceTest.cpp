// The AudioSource component inside a running engine on the manual clock.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Trace.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

using eng::AudioClip;
using eng::AudioSource;
using eng::Object;

// Plays in-memory clips through AudioSource components and checks what the audio device, the log
// and the trace hook report afterwards. Source() builds a game object with a clip; a test then
// calls Play, Pause or Stop, steps the engine with Frames, and looks at the component or, through
// audio_, at the device behind it. Trace lines pass through CaptureTrace into one static vector
// that outlives each test, so SetUp empties it before installing the hook and TearDown removes the
// hook before the engine goes down.
std::vector<std::string>& TraceLines() {
  static std::vector<std::string> lines;
  return lines;
}
void CaptureTrace(std::string_view line) { TraceLines().emplace_back(line); }

class Sources : public EngineTest {
 protected:
  eng::EngineConfig Config() override {
    eng::EngineConfig c = EngineTest::Config();
    c.resourceRoots = {std::string(FT_GENERATED_DIR) + "/resources"};
    return c;
  }
  // The engine has to exist before its AudioSystem can be fetched, so the base SetUp runs first.
  // The hook goes in last, which keeps anything traced during startup out of the lines a test
  // counts.
  void SetUp() override {
    EngineTest::SetUp();
    audio_ = &engine().Service<eng::AudioSystem>();
    TraceLines().clear();
    eng::Trace::SetHook(&CaptureTrace);
  }
  void TearDown() override {
    eng::Trace::SetHook(nullptr);
    EngineTest::TearDown();
  }
  // The sample count is seconds times the clip's default frequency, cut to a whole number. The
  // samples are all zero because these tests depend on length, not on sound.
  static std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->setName("Audios/" + name);
    c->samples.assign(size_t(seconds * c->frequency), 0);
    return c;
  }
  // The object is named "Audio:" plus the clip name, and the warning about a disabled source
  // quotes that name. The clip is set only after the component has been added.
  AudioSource* Source(const std::string& clipName, double seconds) {
    auto* s = Object::Create("Audio:" + clipName)->AddComponent<AudioSource>();
    s->clip = Clip(clipName, seconds);
    return s;
  }
  /// Frames of 1/60 s until the source stops; -1 if it still plays after `limit` frames.
  int FramesUntilStopped(AudioSource* s, int limit = 2000) {
    // The check comes after the frame, so the result is the number of frames used up. A source
    // that is already stopped gives 1, not 0.
    for (int f = 1; f <= limit; ++f) {
      Frames(1);
      if (!s->isPlaying()) return f;
    }
    return -1;
  }
  eng::AudioSystem* audio_ = nullptr;
};

TEST_F(Sources, TheEngineUsesTheSilentDeviceHeadless) {
  EXPECT_TRUE(audio_->device().silent());
  EXPECT_EQ(&eng::AudioSystem::Get(), audio_);
  EXPECT_FALSE(log_->Contains("Audio:")) << "choosing silence on purpose is no warning";
}

TEST_F(Sources, AClipStopsAfterItsLengthOverPitchOfClock) {
  auto* a = Source("a", 1.5);
  a->Play();
  EXPECT_TRUE(a->isPlaying());
  EXPECT_EQ(FramesUntilStopped(a), 90) << "1.5 s at 60 frames per second";

  auto* b = Source("b", 1.5);
  b->pitch = 2;
  b->Play();
  EXPECT_EQ(FramesUntilStopped(b), 45) << "0.75 s";

  // A pitch set through the field mid-play applies from the next frame.
  auto* c = Source("c", 1.5);
  c->Play();
  // Thirty frames at normal pitch use 0.5 s of the 1.5 s clip. The remaining 1.0 s takes 0.5 s at
  // pitch 2, hence 30 more frames.
  Frames(30);
  c->pitch = 2;
  EXPECT_EQ(FramesUntilStopped(c), 30) << "the last second at double speed";
}

TEST_F(Sources, PauseHoldsTimeAndLoopsKeepGoing) {
  auto* s = Source("hold", 1.5);
  s->Play();
  Frames(30);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  // Kept for an exact comparison: 120 paused frames must not add even a rounding error.
  float held = s->time();
  EXPECT_NEAR(held, 0.5f, 1e-5f);
  Frames(120);
  EXPECT_EQ(s->time(), held);
  s->UnPause();
  EXPECT_EQ(FramesUntilStopped(s), 60);

  auto* loop = Source("engine", 1.0);
  loop->loop = true;
  loop->Play();
  EXPECT_EQ(FramesUntilStopped(loop, 600), -1) << "ten seconds of a one-second loop";
  // time() is the position within the current pass, not the total time played, so it stays below
  // the clip's length.
  EXPECT_LT(loop->time(), 1.f);
}

// A voice is muted when its source is muted or the program is in the background. Through losing
// and regaining focus, music therefore goes false, true, false, while quiet stays true.
TEST_F(Sources, TheBackgroundSilencesEveryVoiceAtOnceAndKeepsEachSourcesOwnMute) {
  auto* music = Source("music", 30);
  music->loop = true;
  music->Play();
  auto* quiet = Source("quiet", 30);
  quiet->mute = true;
  quiet->Play();
  Frames(1);
  // Reads the flag held by the device for the voice, not the component's own field, so it shows
  // the combined result.
  auto muted = [&](AudioSource* s) { return audio_->device().Params(s->voice())->mute; };
  ASSERT_FALSE(muted(music));

  engine().SetApplicationFocus(false);
  EXPECT_TRUE(muted(music)) << "before any further frame: a background program may run none";
  EXPECT_TRUE(muted(quiet));
  Frames(3);
  EXPECT_TRUE(muted(music));

  engine().SetApplicationFocus(true);
  EXPECT_FALSE(muted(music));
  EXPECT_TRUE(muted(quiet)) << "its own mute stays";
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(Sources, DisabledDeactivatedOrDestroyedSourcesFallSilent) {
  auto* s = Source("x", 5);
  s->Play();
  Frames(10);
  s->setEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying()) << "a disabled source does not play";
  EXPECT_TRUE(log_->Contains("Can not play a disabled audio source on \"Audio:x\""));
  s->setEnabled(true);
  s->Play();
  EXPECT_TRUE(s->isPlaying());

  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->gameObject()->SetActive(true);
  s->Play();
  // After three successful starts on this source just one voice is playing, so earlier starts
  // leave nothing sounding behind.
  EXPECT_EQ(audio_->device().playingCount(), 1u);

  Object::Destroy(s->gameObject());
  Frames(1);
  EXPECT_EQ(audio_->device().voiceCount(), 0u) << "the voice goes with its source";
  EXPECT_TRUE(audio_->sources().empty());
}

TEST_F(Sources, PlayOnAwakeStartsWheneverTheSourceIsEnabled) {
  auto* s = Source("awake", 1);
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying()) << "the flag was set after the source woke";
  // Switching the object off and on enables the source again, and that transition starts playback,
  // not the assignment of the flag.
  s->gameObject()->SetActive(false);
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(Sources, PlayAndStopAreTraced) {
  auto* s = Source("button_press", 0.1);
  s->Play();
  // Half a second outlasts the 0.1 s clip, so it ends by itself here. That end leaves no trace
  // line: the next entry is the second play, and only the explicit Stop is traced as a stop.
  RunSeconds(0.5f);
  s->Play();
  s->Pause();
  s->Play();  // resuming is not a new start
  s->Stop();
  ASSERT_EQ(TraceLines().size(), 3u);
  EXPECT_EQ(TraceLines()[0], "0.000 audio.play button_press");
  EXPECT_EQ(TraceLines()[1], "0.500 audio.play button_press");
  EXPECT_EQ(TraceLines()[2], "0.500 audio.stop button_press");
}

TEST_F(Sources, FieldsComeFromContentByTheirNames) {
  const eng::TypeInfo* type = eng::TypeRegistry::Find("AudioSource");
  ASSERT_TRUE(type);
  auto* s = Object::Create("fromContent")->AddComponent<AudioSource>();
  eng::ReadContext ctx;
  ctx.file = "scene.json";
  ctx.objectPath = "fromContent";
  ctx.component = "AudioSource";
  // 0.5 and 1.25 are exact in binary, so the float fields can be compared with EXPECT_EQ after the
  // conversion from JSON.
  const std::pair<const char*, eng::Json> values[] = {{"clip", "Audios/button_press"},
                                                      {"loop", true},
                                                      {"volume", 0.5},
                                                      {"pitch", 1.25},
                                                      {"mute", true},
                                                      {"playOnAwake", true}};
  for (auto& [field, value] : values) {
    const auto* f = type->FindField(field);
    ASSERT_TRUE(f) << field;
    ctx.field = field;
    f->read(*s, value, ctx);
  }
  ASSERT_TRUE(s->clip) << "the generated clip is found by its resource path";
  EXPECT_EQ(s->clip->clipName(), "button_press");
  EXPECT_TRUE(s->loop);
  EXPECT_EQ(s->volume, 0.5f);
  EXPECT_EQ(s->pitch, 1.25f);
  EXPECT_TRUE(s->mute);
  EXPECT_TRUE(s->playOnAwake);

  EXPECT_TRUE(s->CallMethod("Play")) << "scene events can call Play by name";
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(s->CallMethod("Stop"));
  EXPECT_FALSE(s->isPlaying());

  ctx.field = "clip";
  try {
    type->FindField("clip")->read(*s, "Audios/no_such_clip", ctx);
    ADD_FAILURE() << "a missing clip is a content error";
  } catch (const eng::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("scene.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("no such resource \"Audios/no_such_clip\""), std::string::npos) << e.what();
  }
}

TEST_F(Sources, ReplacingTheDeviceKeepsSourcesUsable) {
  auto* s = Source("swap", 1);
  s->Play();
  // The source's voice belonged to the old device, so the next Play has to obtain one on the new
  // device. The full 60 frames show that this voice has the clip and follows the clock.
  audio_->SetDevice(eng::AudioDevice::Silent());
  EXPECT_FALSE(s->isPlaying()) << "the old device's voices are gone";
  s->Play();
  EXPECT_EQ(FramesUntilStopped(s), 60);
}

}  // namespace
}  // namespace ft::test
