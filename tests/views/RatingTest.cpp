// The rating invitation, the rating view and the rating dinosaur on each store channel.
#include <gtest/gtest.h>

#include "src/core/App.h"
#include "src/support/AppleRateView.h"
#include "src/support/CenterRate.h"
#include "src/support/Rate.h"
#include "tests/views/ViewsFixture.h"

namespace ft::test {
namespace {

class Rating : public ViewsTest {
 protected:
  /// One start of a screen carrying the prompt: true when the prompt showed.
  bool StartScreen() {
    // One prompt is placed, given a frame to decide, read and removed at once, so that the next
    // start does not meet an old prompt. The counter lives in the preferences and carries on from
    // start to start.
    eng::Object* prompt = Place("Prefabs/Support/CenterRate");
    Frames(1);
    bool shown = prompt->Find("All")->activeSelf();
    eng::Object::DestroyImmediate(prompt);
    return shown;
  }
  int counter() { return prefs().GetInt(CenterRate::kCounterKey, 0); }
};

TEST_F(Rating, ThePromptShowsOnceTheCounterPassesTheThresholdOnTheChannelsThatAsk) {
  struct Case {
    const char* channel;
    int counterBefore;
    bool shown;
    int counterAfter;
  };
  // A start adds one and the prompt shows when the result is above 3: from 2 the counter becomes 3
  // and nothing shows, from 3 it becomes 4 and the prompt appears. On the Google and Apple
  // channels the counter does not move, not even from 9.
  const Case cases[] = {
      {"HuaWeiFree", 2, false, 3}, {"HuaWeiFree", 3, true, 4},  {"AmazonPaid", 0, false, 1}, {"AmazonFree", 7, true, 8},
      {"GooglePaid", 9, false, 9}, {"GoogleFree", 3, false, 3}, {"ApplePay", 3, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channel << " at " << c.counterBefore);
    // Each row gets a newly set up engine, and the channel and counter are written before the
    // prompt is placed because it acts on them in its first frame.
    TearDown();
    SetUp();
    UseChannel(c.channel);
    prefs().SetInt(CenterRate::kCounterKey, c.counterBefore);
    EXPECT_EQ(StartScreen(), c.shown);
    EXPECT_EQ(counter(), c.counterAfter);
  }
}

TEST_F(Rating, TheBadgeShowsTheChannelsStoreAndTheTextItsLanguage) {
  UseChannel("AmazonFree");
  // 5 is already past the threshold, so the prompt is up and its badge and text can be read.
  prefs().SetInt(CenterRate::kCounterKey, 5);
  eng::Object* prompt = Place("Prefabs/Support/CenterRate");
  Frames(1);
  EXPECT_FALSE(prompt->Find("All/Panel/Google")->activeSelf());
  EXPECT_TRUE(prompt->Find("All/Panel/Amazon")->activeSelf());
  EXPECT_FALSE(prompt->Find("All/Panel/HuaWei")->activeSelf());
  EXPECT_TRUE(prompt->Find("All/Panel/Texts/English")->activeSelf());
  EXPECT_FALSE(prompt->Find("All/Panel/Texts/Chinese")->activeSelf());
}

TEST_F(Rating, LaterWaitsTenStartsAndTheButtonsWaitASecond) {
  UseChannel("HuaWeiPaid");
  prefs().SetInt(CenterRate::kCounterKey, 5);
  eng::Object* prompt = Place("Prefabs/Support/CenterRate");
  eng::Ref<eng::Object> alive(prompt);
  // 30 frames are half a second, too early for the buttons. With 31 more the prompt is 61 frames
  // old, just over the one second wait.
  Frames(30);
  Tap(prompt, "All/Panel/Late");
  EXPECT_TRUE(alive) << "half a second in, the buttons do not answer yet";
  Frames(31);
  Tap(prompt, "All/Panel/Late");
  Frames(1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(counter(), CenterRate::kAfterAnswer);
  int quiet = 0;
  while (!StartScreen()) ++quiet;
  // The first start after the answer raises -7 to -6 and the tenth raises 2 to 3, all of them
  // quiet. The eleventh reaches 4 and shows the prompt, which ends the loop.
  EXPECT_EQ(quiet, 10) << "from -7 it shows again when the counter has reached 3";
  EXPECT_TRUE(opened().empty());
}

TEST_F(Rating, OkOpensTheChannelsRatingPageOnlyThroughTheGate) {
  UseChannel("HuaWeiFree");
  prefs().SetInt(CenterRate::kCounterKey, 4);
  eng::Object* prompt = Place("Prefabs/Support/CenterRate");
  // 70 frames are about 1.17 s, enough for the buttons to answer.
  Frames(70);
  Tap(prompt, "All/Panel/OK");
  Frames(1);
  // The counter is set back by the tap itself, before the gate has been solved, so leaving the
  // gate unanswered also buys the quiet starts.
  EXPECT_EQ(counter(), CenterRate::kAfterAnswer);
  EXPECT_TRUE(opened().empty()) << "nothing opens before a grown-up solved the gate";
  ASSERT_NE(OpenGate(), nullptr);
  OpenGate()->Pass();
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(opened()[0], App::Instance()->_RateUrlHuaWeiFree);
}

TEST_F(Rating, TheRateViewOpensOnePagePerHalfSecond) {
  // With the gate off a tap reaches the page directly, so the number of opened pages shows which
  // taps were accepted.
  Set("App", "_UseKidLock", false);
  UseChannel("AmazonPaid");
  eng::Object* view = Place("Prefabs/Support/Rate");
  Frames(1);
  EXPECT_TRUE(view->Find("Panel/English")->activeSelf());
  Tap(view, "Panel/OK");
  Frames(10);
  Tap(view, "Panel/OK");
  EXPECT_EQ(opened().size(), 1u) << "the second touch within 0.5 s only pops";
  // The third tap comes 35 frames (0.58 s) after the first but only 25 (0.42 s) after the second.
  // It must open a page, so the wait runs from the last accepted tap and an ignored one does not
  // extend it.
  Frames(25);
  Tap(view, "Panel/OK");
  ASSERT_EQ(opened().size(), 2u);
  EXPECT_EQ(opened()[1], App::Instance()->_RateUrlAmazonPaid);
}

class RatingDinosaur : public ViewsTest {
 protected:
  // The component sits on the "Character" child, while view_ keeps the root, whose active state
  // tells whether the dinosaur is shown.
  AppleRateView* Make() {
    view_ = Place("Prefabs/Support/AppleRateView");
    Frames(1);
    return view_->Find("Character")->GetComponent<AppleRateView>();
  }
  eng::Object* view_ = nullptr;
};

TEST_F(RatingDinosaur, ShowsOnGoogleAndAppleUntilThreeTapsWereCounted) {
  struct Case {
    const char* channel;
    int apple, google;
    bool visible;
  };
  // A count of 3 still shows the dinosaur and 4 hides it. The unequal pairs prove that each store
  // reads its own count: ApplePay with 3 and 9 is visible, although 9 would hide it on Google.
  const Case cases[] = {{"GoogleFree", 1, 1, true}, {"GooglePaid", 9, 3, true}, {"GoogleFree", 1, 4, false},
                        {"ApplePay", 3, 9, true},   {"ApplePay", 4, 1, false},  {"HuaWeiFree", 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channel << " " << c.apple << " " << c.google);
    TearDown();
    SetUp();
    UseChannel(c.channel);
    prefs().SetInt(AppleRateView::kAppleKey, c.apple);
    prefs().SetInt(AppleRateView::kGoogleKey, c.google);
    Make();
    EXPECT_EQ(view_->activeSelf(), c.visible);
  }
}

TEST_F(RatingDinosaur, PlaysEveryMoodInTurnBeforeAnyComesBack) {
  UseChannel("GoogleFree");
  AppleRateView* dino = Make();
  EXPECT_EQ(dino->prefix(), "playful_");
  // The first mood has already been drawn from the six when the view starts, so five remain.
  EXPECT_EQ(dino->moodBag().size(), 5u) << "the bag holds the moods not yet played";
  EXPECT_EQ(dino->_SkeAni->AnimationName, "playful_start");
  std::set<std::string> seen{dino->prefix()};
  std::string last = dino->prefix();
  // The limit is 4200 frames, 70 s at 60 frames a second, so a mood that never comes ends the loop
  // and fails the count below. Only a change of prefix is recorded.
  for (int frames = 0; frames < 60 * 70 && seen.size() < 6; ++frames) {
    Frames(1);
    if (dino->prefix() != last) seen.insert(last = dino->prefix());
  }
  EXPECT_EQ(seen.size(), 6u) << "six moods, each once, in about a minute";
}

TEST_F(RatingDinosaur, ATapCountsOnlyThroughTheGateAndOnlyOnce) {
  UseChannel("GoogleFree");
  prefs().SetInt(AppleRateView::kGoogleKey, 2);
  AppleRateView* dino = Make();
  Tap(view_, "Character/Dino");
  EXPECT_EQ(dino->_SkeAni->AnimationName, dino->prefix() + "click");
  RunSeconds(0.5f);
  ASSERT_NE(OpenGate(), nullptr) << "after 0.4 s the gate asks";
  eng::Object::Destroy(OpenGate()->gameObject());  // the grown-up closes it
  Frames(1);
  // The gate was closed without Pass, so the stored count is still the 2 written above.
  EXPECT_EQ(prefs().GetInt(AppleRateView::kGoogleKey, 1), 2);
  Tap(view_, "Character/Dino");
  RunSeconds(0.5f);
  // The first tap uses up this opening of the view even though it was not counted.
  EXPECT_EQ(OpenGate(), nullptr) << "no second tap until the view opens again";

  TearDown();
  SetUp();
  UseChannel("ApplePay");
  Set("App", "_UseKidLock", false);
  Make();
  Tap(view_, "Character/Dino");
  RunSeconds(0.5f);
  // Nothing was stored on this fresh start, so the read would fall back to 1. Getting 2 shows that
  // the tap was counted and written.
  EXPECT_EQ(prefs().GetInt(AppleRateView::kAppleKey, 1), 2);
  EXPECT_TRUE(opened().empty()) << "the dinosaur counts; it opens no page";
}

TEST_F(RatingDinosaur, ACountedTapOnTheTitlesDinosaurOpensTheRatingViewForTheGrownUp) {
  UseChannel("GoogleFree");  // with the parental gate on, as the game ships
  // The title is loaded from the game's own scenes folder, so the folder has to be switched before
  // Load.
  engine().scenes().setScenesDir(std::string(FT_CONTENT_DIR) + "/scenes");
  Load("title");
  Frames(2);
  auto* dino = world().FindObjectOfType<AppleRateView>();
  ASSERT_NE(dino, nullptr) << "the title carries the rating dinosaur";
  // The path starts at the component's own object, so it is "Dino" here and not "Character/Dino"
  // as from the root of the placed view.
  Tap(dino->gameObject(), "Dino");
  RunSeconds(0.5f);
  EXPECT_EQ(world().FindObjectOfType<Rate>(), nullptr) << "nothing before the grown-up answers";
  ASSERT_NE(OpenGate(), nullptr);
  OpenGate()->Pass();
  Frames(1);
  Rate* rate = world().FindObjectOfType<Rate>();
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->gameObject()->parent()->name(), "UI Root");
  EXPECT_TRUE(rate->gameObject()->Find("Panel/English")->activeSelf());

  // The lock is switched off on the running App only now, after the gate has been tested, so that
  // OK opens the page directly.
  App::Instance()->_UseKidLock = false;
  Tap(rate->gameObject(), "Panel/OK");
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(opened()[0], App::Instance()->_RateUrlGoogleFree);
  Tap(rate->gameObject(), "Panel/Close");
  Frames(1);
  EXPECT_EQ(world().FindObjectOfType<Rate>(), nullptr) << "the close button takes it away";
}

}  // namespace
}  // namespace ft::test
