// The addition gate in front of every link that leaves the app.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "src/core/App.h"
#include "src/core/MgrPrefab.h"
#include "src/promotion/NumLockView.h"
#include "tests/promotion/PromoFixture.h"

namespace ft::test {
namespace {

class Gate : public PromoTest {
 protected:
  // Opens a gate and runs one frame before handing out its view. The check is an EXPECT with a
  // null return because ASSERT cannot be used in a function that returns a value.
  NumLockView* Open(std::function<void()> onSuccess) {
    eng::Object* gate = App::GetPrefab()->ShowParentalGate(std::move(onSuccess));
    EXPECT_NE(gate, nullptr);
    Frames(1);
    return gate ? gate->GetComponent<NumLockView>() : nullptr;
  }
  static void Press(eng::Object* o) {
    eng::UIEventListener::Get(o)->OnPress(true);
    eng::UIEventListener::Get(o)->OnPress(false);
  }
  static int Shown(const eng::Ref<eng::Object>& label) { return std::stoi(label->GetComponent<eng::UILabel>()->text); }
  // The slot after the right one, wrapping from 2 to 0, so it always differs from the right slot.
  int WrongIndex(NumLockView* g) { return (g->correctIndex() + 1) % 3; }
};

// The addends allow 5 * 4 = 20 pairs with sums from 2 to 9, which makes eight. The sums 2 (1+1)
// and 9 (5+4) have one pair each, so many openings are needed before all of them can be expected
// to turn up.
TEST_F(Gate, ThreeDifferentAnswersOneOfThemTheSum) {
  std::set<int> slots, sums;
  for (int i = 0; i < 300; ++i) {
    NumLockView* g = Open(nullptr);
    int a = Shown(g->_AddNum1), b = Shown(g->_AddNum2);
    EXPECT_TRUE(a >= 1 && a <= 5 && b >= 1 && b <= 4) << a << "+" << b;
    std::set<int> labels;
    for (int k = 0; k < 3; ++k) {
      int v = Shown(g->_AnsNums[k]);
      labels.insert(v);
      EXPECT_TRUE(v >= 1 && v <= 9) << v;
    }
    EXPECT_EQ(labels.size(), 3u);
    EXPECT_EQ(Shown(g->_AnsNums[g->correctIndex()]), a + b);
    slots.insert(g->correctIndex());
    sums.insert(a + b);
    // Each gate is destroyed at once, so 300 of them do not pile up in the scene.
    eng::Object::DestroyImmediate(g->gameObject());
  }
  EXPECT_EQ(slots.size(), 3u);
  EXPECT_EQ(sums.size(), 8u) << "every sum from 2 to 9 turns up";
}

TEST_F(Gate, ASeededRunAsksTheSameQuestionsAgainAnotherSeedOthers) {
  // What the gate shows, over several openings, from the game's one random source.
  auto questions = [&](std::uint64_t seed) {
    // Seeding comes before the first opening, so each run starts from a known state of the
    // generator. The addends, the right slot and the answers go into one list, so a change in any
    // of them, or in their order, breaks the comparison.
    eng::Random::Seed(seed);
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
      NumLockView* g = Open(nullptr);
      shown.insert(shown.end(), {g->addend1(), g->addend2(), g->correctIndex()});
      shown.insert(shown.end(), g->answers().begin(), g->answers().end());
      eng::Object::DestroyImmediate(g->gameObject());
    }
    return shown;
  };
  auto first = questions(2024);
  auto again = questions(2024);
  auto other = questions(2025);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST_F(Gate, AWrongAnswerShakesAndTheRightOneStillPasses) {
  int passed = 0;
  NumLockView* g = Open([&] { ++passed; });
  // The reference turns false once the object is destroyed, which is how the test sees the gate go
  // away without touching a dead view.
  eng::Ref<eng::Object> view(g->gameObject());
  eng::Time::setTimeScale(0);  // as over a paused game: everything runs in real time
  Press(g->_Anses[WrongIndex(g)].get());
  Frames(2);
  EXPECT_TRUE(g->GetComponent<eng::Animator>()->IsInState("Shake"));
  RunSeconds(1);
  EXPECT_EQ(passed, 0);
  ASSERT_TRUE(view);
  Press(g->_Anses[g->correctIndex()].get());
  // The two waits bracket the delay: 0.45 s after the press the callback must not have run, and at
  // 0.45 + 0.3 = 0.75 s it must have run exactly once and the gate must be gone.
  RunSeconds(0.45f);
  EXPECT_EQ(passed, 0) << "the success waits for the answer's flight";
  RunSeconds(0.3f);
  EXPECT_EQ(passed, 1);
  EXPECT_FALSE(view);
  eng::Time::setTimeScale(1);
}

TEST_F(Gate, ClosingNeverRunsTheSuccess) {
  int passed = 0;
  NumLockView* g = Open([&] { ++passed; });
  eng::Ref<eng::Object> view(g->gameObject());
  // The right answer is looked up before closing, while the view is certainly alive. The close
  // button gets only the press, without a release, and that alone has to shut out the answer that
  // follows.
  eng::Object* right = g->_Anses[g->correctIndex()].get();
  eng::UIEventListener::Get(g->_Close.get())->OnPress(true);
  Press(right);  // too late: the close took the handlers away
  RunSeconds(1);
  EXPECT_FALSE(view);
  EXPECT_EQ(passed, 0);
}

TEST_F(Gate, EveryEnabledLanguageHasItsText) {
  NumLockView* g = Open(nullptr);
  for (LanguageType t : {LanguageType::Chinese, LanguageType::ChineseTraditional, LanguageType::Japanese,
                         LanguageType::Korean, LanguageType::Spanish, LanguageType::Russian, LanguageType::French,
                         LanguageType::German, LanguageType::English}) {
    // The size is asserted first because the next line reads element 0.
    auto& objects = g->ObjectsFor(t);
    ASSERT_EQ(objects.size(), 1u) << int(t);
    EXPECT_FALSE(objects[0]->GetComponent<eng::UILabel>()->text.empty());
  }
  EXPECT_TRUE(g->ObjectsFor(LanguageType::English)[0]->activeSelf()) << "the test build speaks English";
}

}  // namespace
}  // namespace ft::test
