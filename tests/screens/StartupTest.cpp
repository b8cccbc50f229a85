// The splash and the two logo screens on the manual clock.
#include <gtest/gtest.h>

#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "tests/screens/ScreensFixture.h"

namespace ft::test {
namespace {

class Startup : public ScreensTest {};

TEST_F(Startup, SplashPlaysItsFiveClipsDropsTheBrandAndHopsToTheLogo) {
  Load("splash");
  eng::Object* kolva = Find("Kolva");
  ASSERT_NE(kolva, nullptr);
  EXPECT_FALSE(kolva->activeSelf());
  float startY = kolva->transform().position().y;
  // The check has to come before the load expected near 4.7 s, because kolva was looked up in the
  // splash scene. By 4.64 s the drop of 15 units must be complete to within 0.05.
  RunSeconds(4.64f);
  // The drop is measured in world units from where the brand stood.
  EXPECT_NEAR(kolva->transform().position().y, startY - 15, 0.05);
  // Brings the clock to 5.64 s, past the 4.6 to 4.8 s window in which the logo scene has to load.
  RunSeconds(1.0f);

  const std::pair<const char*, double> clips[] = {{"kolvanir_idea", 0.5},
                                                  {"kolvanir_aha", 1.2},
                                                  {"kolvanir_water", 1.8},
                                                  {"kolvanir_new_brand", 2.3},
                                                  {"kolvanir_end", 3.8}};
  double last = 0;
  for (auto [clip, at] : clips) {
    double t = FirstTime(std::string("audio.play ") + clip);
    EXPECT_NEAR(t, at, 0.03) << clip;
    EXPECT_GT(t, last) << clip << " out of order";
    last = t;
  }
  auto logo = Traced("scene.loaded logo");
  ASSERT_EQ(logo.size(), 1u);
  EXPECT_NE(logo[0].find("StreamAsync"), std::string::npos) << logo[0];
  EXPECT_NEAR(FirstTime("scene.loaded logo"), 4.7, 0.1);
}

// The same rules for both logo screens: a lock at the start, a timer, one way out.
struct LogoCase {
  const char* name;
  const char* scene;
  // Both are seconds from the load: touches before lock are ignored, and at timer the screen
  // leaves by itself.
  float lock, timer;
  // GoogleTest finds this friend through the argument type and prints the case name in its
  // messages.
  friend void PrintTo(const LogoCase& c, std::ostream* os) { *os << c.name; }
};

class LogoScreens : public ScreensTest, public ::testing::WithParamInterface<LogoCase> {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    AddScene("logonew", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Gestures", "components": [{"type": "FingerGestures"}]},
      {"name": "Welcome", "components": [{"type": "LogoNew"}]},
      {"name": "UI Root", "components": [{"type": "UIRoot"}], "children": [
        {"name": "Camera", "components": [{"type": "UICamera"}]}]}]})");
    // Loading here, after the inline scene is registered, lets the tests count their seconds from
    // the load.
    Load(GetParam().scene);
  }
  std::size_t TitleLoads() { return Traced("scene.loaded title").size(); }
  eng::Vec2 middle{512, 384};
};

TEST_P(LogoScreens, ATouchWithinTheLockIsIgnoredAndTheTimerStillLeaves) {
  const LogoCase& c = GetParam();
  RunSeconds(c.lock - 0.15f);
  Tap(middle);
  // The tap came about 0.15 s before the lock ends and the check about 0.1 s before, so for Logo
  // they fall near 0.15 s and 0.2 s.
  RunSeconds(0.05f);
  EXPECT_FALSE(App::GetLevel()->transitionBusy) << "the touch inside the lock went through";
  // Adds up to timer + 2.9 s, which is 4.9 s for Logo and about 8.97 s for LogoNew, enough for the
  // timer and the fade.
  RunSeconds(c.timer + 3 - c.lock);
  ASSERT_EQ(TitleLoads(), 1u);
  EXPECT_GT(FirstTime("scene.loaded title"), c.timer);
  EXPECT_NE(Traced("scene.loaded title")[0].find("StreamFadeAsync"), std::string::npos);
}

TEST_P(LogoScreens, ATouchAfterTheLockLeavesAtOnceAndTheTimerDoesNothingMore) {
  const LogoCase& c = GetParam();
  RunSeconds(c.lock + 0.1f);
  Tap(middle);
  EXPECT_TRUE(App::GetLevel()->transitionBusy);
  // Runs on past the timer, so a second load started by it would raise the count above one.
  RunSeconds(c.timer + 3);
  ASSERT_EQ(TitleLoads(), 1u);
  EXPECT_LT(FirstTime("scene.loaded title"), c.timer);
  EXPECT_EQ(Active(), "title");
}

INSTANTIATE_TEST_SUITE_P(Both, LogoScreens,
                         ::testing::Values(LogoCase{"Logo", "logo", 0.3f, 2.0f},
                                           LogoCase{"LogoNew", "logonew", 1.0f, 6.067f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ft::test
