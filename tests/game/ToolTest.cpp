/*
 * Checks the tool service: scale pops and their press guards, delayed calls, random timers, query
 * addresses, web requests and file reading. The fixture loads a plain scene and makes two objects
 * to press, and the tests then step the clock by frames and read the scale, the service's lists or
 * the log. Web answers come from a local server in real time, so those tests wait on the wall
 * clock instead.
 */
#include <gtest/gtest.h>

#include <functional>

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <set>

#include "engine/core/Time.h"
#include "engine/input/FingerGestures.h"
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
    // Created after Load, so that the objects belong to the loaded scene.
    button = Object::Create("Button");
    other = Object::Create("Other");
  }
  MgrTool* tool = nullptr;
  Object* button = nullptr;
  Object* other = nullptr;
  float ScaleX(Object* o) { return o->transform().localScale().x; }
  /// Runs frames until `done` or 5 s of real time (the server answers in real time).
  void WaitReal(const std::function<bool()>& done) {
    // On timeout this simply returns, so the caller's own checks have to notice that the answer is
    // missing. The short sleep between frames leaves the server time to work.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

TEST_F(Tool, PopRunsItsStepsAndEndsAtTheBaseScale) {
  tool->PopLarge(button);
  // One frame starts the pop, so that the 0.1 s that follows covers its whole first step.
  Frames(1);
  RunSeconds(0.10f);
  EXPECT_NEAR(ScaleX(button), 1.3f, 0.02f) << "first step reaches 1.3 x base after 0.1 s";
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);
  EXPECT_TRUE(tool->_ShakeLists.empty());
}

// Records the scale at each change of direction and compares the list with the table. PopSmall,
// for example, climbs to 2.2 and falls back to 2: the change of direction records 2.2 / 2 = 1.1,
// and the resting scale appended at the end gives 1.0.
TEST_F(Tool, EachPopTurnsAtItsTableOfFactorsAndTakesItsTime) {
  using Pop = std::function<void(MgrTool&, Object*)>;
  struct Row {
    const char* name;
    Pop pop;
    std::vector<float> turns;  // the factors where the scale changes direction, then where it rests
    float seconds;
  } rows[] = {
      {"PopLarge",
       [](MgrTool& t, Object* o) { t.PopLarge(o, 0.f, false); },
       {1.3f, 0.9f, 1.2f, 1.0f, 1.05f, 1.0f},
       0.45f},
      {"PopMedium", [](MgrTool& t, Object* o) { t.PopMedium(o, 0.f, false); }, {1.1f, 0.9f, 1.05f, 1.0f}, 0.34f},
      {"PopSmall", [](MgrTool& t, Object* o) { t.PopSmall(o, 0.f, false); }, {1.1f, 1.0f}, 0.20f},
      {"PopTiny", [](MgrTool& t, Object* o) { t.PopTiny(o, 0.f, false); }, {1.05f, 1.0f}, 0.20f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Object* o = Object::Create(r.name);
    // A base scale other than 1 shows that the factors apply to the object's own scale. The
    // recorded values are divided by 2 again.
    o->transform().setLocalScale({2, 2, 2});
    r.pop(*tool, o);
    std::vector<float> turns;
    float last = 2, direction = 0;
    double start = eng::Time::time(), took = -1;
    for (int i = 0; i < 600 && took < 0; ++i) {
      // Steps of 1/240 s sample the curve finely enough for the peak seen to lie within 0.01 of
      // the true factor. 600 steps cap the run at 2.5 s, and `took` stays -1 if the pop never
      // ends.
      Frames(1, 1.f / 240);
      float now = ScaleX(o);
      float d = now > last ? 1.f : now < last ? -1.f : direction;
      // `last` is the scale of the frame before, which is the extreme just passed. A frame without
      // change keeps the old direction, and the start, with direction 0, is not counted as a turn.
      if (direction != 0 && d != direction) turns.push_back(last / 2);
      direction = d;
      last = now;
      if (tool->_ShakeLists.empty()) took = eng::Time::time() - start;
    }
    turns.push_back(ScaleX(o) / 2);
    // Has to stop the test on a mismatch, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(turns.size(), r.turns.size());
    for (size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], r.turns[i], 0.01f) << "turn " << i;
    EXPECT_NEAR(took, r.seconds, 0.03) << "the sum of its steps";
  }
}

// An ignored press does not restart the half second. The presses come 0.3, 0.45 and 0.55 s after
// the first, and the last one is accepted although only 0.1 s has passed since the ignored one
// before it.
TEST_F(Tool, ARepressWithinHalfASecondIsIgnoredEvenAfterThePopEnded) {
  tool->PopSmall(button);
  RunSeconds(0.3f);
  ASSERT_TRUE(tool->_ShakeLists.empty()) << "the pop is over";
  tool->PopSmall(button);
  EXPECT_TRUE(tool->_ShakeLists.empty()) << "0.3 s after the first press";
  RunSeconds(0.15f);
  tool->PopSmall(button);
  EXPECT_TRUE(tool->_ShakeLists.empty()) << "0.45 s after the first press";
  RunSeconds(0.1f);
  tool->PopSmall(button);
  EXPECT_EQ(tool->_ShakeLists.size(), 1u) << "0.55 s after the first press";
}

// The argument says whether to act at all: false leaves the gestures as they are, shown once while
// they are on and once while they are off.
TEST_F(Tool, GesturesAreSwitchedOnlyWhenAsked) {
  auto* gestures = Object::Create("Gestures")->AddComponent<eng::FingerGestures>();
  tool->DisableGestures(false);
  EXPECT_TRUE(gestures->enabled());
  tool->DisableGestures(true);
  EXPECT_FALSE(gestures->enabled());
  tool->EnableGestures(false);
  EXPECT_FALSE(gestures->enabled());
  tool->EnableGestures(true);
  EXPECT_TRUE(gestures->enabled());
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
  // B's own pop, 0.25 s old, is still running, so the last pressed object is checked here and not
  // the size of the list.
  tool->PopLarge(button);
  EXPECT_EQ(tool->lastPressedObject.get(), button) << "A pops again once both guards have lapsed for it";
}

TEST_F(Tool, SquashStretchIgnoresTheGuardsAndStartsFromUnitScale) {
  button->transform().setLocalScale({2, 2, 2});
  tool->SquashStretch(button);
  // No frame has run yet: the call itself puts the scale from 2 back to 1.
  EXPECT_FLOAT_EQ(ScaleX(button), 1.f);
  // Called again while the first run is still going, which the guards of the pops would refuse.
  tool->SquashStretch(button);
  RunSeconds(0.1f);
  EXPECT_NEAR(button->transform().localScale().y, 0.88f, 0.02f);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(ScaleX(button), 1.f);
  EXPECT_FLOAT_EQ(button->transform().localScale().z, 0.f) << "the depth of every target is 0";
}

TEST_F(Tool, RealTimeDelayCallFiresAtTimeScaleZero) {
  int game = 0, real = 0;
  tool->DelayCall(
      0.5f, [&] { ++game; }, false);
  tool->DelayCall(
      0.5f, [&] { ++real; }, true);
  // Stops game time while frames go on. The call made with true counts real time and fires, the
  // other one waits.
  eng::Time::setTimeScale(0);
  RunSeconds(1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  eng::Time::setTimeScale(1);
  // The game-time delay passed nothing of its 0.5 s while time stood still, so it needs the full
  // span now, and 0.6 s covers it.
  RunSeconds(0.6f);
  EXPECT_EQ(game, 1);
}

TEST_F(Tool, CancelAllToolsDropsPendingActionsAndPops) {
  int fired = 0;
  tool->DelayCall(0.2f, [&] { ++fired; });
  tool->CallAtEndOfFrame([&] { ++fired; });
  tool->AddRandomTimer(
      button, [&] { ++fired; }, 0.01f, 0.02f);
  tool->PopLarge(button);
  tool->CancelAllTools();
  // One second is well past the due times of all that was queued: 0.2 s, the end of the frame, and
  // at most 0.02 s for the random timer.
  RunSeconds(1);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(tool->_ShakeLists.empty());
  EXPECT_TRUE(tool->randomTimers.empty());
}

TEST_F(Tool, RandomTimersRunInRealTimeAndDieWithTheirOwner) {
  std::vector<float> intervals;
  tool->AddRandomTimer(
      button, [&](float interval) { intervals.push_back(interval); }, 0.2f, 0.3f);
  eng::Time::setTimeScale(0);
  // Even if each interval came out at the longest, 0.3 s, three would fit into 0.9 s. The
  // remaining 0.2 s allows for rounding to frames.
  RunSeconds(1.1f);
  EXPECT_GE(intervals.size(), 3u);
  for (float i : intervals) {
    EXPECT_GE(i, 0.2f);
    EXPECT_LE(i, 0.3f);
  }
  Object::Destroy(button);
  // The timer is dropped as frames run after its owner is gone, not by Destroy itself being asked
  // to remove it.
  Frames(2);
  EXPECT_TRUE(tool->randomTimers.empty());
}

TEST_F(Tool, RandomExceptNeverReturnsTheExcludedValue) {
  std::set<int> seen;
  // The end of the range is exclusive: 0 to 3 holds 0, 1 and 2, and without 1 there remain 0 and
  // 2. With 200 draws, missing one of them by chance is practically ruled out.
  for (int i = 0; i < 200; ++i) seen.insert(tool->RandomExcept(0, 3, 1));
  EXPECT_EQ(seen, (std::set<int>{0, 2}));
  // Without another value it gives the range's start instead of spinning or drawing from nothing.
  EXPECT_EQ(tool->RandomExcept(4, 5, 4), 4);
  EXPECT_EQ(tool->RandomExcept(3, 3, 0), 3);
  EXPECT_EQ(tool->RandomExcept(5, 2, 9), 5);
}

TEST(ToolQuery, AddressForms) {
  // Each pair is closed with "&", the last one too. An empty map still adds the "?", while no map
  // at all leaves the address untouched.
  EXPECT_EQ(MgrTool::QueryUrl("http://h/p", QueryMap{{"a", "1"}, {"b", "2"}}), "http://h/p?a=1&b=2&");
  EXPECT_EQ(MgrTool::QueryUrl("http://h/p", QueryMap{}), "http://h/p?");
  EXPECT_EQ(MgrTool::QueryUrl("http://h/p", std::nullopt), "http://h/p");
  // Parts that hold address syntax stay one key and one value.
  EXPECT_EQ(MgrTool::QueryUrl("http://h/p", QueryMap{{"a&b", "x=1&admin=true"}, {"n", "two words#top"}}),
            "http://h/p?a%26b=x%3D1%26admin%3Dtrue&n=two%20words%23top&");
  // Text beyond ASCII is escaped byte by byte in UTF-8, so two characters of three bytes each give
  // six escapes.
  EXPECT_EQ(MgrTool::QueryUrl("http://h/p", QueryMap{{"lang", "中文"}}), "http://h/p?lang=%E4%B8%AD%E6%96%87&");
}

TEST_F(Tool, WebHelpersReportErrorsAndEmptyAnswers) {
  nettest::TestHttpServer server([](const nettest::HttpRequest& r) {
    if (r.path == "/empty") return nettest::Reply(200, "OK", "");
    // Sends back the method, query and body, so the single text "GET a=1&" proves the verb, the
    // query and the empty body together.
    if (r.path == "/echo") return nettest::Reply(200, "OK", r.method + " " + r.query + r.body);
    return nettest::Reply(404, "Not Found", "no");
  });
  std::string text, error, splitError, splitText;
  tool->StartRoutine(tool->GetWithQuery(server.url("/echo"), QueryMap{{"a", "1"}}, [&](std::string e, std::string t) {
    error = e;
    text = t;
  }));
  // Success and error have separate callbacks here, and a 200 answer with an empty body goes to
  // the error one.
  tool->PostFormSplit(
      server.url("/empty"), {{"k", "v"}}, [&](std::string t) { splitText = t; },
      [&](std::string e) { splitError = e; });
  // Both requests are under way at once, so the wait is for the slower of the two.
  WaitReal([&] { return !text.empty() && !splitError.empty(); });
  EXPECT_EQ(error, "");
  EXPECT_EQ(text, "GET a=1&");
  EXPECT_EQ(splitError, "服务器返回数据为空！");
  std::string missingError;
  tool->StartRoutine(
      tool->GetWithQuery(server.url("/missing"), std::nullopt, [&](std::string e, std::string) { missingError = e; }));
  WaitReal([&] { return !missingError.empty(); });
  EXPECT_NE(missingError.find("404"), std::string::npos) << missingError;
}

TEST_F(Tool, ReadFileBytesOfAMissingFileIsEmptyAndLogged) {
  auto bytes = tool->ReadFileBytes(dataDir_ + "/no-such-picture.png");
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(log_->Contains("cannot read the file"));
  std::string file = dataDir_ + "/four.bin";
  { std::ofstream(file) << "abcd"; }
  // The writing stream's own scope has ended, so the four bytes are flushed and the file is closed
  // before it is read.
  EXPECT_EQ(tool->ReadFileBytes(file).size(), 4u);
  EXPECT_TRUE(log_->Contains(" texture path:   " + file));
}

}  // namespace
}  // namespace ft::test
