#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>

#include "engine/core/Time.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "tests/game/GameFixture.h"
#include "tests/net/TestHttpServer.h"

namespace ft::test {
namespace {

using eng::Object;

class Tool : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Set("App", "_ExportModel", "Debug");  // keep the log on for the assertions
    Load("plain");
    tool = App::GetTool();
    button = Object::Create("Button");
    other = Object::Create("Other");
  }
  MgrTool* tool = nullptr;
  Object* button = nullptr;
  Object* other = nullptr;
  float ScaleX(Object* o) { return o->transform().localScale().x; }
  /// Runs frames until `done` or 5 s of real time (the server answers in real time).
  void WaitReal(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

TEST_F(Tool, PopRunsItsStepsAndEndsAtTheBaseScale) {
  tool->PopLarge(button);
  Frames(1);
  RunSeconds(0.10f);
  EXPECT_NEAR(ScaleX(button), 1.3f, 0.02f) << "first step reaches 1.3 x base after 0.1 s";
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);
  EXPECT_TRUE(tool->_ShakeLists.empty());
}

TEST_F(Tool, PopGuardsAgainstRepressAndOverlap) {
  tool->PopLarge(button);
  EXPECT_EQ(tool->_ShakeLists.size(), 1u);
  RunSeconds(0.3f);
  tool->PopLarge(button);  // within 0.5 s of the first: ignored
  EXPECT_EQ(tool->_ShakeLists.size(), 1u);
  // A then B: touching A again within 0.5 s of A is allowed once B is the last pressed,
  // but A's own pop still runs (0.45 s), so the overlap guard holds it off.
  tool->PopLarge(other);
  EXPECT_EQ(tool->lastPressedObject.get(), other);
  tool->PopLarge(button);
  EXPECT_EQ(tool->_ShakeLists.size(), 2u) << "overlap guard: A is still popping";
  RunSeconds(0.25f);  // A's pop is over (0.55 s), B just pressed 0.25 s ago
  tool->PopLarge(button);
  EXPECT_EQ(tool->lastPressedObject.get(), button) << "A pops again once both guards have lapsed for it";
}

TEST_F(Tool, SquashStretchIgnoresTheGuardsAndStartsFromUnitScale) {
  button->transform().setLocalScale({2, 2, 2});
  tool->SquashStretch(button);
  EXPECT_FLOAT_EQ(ScaleX(button), 1.f);
  tool->SquashStretch(button);
  RunSeconds(0.1f);
  EXPECT_NEAR(button->transform().localScale().y, 0.88f, 0.02f);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(ScaleX(button), 1.f);
  EXPECT_FLOAT_EQ(button->transform().localScale().z, 0.f) << "the depth of every target is 0";
}

TEST_F(Tool, RealTimeDelayCallFiresAtTimeScaleZero) {
  int game = 0, real = 0;
  tool->DelayCall(0.5f, [&] { ++game; }, false);
  tool->DelayCall(0.5f, [&] { ++real; }, true);
  eng::Time::setTimeScale(0);
  RunSeconds(1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  eng::Time::setTimeScale(1);
  RunSeconds(0.6f);
  EXPECT_EQ(game, 1);
}

TEST_F(Tool, CancelAllToolsDropsPendingActionsAndPops) {
  int fired = 0;
  tool->DelayCall(0.2f, [&] { ++fired; });
  tool->CallAtEndOfFrame([&] { ++fired; });
  tool->AddRandomTimer(button, [&] { ++fired; }, 0.01f, 0.02f);
  tool->PopLarge(button);
  tool->CancelAllTools();
  RunSeconds(1);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(tool->_ShakeLists.empty());
  EXPECT_TRUE(tool->randomTimers.empty());
}

TEST_F(Tool, RandomTimersRunInRealTimeAndDieWithTheirOwner) {
  std::vector<float> intervals;
  tool->AddRandomTimer(button, [&](float interval) { intervals.push_back(interval); }, 0.2f, 0.3f);
  eng::Time::setTimeScale(0);
  RunSeconds(1.1f);
  EXPECT_GE(intervals.size(), 3u);
  for (float i : intervals) {
    EXPECT_GE(i, 0.2f);
    EXPECT_LE(i, 0.3f);
  }
  Object::Destroy(button);
  Frames(2);
  EXPECT_TRUE(tool->randomTimers.empty());
}

TEST_F(Tool, RandomExceptNeverReturnsTheExcludedValue) {
  for (int i = 0; i < 200; ++i) {
    int v = tool->RandomExcept(0, 3, 1);
    EXPECT_TRUE(v == 0 || v == 2) << v;
  }
}

TEST(ToolQuery, AddressForms) {
  EXPECT_EQ(MgrTool::QueryUrl("http://h/p", QueryMap{{"a", "1"}, {"b", "2"}}), "http://h/p?a=1&b=2&");
  EXPECT_EQ(MgrTool::QueryUrl("http://h/p", QueryMap{}), "http://h/p?");
  EXPECT_EQ(MgrTool::QueryUrl("http://h/p", std::nullopt), "http://h/p");
}

TEST_F(Tool, WebHelpersReportErrorsAndEmptyAnswers) {
  nettest::TestHttpServer server([](const nettest::HttpRequest& r) {
    if (r.path == "/empty") return nettest::Reply(200, "OK", "");
    if (r.path == "/echo") return nettest::Reply(200, "OK", r.method + " " + r.query + r.body);
    return nettest::Reply(404, "Not Found", "no");
  });
  std::string text, error, splitError, splitText;
  tool->StartRoutine(tool->GetWithQuery(server.url("/echo"), QueryMap{{"a", "1"}}, [&](std::string e, std::string t) {
    error = e;
    text = t;
  }));
  tool->PostFormSplit(server.url("/empty"), {{"k", "v"}}, [&](std::string t) { splitText = t; },
                      [&](std::string e) { splitError = e; });
  WaitReal([&] { return !text.empty() && !splitError.empty(); });
  EXPECT_EQ(error, "");
  EXPECT_EQ(text, "GET a=1&");
  EXPECT_EQ(splitError, "服务器返回数据为空！");
  std::string missingError;
  tool->StartRoutine(tool->GetWithQuery(server.url("/missing"), std::nullopt,
                                        [&](std::string e, std::string) { missingError = e; }));
  WaitReal([&] { return !missingError.empty(); });
  EXPECT_NE(missingError.find("404"), std::string::npos) << missingError;
}

TEST_F(Tool, ReadFileBytesOfAMissingFileIsEmptyAndLogged) {
  auto bytes = tool->ReadFileBytes(dataDir_ + "/no-such-picture.png");
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(log_->Contains("cannot read the file"));
  std::string file = dataDir_ + "/four.bin";
  { std::ofstream(file) << "abcd"; }
  EXPECT_EQ(tool->ReadFileBytes(file).size(), 4u);
  EXPECT_TRUE(log_->Contains(" texture path:   " + file));
}

}  // namespace
}  // namespace ft::test
