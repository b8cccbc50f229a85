// Bundle clips when the build takes its assets from bundles: the clip comes out of a
// real bundle file in the streaming folder, packed here by the build's packer.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "src/core/App.h"
#include "src/core/MgrBundle.h"
#include "src/services/MgrAudio.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/PackedStreaming.h"

namespace ft::test {
namespace {

// Config packs the bundle folder and points the app's streaming path at it, and SetUp then puts
// App into bundle mode before asking it for the audio service.
class BundleAudio : public ServicesTest {
 protected:
  eng::EngineConfig Config() override {
    eng::EngineConfig c = ServicesTest::Config();
    streaming_ =
        PackStreamingFolder("ft-services-streaming", "", {std::string(FT_TEST_DATA_DIR) + "/services/bundled"});
    c.app.streamingAssetsPath = streaming_;
    return c;
  }
  void SetUp() override {
    ServicesTest::SetUp();
    eng::FieldOverride o;
    ASSERT_TRUE(eng::ParseOverrideKey("App._AssetType", o));
    o.value = "Bundle";
    // The override has to be in place before App is asked for anything; the last assertion of the
    // set-up checks that it reached the instance.
    eng::AddGlobalOverride("App", o);
    audio_ = App::GetAudio();
    ASSERT_NE(audio_, nullptr);
    ASSERT_EQ(App::Instance()->_AssetType, AssetSource::Bundle);
  }
  // The overrides are global, so they are cleared here or the next test would start in bundle mode
  // as well. The packed folder goes last, after the engine is down.
  void TearDown() override {
    eng::ClearGlobalOverrides();
    ServicesTest::TearDown();
    std::filesystem::remove_all(streaming_);
  }
  std::string streaming_;
  MgrAudio* audio_ = nullptr;
};

TEST_F(BundleAudio, ClipComesFromItsBundleWhichIsUnloadedAfterwards) {
  eng::AudioSource* ready = nullptr;
  audio_->PlayBundleAudio("song", [&](eng::AudioSource* s) { ready = s; });
  // Delivery takes some frames, so the test waits up to 30 of them and stops at the first one that
  // brings the source.
  for (int i = 0; i < 30 && !ready; ++i) Frames(1);
  ASSERT_NE(ready, nullptr) << "the bundle \"song\" was not delivered";
  EXPECT_EQ(ready->name(), "Audio:song");
  EXPECT_TRUE(ready->isPlaying());
  EXPECT_FALSE(App::GetBundle()->IsBundleLoaded("song")) << "unloaded once the clip was taken";
  EXPECT_EQ(TraceTimes("audio.play", "song").size(), 1u);

  // The reference is taken while the source lives and turns false once it is destroyed; the raw
  // pointer would only dangle.
  eng::Ref<eng::AudioSource> ref(ready);
  RunSeconds(1.2f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(audio_->ClipAssets.empty());
  // The clip can be had again after its removal.
  ready = nullptr;
  audio_->PlayBundleAudio("song", [&](eng::AudioSource* s) { ready = s; });
  for (int i = 0; i < 30 && !ready; ++i) Frames(1);
  EXPECT_NE(ready, nullptr);
}

TEST_F(BundleAudio, AMissingBundleMakesNothing) {
  bool called = false;
  audio_->PlayBundleAudio("nosuchclip", [&](eng::AudioSource*) { called = true; });
  // This is the same 30 frames a real bundle gets above, so the silence is not just a check made
  // too early.
  Frames(30);
  EXPECT_FALSE(called);
  EXPECT_EQ(audio_->FindAudio("nosuchclip"), nullptr);
}

}  // namespace
}  // namespace ft::test
