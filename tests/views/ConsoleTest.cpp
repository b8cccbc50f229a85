// The test build's console and frame time.
#include <gtest/gtest.h>

#include "src/core/App.h"
#include "src/diagnostics/MyDebug.h"
#include "src/diagnostics/ShowFPS.h"
#include "src/diagnostics/TestConsole.h"
#include "tests/views/ViewsFixture.h"

namespace ft::test {
namespace {

class Console : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    // The log lists, the Show flag and the button caption are static members of MyDebug, so they
    // outlive a test and have to be put back before the next one.
    MyDebug::Clear();
    MyDebug::Show = false;
    MyDebug::btnstr = "Show";
  }
  // isLog is set once the template has been instantiated, so lines logged during that step are not
  // governed by collectInfo.
  TestConsole* Make(bool collectInfo = true) {
    eng::Object* o = eng::Instantiate(*engine().resources().Load<eng::Template>("Diagnostics/DebugConsole"));
    auto* console = o->GetComponent<TestConsole>();
    console->isLog = collectInfo;
    return console;
  }
};

TEST_F(Console, ATestBuildsRootMakesTheConsoleWhichCollectsTheLog) {
  Set("App", "_ExportModel", "Debug");
  ASSERT_NE(App::Instance(), nullptr);
  auto* console = world().FindObjectOfType<TestConsole>();
  ASSERT_NE(console, nullptr);
  EXPECT_NE(console->GetComponent<MyDebug>(), nullptr);
  EXPECT_NE(console->GetComponent<ShowFPS>(), nullptr);
  ASSERT_FALSE(MyDebug::names.empty());
  EXPECT_EQ(MyDebug::names[0], "调试测试程序");
  EXPECT_EQ(MyDebug::messages[0], "已启动！isLog : True; isWarning : True; isError : True; isException : True");
  eng::Log::Warning("careful");
  EXPECT_EQ(MyDebug::names.back(), "<color=#0002FFFF>careful</color>");
}

TEST_F(Console, AnErrorPopsTheListOpenAndInfoCanBeLeftOut) {
  TestConsole* console = Make(false);
  // Counting from here, not from zero, keeps lines logged while the console was made out of the
  // comparison.
  size_t before = MyDebug::names.size();
  eng::Log::Info("ordinary");
  EXPECT_EQ(MyDebug::names.size(), before) << "with isLog off ordinary lines are not kept";
  EXPECT_FALSE(MyDebug::Show);
  eng::Log::Error("broken");
  ASSERT_EQ(MyDebug::names.size(), before + 1) << "errors still are";
  EXPECT_EQ(MyDebug::names.back(), "<color=#A90404FF>broken</color>");
  EXPECT_EQ(console->output, "<color=#A90404FF>broken</color>");
  EXPECT_TRUE(MyDebug::Show);
  EXPECT_EQ(MyDebug::btnstr, "Hide");

  eng::Object::Destroy(console->gameObject());
  Frames(1);
  // The count is taken after the frame that follows Destroy, so anything logged during the
  // teardown does not spoil the check.
  size_t after = MyDebug::names.size();
  eng::Log::Error("after the console went");
  EXPECT_EQ(MyDebug::names.size(), after) << "a destroyed console listens no more";
}

TEST_F(Console, TheButtonsScaleByWholeStepsOf720Pixels) {
  struct Case {
    int width, scale;
  };
  // Whole multiples of 720 are kept and the rest dropped: 1080 gives 1, 1440 gives 2 and 2340
  // (3.25 times) gives 3. 640 would give 0, so its expected 1 pins the lower limit.
  for (Case c : {Case{1080, 1}, Case{1440, 2}, Case{2340, 3}, Case{640, 1}}) {
    engine().setScreenSize(c.width, c.width * 9 / 16);
    TestConsole* console = Make();
    Frames(1);
    EXPECT_EQ(console->GetComponent<MyDebug>()->scale, c.scale) << c.width;
    // Removal must be immediate here, or the console of one width would still be there when the
    // next is made.
    eng::Object::DestroyImmediate(console->gameObject());
  }
}

TEST_F(Console, TheLanguageButtonStepsThroughTheBuildsLanguages) {
  struct Case {
    std::vector<std::string> list;
    const char* current;
    const char* next;
  };
  // The last language wraps round to the first, a current language that is not in the list goes to
  // the first, and an empty list leaves the current one as it is.
  const Case cases[] = {{{"Chinese", "Japanese", "English"}, "Chinese", "Japanese"},
                        {{"Chinese", "Japanese", "English"}, "English", "Chinese"},
                        {{"English"}, "English", "English"},
                        {{"Chinese", "English"}, "French", "Chinese"},
                        {{}, "English", "English"}};
  for (const Case& c : cases) EXPECT_EQ(MyDebug::NextLanguage(c.list, c.current), c.next) << c.current;
}

TEST_F(Console, TheFrameTimeIsSmoothedAndWrittenInMillisecondsAndFrames) {
  EXPECT_EQ(ShowFPS::Caption(1 / 60.f), "16.7 ms (60 fps)");
  EXPECT_EQ(ShowFPS::Caption(0.05f), "50.0 ms (20 fps)");
  auto* fps = world().Find("UI Root")->AddComponent<ShowFPS>();
  // Each frame leaves nine tenths of the gap to the new value, so after 200 equal frames the
  // starting value no longer matters.
  Frames(200, 1 / 30.f);
  EXPECT_NEAR(fps->smoothed(), 1 / 30.f, 1e-4f);
  Frames(1, 0.5f);
  // One frame of 0.5 s moves the value from 0.0333 by a tenth of 0.4667, to 0.08.
  EXPECT_NEAR(fps->smoothed(), 1 / 30.f + (0.5f - 1 / 30.f) * 0.1f, 1e-4f) << "a tenth of each change";
}

}  // namespace
}  // namespace ft::test
