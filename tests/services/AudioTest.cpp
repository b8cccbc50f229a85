// The audio service in a running engine: silent device, manual clock, real clip files.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/App.h"
#include "src/core/MgrResource.h"
#include "src/services/AE_Audio.h"
#include "src/services/MgrAudio.h"
#include "tests/services/ServicesFixture.h"

namespace ft::test {
namespace {

using eng::AudioSource;
using eng::Object;
using eng::Ref;

// Lengths of the test clips, seconds.
constexpr double kTick = 0.25, kBeep = 0.5, kTone = 1.0;
// One frame at 60 per second, about 0.017 s. Timed checks leave a few frames of slack, since
// removals and starts happen on frame steps.
constexpr double kFrame = 1.0 / 60.0;

class Audio : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    audio_ = App::GetAudio();
    // A fatal failure in SetUp keeps the test body from running, so the tests use audio_ without
    // checking it.
    ASSERT_NE(audio_, nullptr);
  }
  MgrAudio* audio_ = nullptr;
};

TEST_F(Audio, TheServiceIsAChildOfTheRoot) {
  Object* obj = audio_->gameObject();
  EXPECT_EQ(obj->name(), "MgrAudio");
  ASSERT_NE(obj->parent(), nullptr);
  EXPECT_EQ(obj->parent()->name(), "App");
}

TEST_F(Audio, KeyedReplayKeepsOneSourceAndItsSettings) {
  AudioSource* first = audio_->PlayAudio("long", true, 0.5f);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Audio:long");
  EXPECT_EQ(first->gameObject()->parent()->name(), "Audio Root");
  EXPECT_TRUE(first->loop);
  EXPECT_FLOAT_EQ(first->volume, 0.5f);

  Frames(3);
  // Stops the source directly and not through the service, so the service has to look at the
  // source's real state when the clip is asked for again.
  first->Stop();
  // Each setting differs from the first call, so one wrongly applied to the live source would show
  // in the checks below.
  AudioSource* second = audio_->PlayAudio("long", false, 0.9f, 2.f);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->isPlaying()) << "a stopped keyed source is started again";
  EXPECT_TRUE(second->loop) << "loop, volume and pitch of the live source stay";
  EXPECT_FLOAT_EQ(second->volume, 0.5f);
  EXPECT_FLOAT_EQ(second->pitch, 1.f);
  EXPECT_EQ(CountChildren("Audio Root", "Audio:long"), 1);
  EXPECT_EQ(audio_->KeyedNames, std::vector<std::string>{"long"});
}

// The tone lasts 1 s. It is stopped and replayed at 0.5 s, but the removal set up by the first
// play is neither cancelled nor moved, so the object goes at about 1 s.
TEST_F(Audio, KeyedClipReplayedAfterStopIsRemovedAtTheFirstPlaysTime) {
  AudioSource* s = audio_->PlayAudio("tone", false, 1.f);
  ASSERT_NE(s, nullptr);
  // Watches the object through a reference, because the raw pointer s dangles once the removal has
  // run.
  Ref<Object> obj(s->gameObject());
  RunUntilGameTime(0.5);
  audio_->StopAudio("tone");
  EXPECT_FALSE(audio_->IsAudioPlaying("tone"));
  EXPECT_EQ(audio_->PlayAudio("tone", false, 1.f), s);
  EXPECT_TRUE(audio_->IsAudioPlaying("tone"));

  // Two frames short of the end, about 0.967 s: still registered and alive. Four frames past it,
  // about 1.067 s, it must be gone.
  RunUntilGameTime(kTone - 2 * kFrame);
  EXPECT_TRUE(obj);
  EXPECT_EQ(audio_->FindAudio("tone"), s);
  RunUntilGameTime(kTone + 4 * kFrame);
  EXPECT_FALSE(obj) << "removed one clip length after the first play, although the replay still sounds";
  EXPECT_EQ(audio_->FindAudio("tone"), nullptr);
  EXPECT_TRUE(audio_->KeyedNames.empty());
}

TEST_F(Audio, StaleKeyedEntryIsRecreatedWithTheRequestedSettings) {
  AudioSource* old = audio_->PlayAudio("long", true, 0.3f, 1.5f);
  ASSERT_NE(old, nullptr);
  // Destroys the object behind the service's back, which leaves a registry entry that points to
  // nothing.
  Object::Destroy(old->gameObject());
  Frames(1);

  // A dead entry counts as a first play, so the requested loop, volume and pitch apply here,
  // unlike a replay on a live source.
  AudioSource* fresh = audio_->PlayAudio("long", false, 0.7f, 0.8f);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->loop);
  EXPECT_FLOAT_EQ(fresh->volume, 0.7f);
  EXPECT_FLOAT_EQ(fresh->pitch, 0.8f);
  EXPECT_TRUE(fresh->isPlaying());
  // The name is already listed from the first play and must not be added a second time.
  EXPECT_EQ(audio_->KeyedNames, std::vector<std::string>{"long"});

  // The same after a scene change took the roots and sources away without the registry being cleared.
  engine().scenes().LoadScene("two");
  Frames(1);
  // After the scene change both the source and its root are gone, so this call has to notice two
  // stale things and build each again.
  AudioSource* again = audio_->PlayAudio("long", true, 0.4f);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->loop);
  EXPECT_FLOAT_EQ(again->volume, 0.4f);
  EXPECT_NE(world().Find("Audio Root"), nullptr) << "the root is made again in the new scene";
}

// The same steps for three registries: play, destroy the source, play again. The second call has
// to replace the dead entry under the same key.
TEST_F(Audio, EveryRegistryRetriesOnceAfterItsSourceWasDestroyed) {
  struct Case {
    const char* what;
    std::function<AudioSource*(MgrAudio&)> play;
    // The lambdas below spell out a reference as their return type. Without it they would return a
    // copy of the registry, which does not fit this pointer type.
    const MgrAudio::Registry& (*registry)(MgrAudio&);
    const char* key;
  };
  const Case cases[] = {
      {"joint", [](MgrAudio& a) { return a.PlayJointAudio("j", {"long"}, {0.f}); },
       [](MgrAudio& a) -> const MgrAudio::Registry& { return a.JointSources; }, "j"},
      {"persistent", [](MgrAudio& a) { return a.PlayPersistentAudio("long", true, 1.f, 1.f); },
       [](MgrAudio& a) -> const MgrAudio::Registry& { return a.PersistentSources; }, "long"},
      {"bundle clip",
       [](MgrAudio& a) {
         // The clip is loaded through the resource service, because this form of play takes a clip
         // and not a name.
         auto clip = App::GetResource()->LoadResource("BundleAudios/song", ResourceCategory::Root);
         return a.PlayClipAudio(clip, nullptr, "song", true, 1.f);
       },
       [](MgrAudio& a) -> const MgrAudio::Registry& { return a.ClipSources; }, "song"},
  };
  for (auto& c : cases) {
    AudioSource* first = c.play(*audio_);
    ASSERT_NE(first, nullptr) << c.what;
    Object::Destroy(first->gameObject());
    Frames(1);
    // For the joint case this also shows that a key is refused only while its source lives, since
    // a live one makes the call return null.
    AudioSource* second = c.play(*audio_);
    ASSERT_NE(second, nullptr) << c.what;
    EXPECT_TRUE(second->isPlaying()) << c.what;
    EXPECT_EQ(c.registry(*audio_).at(c.key).get(), second) << c.what;
    // One entry means the dead source was replaced and not kept beside the new one.
    EXPECT_EQ(c.registry(*audio_).size(), 1u) << c.what;
  }
}

// The beep lasts 0.5 s. The first copy starts at 0 and is gone by 0.55 s, the second starts at
// 0.25 s and is gone by 0.8 s, so each removal has to hold its own object and not go by the shared
// name.
TEST_F(Audio, OneShotsDisappearIndependently) {
  AudioSource* a = audio_->PlayMultAudio("beep");
  ASSERT_NE(a, nullptr);
  Ref<Object> first(a->gameObject());
  RunUntilGameTime(0.25);
  Ref<Object> second(audio_->PlayMultAudio("beep")->gameObject());
  EXPECT_EQ(first->parent()->name(), "MultAudio Root");
  EXPECT_EQ(CountChildren("MultAudio Root", "MultAudio:beep"), 2);

  RunUntilGameTime(kBeep + 3 * kFrame);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  RunUntilGameTime(0.25 + kBeep + 3 * kFrame);
  EXPECT_FALSE(second);
}

TEST_F(Audio, ExemptOneShotEndsWhileTheGameIsPaused) {
  eng::Time::setTimeScale(0);
  AudioSource* exempt = audio_->PlayMultAudio("beep", 1, 1, true);
  AudioSource* normal = audio_->PlayMultAudio("beep");
  ASSERT_NE(exempt, nullptr);
  ASSERT_NE(normal, nullptr);
  // An exempt one-shot hangs under the keyed sources' root, away from the other one-shots.
  EXPECT_EQ(exempt->gameObject()->parent()->name(), "Audio Root");
  Ref<Object> e(exempt->gameObject()), n(normal->gameObject());

  // 0.6 s of real time, during which game time stands still. Only the exempt source may reach its
  // 0.5 s.
  RunSeconds(float(kBeep + 0.1));
  EXPECT_FALSE(e) << "timed in real time";
  EXPECT_TRUE(n) << "no game time has passed";

  eng::Time::setTimeScale(1);
  // The ordinary source has used up none of its length yet, so its full 0.5 s counts from the game
  // time at which the pause ends.
  double start = eng::Time::time();
  // Two frames before the end it must still exist, and three frames after the end it must be gone.
  RunUntilGameTime(start + kBeep - 2 * kFrame);
  EXPECT_TRUE(n);
  RunUntilGameTime(start + kBeep + 3 * kFrame);
  EXPECT_FALSE(n);
}

TEST_F(Audio, ExemptOneShotIsOutsideTheGlobalOperationsAndTheRatio) {
  // No ratio is set in this test, so the 0.25 expected below is the one the service starts with.
  audio_->UseVolumeRatio(true);
  AudioSource* exempt = audio_->PlayMultAudio("long", 1, 1, true);
  AudioSource* normal = audio_->PlayMultAudio("long");
  EXPECT_FLOAT_EQ(exempt->volume, 1.f);
  EXPECT_FLOAT_EQ(normal->volume, 0.25f);
  // The exempt source plays on through a global pause, so a sound that has to be heard over a
  // paused game can be started this way.
  audio_->PauseAllAudio();
  EXPECT_TRUE(exempt->isPlaying());
  EXPECT_TRUE(normal->isPaused());
}

TEST_F(Audio, IsAudioPlayingForNeverPlayedAndRemovedNames) {
  // A name that was never played has no entry, and asking about it must simply give false.
  EXPECT_FALSE(audio_->IsAudioPlaying("indextouch"));
  audio_->PlayAudio("tick", false, 1.f);
  EXPECT_TRUE(audio_->IsAudioPlaying("tick"));
  // The tick lasts 0.25 s, so by about 0.317 s it has been removed and its name is unknown again.
  RunUntilGameTime(kTick + 4 * kFrame);
  EXPECT_FALSE(audio_->IsAudioPlaying("tick"));
  EXPECT_EQ(audio_->FindAudio("tick"), nullptr);
}

// Each start is the previous start plus the clip's length plus its gap: tick at 0, beep at 0.25 +
// 0.5 = 0.75 s, tone at 0.75 + 0.5 + 0.5 = 1.75 s.
TEST_F(Audio, JointClipsStartAfterEachLengthPlusItsGap) {
  std::vector<AudioSource*> ready;
  AudioSource* s = audio_->PlayJointAudio("seq", {"tick", "beep", "tone"}, {0.5f, 0.5f, 0.5f},
                                          [&](AudioSource* src) { ready.push_back(src); });
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "JointAudio:seq");
  // The callback has already run by the time the call returns, once for the whole sequence and not
  // once per clip.
  EXPECT_EQ(ready, std::vector<AudioSource*>{s});
  EXPECT_EQ(audio_->PlayJointAudio("seq", {"tick"}, {0.f}), nullptr) << "its source is still alive";
  EXPECT_EQ(CountChildren("Audio Root", "JointAudio:seq"), 1);

  // The tone ends at 2.75 s and its gap at 3.25 s, so at 3.5 s the whole sequence is over.
  RunUntilGameTime(3.5);
  auto at = [&](const char* clip) {
    auto t = TraceTimes("audio.play", clip);
    // A clip that never played gives -1, which fails the comparison below instead of reading the
    // front of an empty list.
    return t.empty() ? -1.0 : t.front();
  };
  EXPECT_NEAR(at("tick"), 0.0, 1e-3);
  EXPECT_NEAR(at("beep"), kTick + 0.5, 1.5 * kFrame);
  EXPECT_NEAR(at("tone"), kTick + kBeep + 1.0, 1.5 * kFrame);
  EXPECT_TRUE(log_->Contains("i: 0 clipName: tick,time:0"));
  EXPECT_TRUE(log_->Contains("i: 2 clipName: tone,time:"));
  EXPECT_EQ(audio_->JointSources.count("seq"), 1u) << "the source stays registered after the last clip";

  // A finished sequence keeps its key taken until it is removed by name, and only then can the
  // same key play again.
  audio_->RemoveJointAudio("seq");
  Frames(1);
  EXPECT_EQ(CountChildren("Audio Root", "JointAudio:seq"), 0);
  EXPECT_NE(audio_->PlayJointAudio("seq", {"tick"}, {0.f}), nullptr) << "a removed key plays again";
}

TEST_F(Audio, JointSequenceStopsAtAMissingClip) {
  // One gap is given for three clips. The second clip cannot be found, so the sequence ends there
  // and the third is never reached.
  audio_->PlayJointAudio("broken", {"tick", "nope", "beep"}, {0.f});
  // The tick takes 0.25 s, so 1.5 s leaves ample time for the beep to show up if the sequence
  // skipped the missing clip and went on.
  RunUntilGameTime(1.5);
  EXPECT_TRUE(log_->Contains("There is no this audio clip : nope"));
  EXPECT_TRUE(TraceTimes("audio.play", "beep").empty());
}

// Fills each registry first, clears, and then checks two things: only the persistent set is still
// known, and the sources themselves are left alone until the scene changes.
TEST_F(Audio, ClearingTheRegistryForgetsKeyedNamesButKeepsPersistentOnes) {
  AudioSource* keyed = audio_->PlayAudio("long", true, 1.f);
  AudioSource* kept = audio_->PlayPersistentAudio("tone", true, 1.f, 1.f);
  ASSERT_NE(kept, nullptr);
  // A persistent source has no parent, so it does not hang under a root that a scene change takes
  // away.
  EXPECT_EQ(kept->gameObject()->parent(), nullptr);
  audio_->PlayBgmAudio("beep", 1.f);
  audio_->PlayBundleAudio("song", nullptr, true, 1.f);
  audio_->PlayObjectAudio(Object::Create("Siren"), "tick", true);
  audio_->PlayJointAudio("pair", {"tick", "beep"}, {0.f, 0.f}, nullptr);
  // The bundle clip starts only after 0.1 s of real time, so its registry would still be empty
  // without this wait.
  RunSeconds(0.15f);
  // Makes sure there is something to clear, or the checks for emptiness below would pass without
  // proving anything.
  ASSERT_FALSE(audio_->BgmSources.empty());
  ASSERT_FALSE(audio_->ClipSources.empty());
  audio_->ClearAudioRegistry();
  EXPECT_TRUE(audio_->BgmSources.empty()) << "background tracks";
  EXPECT_TRUE(audio_->ClipSources.empty() && audio_->ClipNames.empty() && audio_->ClipAssets.empty()) << "bundle clips";
  EXPECT_TRUE(audio_->ObjectSources.empty() && audio_->ObjectNames.empty()) << "object-bound sources";
  EXPECT_TRUE(audio_->JointSources.empty() && audio_->JointNames.empty()) << "joint sources";
  EXPECT_TRUE(audio_->KeyedNames.empty());
  EXPECT_TRUE(keyed->isPlaying()) << "clearing neither stops nor destroys";
  // The source still sounds, but the service no longer knows it, so lookups by name report
  // nothing.
  EXPECT_FALSE(audio_->IsAudioPlaying("long"));
  EXPECT_EQ(audio_->FindAudio("long"), nullptr);
  EXPECT_TRUE(audio_->IsAudioPlaying("tone"));
  EXPECT_EQ(audio_->FindAudio("tone"), kept);

  // Taken while the source is alive, because the scene load destroys it and leaves keyed dangling.
  Ref<AudioSource> keyedRef(keyed);
  engine().scenes().LoadScene("two");
  Frames(1);
  EXPECT_FALSE(keyedRef);
  EXPECT_EQ(audio_->FindAudio("tone"), kept) << "a persistent source survives scene changes";
  EXPECT_TRUE(kept->isPlaying());
}

// Both operations are tried by name on a keyed clip and on a bundle clip. A stop silences both,
// while a pause leaves the bundle clip playing.
TEST_F(Audio, StopReachesKeyedAndBundleClipsAndPauseOnlyKeyedOnes) {
  struct Row {
    const char* what;
    std::function<void(MgrAudio&, const std::string&)> op;
    bool keyedPlays, clipPlays;
  } rows[] = {{"StopAudio", [](MgrAudio& a, const std::string& n) { a.StopAudio(n); }, false, false},
              {"PauseAudio", [](MgrAudio& a, const std::string& n) { a.PauseAudio(n); }, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    AudioSource* keyed = audio_->PlayAudio("long", true, 1.f);
    audio_->PlayBundleAudio("song", nullptr, true, 1.f);
    // Lets the bundle clip get past its 0.1 s wait, so that FindAudio can return it below.
    RunSeconds(0.15f);
    ASSERT_NE(keyed, nullptr);
    AudioSource* clip = audio_->FindAudio("song");
    ASSERT_NE(clip, nullptr);
    // Read before the operation, as the place a paused source has to hold while more time passes.
    float at = keyed->time();
    r.op(*audio_, "long");
    r.op(*audio_, "song");
    EXPECT_EQ(keyed->isPlaying(), r.keyedPlays);
    EXPECT_EQ(clip->isPlaying(), r.clipPlays);
    EXPECT_EQ(audio_->FindAudio("long"), keyed) << "nothing is unregistered";
    EXPECT_EQ(audio_->FindAudio("song"), clip);
    if (std::string(r.what) == "PauseAudio") {
      RunSeconds(0.1f);
      EXPECT_NEAR(keyed->time(), at, 1e-3) << "a paused source holds its place";
    }
    // Without this the next row would get the stopped source of this row back. Clearing makes it
    // start on a new one, while the old object stays in the scene unregistered.
    audio_->ClearAudioRegistry();
  }
}

TEST_F(Audio, PersistentOneOffIsRemovedAfterItsLength) {
  // The form with only a name does not loop and cleans up after itself, while the looping form
  // used in other tests stays.
  Ref<AudioSource> s(audio_->PlayPersistentAudio("beep"));
  ASSERT_TRUE(s);
  EXPECT_EQ(audio_->PersistentNames, std::vector<std::string>{"beep"});
  RunUntilGameTime(kBeep + 3 * kFrame);
  EXPECT_FALSE(s);
  EXPECT_TRUE(audio_->PersistentNames.empty());
}

// Starts one source in each way with a ratio of 0.25. An ordinary 0.8 becomes 0.2 and the joint
// 0.4 becomes 0.1, while bypassed, background and object-bound sources keep what was asked for.
TEST_F(Audio, VolumeRatioAppliesUnlessBypassed) {
  struct Case {
    const char* what;
    std::function<AudioSource*(MgrAudio&)> play;
    float expected;
  };
  const Case cases[] = {
      {"keyed", [](MgrAudio& a) { return a.PlayAudio("tick", false, 1); }, 0.25f},
      {"keyed, bypass", [](MgrAudio& a) { return a.PlayAudio("beep", false, 1.f, true); }, 1.f},
      {"keyed, volume form with bypass", [](MgrAudio& a) { return a.PlayAudio("tone", 0.8f, true); }, 0.8f},
      {"one-shot", [](MgrAudio& a) { return a.PlayMultAudio("tick", 0.8f); }, 0.2f},
      {"persistent", [](MgrAudio& a) { return a.PlayPersistentAudio("tick", true, 1.f, 1.f); }, 0.25f},
      {"joint", [](MgrAudio& a) { return a.PlayJointAudio("j", {"tick"}, {0.f}, nullptr, 0.4f); }, 0.1f},
      {"background", [](MgrAudio& a) { return a.PlayBgmAudio("long", 0.6f); }, 0.6f},
      {"object", [](MgrAudio& a) { return a.PlayObjectAudio(Object::Create("Prop"), "tick", true, 0.6f); }, 0.6f},
  };
  audio_->VolumeRatio = 0.25f;
  audio_->UseVolumeRatio(true);
  // No frame runs in this test, so no source is removed and the raw pointers stay valid until the
  // end.
  std::vector<std::pair<AudioSource*, float>> made;
  for (auto& c : cases) {
    AudioSource* s = c.play(*audio_);
    ASSERT_NE(s, nullptr) << c.what;
    EXPECT_FLOAT_EQ(s->volume, c.expected) << c.what;
    made.emplace_back(s, s->volume);
  }
  // Turning it off divides the ratio back out of every set except object-bound and background.
  audio_->UseVolumeRatio(false);
  for (std::size_t i = 0; i < made.size(); ++i) {
    bool untouched = std::string(cases[i].what) == "background" || std::string(cases[i].what) == "object";
    // A volume of 0.25 returns to 1. The division goes by set and not by how a source was started,
    // so a bypassed keyed source is divided too and goes from 1 to 4.
    EXPECT_FLOAT_EQ(made[i].first->volume, untouched ? made[i].second : made[i].second / 0.25f) << cases[i].what;
  }
  // A repeated call has to be recognised as no change, or the volume of 1 would be divided again
  // and become 4.
  audio_->UseVolumeRatio(false);
  EXPECT_FLOAT_EQ(made[0].first->volume, 1.f) << "setting the same value again changes nothing";
  // A source started after the ratio is switched off takes its volume unscaled.
  EXPECT_FLOAT_EQ(audio_->PlayAudio("long", false, 1.f)->volume, 1.f);
}

TEST_F(Audio, MissingClipsWarnAndMakeNothing) {
  for (const char* name : {"nope", "notaclip", "broken", ""}) {
    // Set by the callback, which must not run when there is no source to hand over.
    bool called = false;
    EXPECT_EQ(audio_->PlayAudio(name, false, 1.f, 1.f, [&](AudioSource*) { called = true; }), nullptr) << name;
    EXPECT_FALSE(called) << name;
    EXPECT_EQ(audio_->PlayMultAudio(name), nullptr) << name;
    EXPECT_EQ(audio_->PlayPersistentAudio(name), nullptr) << name;
    EXPECT_TRUE(log_->Contains(std::string("There is no this audio clip : ") + name)) << name;
  }
  EXPECT_TRUE(audio_->KeyedNames.empty());
  // The roots are made only when a source is really created, so failed plays leave the scene as it
  // was.
  EXPECT_EQ(world().Find("Audio Root"), nullptr);
  EXPECT_EQ(world().Find("MultAudio Root"), nullptr);
}

TEST_F(Audio, TraceNamesTheClipsTheGameAskedFor) {
  audio_->PlayAudio("tick", false, 1.f);
  audio_->StopAudio("tick");
  audio_->PlayMultAudio("beep");
  audio_->PlayBundleAudio("song");
  // Runs past the 0.1 s the bundle clip waits, since its play would otherwise be missing from the
  // trace.
  RunUntilGameTime(0.2);
  EXPECT_EQ(TraceTimes("audio.play", "tick").size(), 1u);
  EXPECT_EQ(TraceTimes("audio.stop", "tick").size(), 1u);
  EXPECT_EQ(TraceTimes("audio.play", "beep").size(), 1u);
  // The bundle source plays a copy of its clip, yet the trace has to list it under the requested
  // name.
  EXPECT_EQ(TraceTimes("audio.play", "song").size(), 1u);
}

TEST_F(Audio, BundleClipFromTheBuildPlaysAfterATenthAndIsRemovedAfterItsLength) {
  int ready = 0;
  audio_->PlayBundleAudio("song", [&](AudioSource*) { ++ready; });
  EXPECT_EQ(world().Find("Audio Root/Audio:song"), nullptr) << "it waits 0.1 s of real time first";
  RunSeconds(0.15f);
  EXPECT_EQ(ready, 1);
  AudioSource* s = audio_->FindAudio("song");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "Audio:song");
  EXPECT_EQ(audio_->ClipAssets.count("song"), 1u);
  // The loaded asset stays in ClipAssets under the name, apart from the copy the source holds.
  EXPECT_NE(s->clip, audio_->ClipAssets["song"]) << "the source plays its own copy";
  EXPECT_TRUE(audio_->IsAudioPlaying("song"));

  Ref<AudioSource> ref(s);
  // Brings the clock to 1.25 s, after the 0.1 s wait and the length of the clip.
  RunSeconds(1.1f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(audio_->ClipNames.empty());
  // The loaded asset has to go together with the source and the name, or it would stay held after
  // its clip has ended.
  EXPECT_TRUE(audio_->ClipAssets.empty());
}

TEST_F(Audio, LoopingBundleClipIsNotStartedTwice) {
  int ready = 0;
  // The same counter serves all three requests, so ready shows which of them handed over a source.
  auto count = [&](AudioSource*) { ++ready; };
  audio_->PlayBundleAudio("song", count, true, 1.f);
  RunSeconds(0.15f);
  ASSERT_EQ(ready, 1);
  // Looping and already playing: the request ends without a callback, so a caller cannot rely on
  // one to learn that the music is on.
  audio_->PlayBundleAudio("song", count, true, 1.f);
  RunSeconds(0.15f);
  EXPECT_EQ(ready, 1) << "a looping request for a playing clip does nothing";
  audio_->PlayBundleAudio("song", count, false, 1.f);
  RunSeconds(0.15f);
  EXPECT_EQ(ready, 2) << "a one-off request hands over the registered source";
  // Three requests, two callbacks and still one object under the root.
  EXPECT_EQ(CountChildren("Audio Root", "Audio:song"), 1);
}

TEST_F(Audio, BackgroundTrackIsReusedWhileRegisteredAndRemovedByName) {
  AudioSource* bgm = audio_->PlayBgmAudio("long", 0.6f);
  ASSERT_NE(bgm, nullptr);
  EXPECT_EQ(bgm->name(), "PayBGMAudio:long");
  EXPECT_TRUE(bgm->loop);
  Frames(5);
  float at = bgm->time();
  // A second request for a registered track applies the new volume to the live source. A keyed
  // replay differs in this, as it keeps the old volume.
  EXPECT_EQ(audio_->PlayBgmAudio("long", 0.3f), bgm);
  EXPECT_FLOAT_EQ(bgm->volume, 0.3f);
  // No frame runs between the two readings, so a difference could only come from a restart.
  EXPECT_NEAR(bgm->time(), at, 1e-3) << "the music does not restart";
  EXPECT_EQ(CountChildren("Audio Root", "PayBGMAudio:long"), 1);
  EXPECT_EQ(audio_->FindBgmAudio("long"), bgm);

  // Removal by name reaches the background set too. A delay of 0 is still given two frames before
  // the result is checked.
  audio_->RemoveAudioLater("long", 0, false);
  Frames(2);
  EXPECT_EQ(audio_->FindBgmAudio("long"), nullptr);
  EXPECT_EQ(CountChildren("Audio Root", "PayBGMAudio:long"), 0);
}

// Starts a source in each of five sets, then applies each global operation with different choices.
// One-shots and keyed sources are reached each time, the other sets only when chosen.
TEST_F(Audio, GlobalOperationsWalkOneShotsAndKeyedAndTheChosenSets) {
  AudioSource* oneShot = audio_->PlayMultAudio("long");
  AudioSource* keyed = audio_->PlayAudio("long", true, 1.f);
  audio_->PlayBundleAudio("song", nullptr, true, 1.f);
  AudioSource* persistent = audio_->PlayPersistentAudio("tone", true, 1.f, 1.f);
  Object* prop = Object::Create("Prop");
  AudioSource* bound = audio_->PlayObjectAudio(prop, "long", true);
  // The bundle source exists only after its 0.1 s wait, and the checks below need all five.
  RunSeconds(0.15f);
  AudioSource* bundle = audio_->FindAudio("song");
  ASSERT_NE(bundle, nullptr);
  // A stray child without a source under the one-shot root is reported and skipped.
  Object::Create("Stray", world().Find("MultAudio Root"));

  // The first flag chooses the bundle clips and the second the persistent sources. With both off,
  // those two sets play on.
  audio_->PauseAllAudio(false, false);
  EXPECT_TRUE(oneShot->isPaused());
  EXPECT_TRUE(keyed->isPaused());
  EXPECT_TRUE(bundle->isPlaying());
  EXPECT_TRUE(persistent->isPlaying());
  EXPECT_TRUE(log_->Contains("\"Stray\" under MultAudio Root has no audio source"));

  // One-shots and keyed sources are already paused here, so what changes is the two chosen sets.
  audio_->PauseAllAudio(true, true);
  EXPECT_TRUE(bundle->isPaused());
  EXPECT_TRUE(persistent->isPaused());
  EXPECT_TRUE(bound->isPlaying()) << "object-bound sources are never paused";

  // Resuming has to go on from this place. A fresh start would put the time back to 0.
  float before = keyed->time();
  audio_->ResumeAllAudio(true, true);
  EXPECT_TRUE(keyed->isPlaying());
  EXPECT_NEAR(keyed->time(), before, 1e-3) << "a paused source continues";
  EXPECT_TRUE(persistent->isPlaying());

  // Sets are chosen by field name here. Bundle clips are not named, so they stay unmuted.
  audio_->MuteAllAudio(true, {.persistent = true});
  EXPECT_TRUE(oneShot->mute);
  EXPECT_TRUE(keyed->mute);
  EXPECT_FALSE(bundle->mute);
  EXPECT_TRUE(persistent->mute);

  eng::Time::setTimeScale(0.5f);
  // With false as first argument the pitch follows the time scale, here 0.5. Bundle clips are not
  // chosen and keep 1.
  audio_->SyncAudioPitch(false, {.object = true});
  EXPECT_FLOAT_EQ(oneShot->pitch, 0.5f);
  EXPECT_FLOAT_EQ(keyed->pitch, 0.5f);
  EXPECT_FLOAT_EQ(bound->pitch, 0.5f);
  EXPECT_FLOAT_EQ(bundle->pitch, 1.f);
  audio_->SyncAudioPitch(true, true, true, true, true);  // the flag-by-flag form reaches the same sets
  EXPECT_FLOAT_EQ(keyed->pitch, 1.f);
  EXPECT_FLOAT_EQ(bound->pitch, 1.f);
  // Restored only after the check above. The scale was still 0.5 when the pitch went back to 1, so
  // true means a reset and not a second reading of the scale.
  eng::Time::setTimeScale(1);

  // The two flags have the same order as in the pause: bundle clips are stopped and persistent
  // ones are not.
  audio_->StopAllAudio(true, false);
  EXPECT_FALSE(oneShot->isPlaying());
  EXPECT_FALSE(keyed->isPlaying());
  EXPECT_FALSE(bundle->isPlaying());
  EXPECT_TRUE(persistent->isPlaying());
}

TEST_F(Audio, ObjectBoundPlayUsesTheCallersObject) {
  Object* prop = Object::Create("Crane");
  AudioSource* s = audio_->PlayObjectAudio(prop, "beep", false);
  ASSERT_NE(s, nullptr);
  // The source is added to the object that was passed in, with no child object and no audio root
  // involved.
  EXPECT_EQ(s->gameObject(), prop);
  EXPECT_EQ(audio_->FindObjectAudio(prop), s);
  EXPECT_TRUE(audio_->IsObjectAudioPlaying(prop));
  audio_->MuteObjectAudio(prop, true);
  EXPECT_TRUE(audio_->IsObjectAudioMuted(prop));
  EXPECT_EQ(audio_->ListObjectAudio(), std::vector<AudioSource*>{s});
  // Asking for a different clip on the same object gives the same component back, so an object has
  // one source in the service.
  EXPECT_EQ(audio_->PlayObjectAudio(prop, "tick", false), s) << "the object's own source is reused";

  RunUntilGameTime(kBeep + 3 * kFrame);
  EXPECT_EQ(audio_->FindObjectAudio(prop), nullptr) << "unregistered after the clip";
  EXPECT_FALSE(audio_->IsObjectAudioPlaying(prop));
  // The object belongs to the caller, so the end of a clip only unregisters the source. Destroying
  // it, as is done for keyed sources, would take the prop out of the scene.
  EXPECT_EQ(prop->GetComponent<AudioSource>(), s) << "the game's object keeps its source";
  // The clip is released at the end, so the next play has to load and assign it again.
  EXPECT_EQ(s->clip, nullptr);
  ASSERT_NE(audio_->PlayObjectAudio(prop, "beep", true), nullptr) << "and the clip loads again";
  EXPECT_NE(s->clip, nullptr);
}

TEST_F(Audio, RemovalWhileTheGameIsPausedRunsInRealTime) {
  AudioSource* s = audio_->PlayAudio("long", true, 1.f);
  Ref<Object> obj(s->gameObject());
  eng::Time::setTimeScale(0);
  // The time scale is already 0 at this call, so the 0.5 s is counted in real time. In game time
  // it would never run out while paused.
  audio_->RemoveAudioLater("long", 0.5f, false);
  RunSeconds(0.6f);
  EXPECT_FALSE(obj);
  EXPECT_EQ(audio_->FindAudio("long"), nullptr);
}

TEST_F(Audio, RandomPlaysPickFromTheList) {
  // A list of one makes the pick certain. With looping on, the choice is played as a keyed source.
  AudioSource* s = audio_->PlayRandomAudio({"tick"}, true);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "Audio:tick");
  EXPECT_TRUE(s->loop);
  // Without looping the pick becomes a one-shot. Either name is accepted, so the test does not
  // depend on the random choice.
  AudioSource* one = audio_->PlayRandomAudio({"beep", "tone"}, false);
  ASSERT_NE(one, nullptr);
  EXPECT_TRUE(one->name() == "MultAudio:beep" || one->name() == "MultAudio:tone") << one->name();
  // An empty list has nothing to pick from and gives null.
  EXPECT_EQ(audio_->PlayRandomAudio({}, true), nullptr);
}

TEST_F(Audio, AnimationEventsPlayOnlyWhileTheSpriteIsSeen) {
  // Makes sure the render system is there, since the visibility of the sprite depends on a camera
  // and a renderer at work.
  engine().Service<eng::RenderSystem>();
  engine().setScreenSize(400, 300);
  Object* camObj = Object::Create("Main Camera");
  camObj->setTag("MainCamera");
  // With the camera 40 units to the side and an orthographic size of 2, the sprite at its default
  // position is out of view.
  camObj->transform().setPosition({40, 0, -10});  // looking away from the sprite at first
  camObj->AddComponent<eng::Camera>()->orthographicSize = 2;
  Object* sprite = Object::Create("Dino");
  auto* sr = sprite->AddComponent<eng::SpriteRenderer>();
  sr->sprite = eng::FindSprite("services/dot");
  ASSERT_NE(sr->sprite, nullptr);
  auto* ae = sprite->AddComponent<AE_Audio>();
  // One frame lets visibility be worked out before the first events arrive.
  Frames(1);

  // Called by name with a string argument. The result tells that the method was found and called,
  // not that a sound was played, since the sprite is out of view here.
  ASSERT_TRUE(ae->CallMethod("PlayKeyedIfVisible", std::string("tick")));
  ae->PlayOneShotIfVisible("beep");
  ae->PlayRandomIfVisible("tick beep");
  // Neither root exists, which proves that none of the three calls got as far as making a source.
  EXPECT_EQ(world().Find("Audio Root"), nullptr);
  EXPECT_EQ(world().Find("MultAudio Root"), nullptr);

  camObj->transform().setPosition({0, 0, -10});
  // The camera has moved, but isVisible changes only after a frame has been run.
  Frames(1);
  ASSERT_TRUE(sr->isVisible());
  ae->PlayKeyedIfVisible("tick");
  EXPECT_NE(audio_->FindAudio("tick"), nullptr);
  // The names are separated by spaces, and the surrounding ones are dropped. Tone is thus the only
  // candidate and the pick is certain.
  ae->PlayRandomIfVisible("  tone  ");
  EXPECT_EQ(CountChildren("MultAudio Root", "MultAudio:tone"), 1);
  ae->StopKeyed("tick");
  EXPECT_FALSE(audio_->IsAudioPlaying("tick"));
  ae->PlayKeyedLoop("long");
  EXPECT_TRUE(audio_->FindAudio("long")->loop);

  // A disabled renderer counts as not seen, even though the sprite is still in front of the
  // camera.
  sr->setEnabled(false);
  ae->PlayOneShotIfVisible("beep");
  EXPECT_EQ(CountChildren("MultAudio Root", "MultAudio:beep"), 0);
  ae->PlayOneShot("beep");
  EXPECT_EQ(CountChildren("MultAudio Root", "MultAudio:beep"), 1) << "the plain forms play whatever is seen";
}

}  // namespace
}  // namespace ft::test
