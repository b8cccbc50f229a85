// The victory display's stars, the sprite frame animation's ends and the tap guide.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/UISprite.h"
#include "src/core/App.h"
#include "src/firefighting/VictoryAudio.h"
#include "src/services/MgrLanguage.h"
#include "src/services/ViewBase.h"
#include "src/guides/FingerGuideClick.h"
#include "src/guides/SpriteAnimation.h"
#include "tests/firefighting/FireFixture.h"

namespace ft::test {
namespace {

// The three pops are checked in a narrow window around their due time. For the second star the
// clock stands at 0.54 s after the first pass, runs 1 - 0.04 - 0.54 = 0.42 s to 0.96 s, where its
// tween must still be off, then 0.08 s to 1.04 s, where it must be on.
TEST_F(FireTest, TheVictoryCheersAndSwitchesItsStarsOnHalfASecondApart) {
  LoadFireTest(TruckColor::GreenCar);
  // Cleared after the scene load, so the counts below see just the lines that the display itself
  // causes.
  TraceLines().clear();
  eng::Object* display = eng::Instantiate("Prefabs/FireVictory");
  ASSERT_NE(display, nullptr);
  Frames(1);
  EXPECT_EQ(TraceCount("audio.play end_cheers"), 1);
  EXPECT_EQ(TraceCount("audio.stop firetruck_loop"), 1);
  auto& victory = *display->GetComponent<VictoryAudio>();
  const eng::Ref<eng::TweenScale>* pops[] = {&victory.startScal1, &victory.startScal2, &victory.startScal3};
  // Measured from the display's start, one frame ago.
  const float times[] = {0.5f, 1, 1.5f};
  float now = 1.f / 60;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    RunSeconds(times[i] - 0.04f - now);
    EXPECT_FALSE((*pops[i])->enabled());
    RunSeconds(0.08f);
    now = times[i] + 0.04f;
    EXPECT_TRUE((*pops[i])->enabled());
  }
  // By now, at 1.54 s, all three tweens are enabled, yet _Stars[2] is still inactive after this
  // call: a running pop and an active star are separate states. The call's number counts from one
  // and the array from zero.
  victory.OpenStar02();
  EXPECT_TRUE(victory._Stars[1]->activeSelf());
  EXPECT_FALSE(victory._Stars[2]->activeSelf());
}

TEST_F(FireTest, TheVictoryBannerCheersInTheGamesLanguage) {
  LoadFireTest(TruckColor::BlueCar);
  MgrLanguage* language = App::GetLanguage();
  ASSERT_NE(language, nullptr);
  language->type = LanguageSource::Player;
  // Sets the lowest kLanguageCount bits, one for each language; a count of 3 would give binary
  // 111. The count has to stay below the width of an int for the shift to work.
  language->selectLanguage = (1 << kLanguageCount) - 1;
  struct Case {
    LanguageType language;
    const char* text;
  } cases[] = {{LanguageType::English, "Well done!"},
               {LanguageType::Chinese, "太棒了！"},
               {LanguageType::German, "Super gemacht!"},
               {LanguageType::Arabic, "أحسنت!"},
               {LanguageType::Malay, "Syabas!"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The language is chosen before the display is made, because the display is expected to show
    // it after its first frame.
    language->languageType = c.language;
    eng::Object* display = eng::Instantiate("Prefabs/FireVictory");
    ASSERT_NE(display, nullptr);
    Frames(1);
    std::vector<std::string> shown;
    // Labels of inactive objects are filtered out, and the whole list is compared. No visible
    // label fails the test, and so do two.
    for (auto* label : display->GetComponentsInChildren<eng::WorldLabel>(true))
      if (label->object().activeInHierarchy()) shown.push_back(label->text);
    EXPECT_EQ(shown, std::vector<std::string>{c.text});
    eng::Object::DestroyImmediate(display);
  }
  // Every interface language has its own cheer, so none shows an empty ribbon.
  eng::Object* display = eng::Instantiate("Prefabs/FireVictory");
  auto* view = display->GetComponent<ViewBase>();
  ASSERT_NE(view, nullptr);
  // The casts rely on the language values running without a gap from 0 to kLanguageCount - 1. The
  // size is asserted before objects[0] is read and the label before its text, so a gap in the
  // prefab stops here with the language's name.
  for (int i = 0; i < kLanguageCount; ++i) {
    auto& objects = view->ObjectsFor(LanguageType(i));
    ASSERT_EQ(objects.size(), 1u) << LanguageTypeName(LanguageType(i));
    auto* label = objects[0]->GetComponent<eng::WorldLabel>();
    ASSERT_NE(label, nullptr) << LanguageTypeName(LanguageType(i));
    EXPECT_FALSE(label->text.empty()) << LanguageTypeName(LanguageType(i));
  }
}

class FramesTest : public FireTest {
 protected:
  // Starts the sprite on a known picture, sets the animation's fields, and then runs a frame so
  // that the component starts with those values. Setting them after the frame would be too late
  // for auto play. The sprite name is checked with EXPECT because a fatal assertion cannot be used
  // in a function that returns a value.
  SpriteAnimation& Make(const std::string& prefix, LastFrameType end, bool autoPlay = true) {
    eng::Object* o = world().CreateObject("frames " + prefix);
    auto* sprite = o->AddComponent<eng::UISprite>();
    EXPECT_TRUE(sprite->SetSpriteName("fx/flame_0"));
    sprite->width = sprite->height = 64;
    auto* frames = o->AddComponent<SpriteAnimation>();
    frames->m_Prefix = prefix;
    frames->m_LastFrameType = end;
    frames->m_AutoPlay = autoPlay;
    Frames(1);
    return *frames;
  }
  static std::string Shown(const SpriteAnimation& a) { return a.GetComponent<eng::UISprite>()->spriteName(); }
};

TEST_F(FramesTest, OneMatchingSpriteNeverAdvances) {
  auto& a = Make("smoke", LastFrameType::Null);
  ASSERT_EQ(a.frameNames().size(), 1u);
  RunSeconds(1);
  // Make put a flame picture on the sprite, so finding "smoke" proves that the animation replaced
  // it with its own first match.
  EXPECT_EQ(Shown(a), "smoke");
  EXPECT_EQ(a.currentFrame(), 0);
}

TEST_F(FramesTest, PlayingBackwardFromFrameZeroStartsAtTheLastFrame) {
  auto& a = Make("flame_", LastFrameType::Null, false);
  ASSERT_EQ(a.frameNames().size(), 4u);
  // With four names and the index at 0, playing backward wraps to 3 inside the call, before
  // another frame runs. One step later the index is 2.
  a.PlayFrames(false);
  EXPECT_EQ(a.currentFrame(), 3);
  EXPECT_EQ(Shown(a), "flame_3");
  RunSeconds(0.12f);
  EXPECT_EQ(Shown(a), "flame_2");
}

TEST_F(FramesTest, EmptyPlaysOnceAndHidesFirstFramePlaysOnceAndRestsOnFrameZero) {
  auto& hidden = Make("flame_", LastFrameType::Empty);
  auto& rests = Make("flame_", LastFrameType::FirstFrame);
  EXPECT_FALSE(hidden.m_Loop);
  // At 0.25 s both animations are still on their way through the four flames; at 0.65 s both have
  // ended. The extra second at the end shows that the resting one does not start over.
  RunSeconds(0.25f);
  EXPECT_TRUE(hidden.IsPlayingFrames());
  EXPECT_NE(Shown(rests), "flame_0");
  RunSeconds(0.4f);
  EXPECT_FALSE(hidden.IsPlayingFrames());
  EXPECT_TRUE(hidden.IsSpriteHidden());
  EXPECT_FALSE(rests.IsPlayingFrames());
  EXPECT_FALSE(rests.IsSpriteHidden());
  EXPECT_EQ(Shown(rests), "flame_0");
  RunSeconds(1);
  EXPECT_EQ(Shown(rests), "flame_0");
}

TEST_F(FireTest, ATapGuideDismissedBeforeItShowsIsGoneWithoutEverShowing) {
  LoadFireTest(TruckColor::RedCar);
  for (bool dismissEarly : {true, false}) {
    SCOPED_TRACE(dismissEarly);
    eng::Object* guide = eng::Instantiate("Prefabs/FireTapGuide");
    ASSERT_NE(guide, nullptr);
    // The reference turns false once the guide is destroyed, so it can be tested where the raw
    // pointer could not be used any more.
    eng::Ref<eng::Object> alive(guide);
    auto& click = *guide->GetComponent<FingerGuideClick>();
    click._Duration = 0.5f;
    Frames(1);
    EXPECT_EQ(guide->transform().localScale().x, 0);
    // The early dismissal comes about 0.1 s into a 0.5 s wait. The guide must still exist, at
    // scale zero, 0.25 s later and be gone after 0.35 s, which brackets the 0.3 s.
    if (dismissEarly) {
      RunSeconds(0.1f);
      click.DismissGuide();
      RunSeconds(0.25f);
      ASSERT_TRUE(alive);
      EXPECT_EQ(guide->transform().localScale().x, 0);
      RunSeconds(0.1f);
      EXPECT_FALSE(alive) << "destroyed 0.3 s after the dismissal";
    } else {
      RunSeconds(1.1f);
      EXPECT_NEAR(guide->transform().localScale().x, 1, 1e-3);
      EXPECT_TRUE(click.finger->GetComponent<eng::TweenScale>()->enabled()) << "the finger pulses";
      // This pass never dismisses its guide, so the test removes it and runs a frame for the
      // removal to happen.
      eng::Object::Destroy(guide);
      Frames(1);
    }
  }
}

}  // namespace
}  // namespace ft::test
