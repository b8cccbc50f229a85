// The scripted run of tests/data/driving/drive.txt, headless, with each of the six trucks:
// hold a finger on the right and the truck climbs, jumps the dip, passes the opening wall,
// takes the boost and the auto-drive and reaches the finish flag upright.
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "src/driving/FinishLine.h"
#include "tests/driving/DrivingFixture.h"

namespace ft::test {
namespace {

// Replays a recorded drive against the real road and checks that the truck ends it upright and
// whole. ReadDriveScript turns the text file into timed touch events, and the test sends each one
// once its time has come, then advances one frame and inspects the cab. The fixture switches the
// finish line into its scripted mode around each run, which the last checks depend on. The suite
// repeats the run once per truck colour.
struct ScriptLine {
  float time;
  std::string kind;
  float x = 0, y = 0;
};

std::vector<ScriptLine> ReadDriveScript() {
  std::ifstream in(std::string(FT_TEST_DATA_DIR) + "/driving/drive.txt");
  std::vector<ScriptLine> out;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ss(line);
    ScriptLine l;
    // A line counts only if it starts with a number and a word, so blank lines and prose are
    // skipped. The coordinates may be absent, as on an "up" line, and then stay 0.
    if (ss >> l.time >> l.kind) {
      ss >> l.x >> l.y;
      out.push_back(l);
    }
  }
  return out;
}

class TestRoadRun : public DrivingTest, public ::testing::WithParamInterface<TruckColor> {
 protected:
  void SetUp() override {
    DrivingTest::SetUp();
    FinishLine::scriptedRun = true;  // as with --input
  }
  void TearDown() override {
    // The flag is static and would otherwise carry over into the next test in the process.
    FinishLine::scriptedRun = false;
    DrivingTest::TearDown();
  }
};

TEST_P(TestRoadRun, ReachesTheFinishUpright) {
  auto script = ReadDriveScript();
  ASSERT_FALSE(script.empty());
  LoadRoad(GetParam(), 0);
  eng::Object* finish = engine().world().Find("Finish");
  ASSERT_NE(finish, nullptr);
  float finishX = finish->transform().position().x;
  std::size_t next = 0;
  float worstTilt = 0;
  double start = eng::Time::unscaledTime();
  bool arrived = false;
  // The cap of 2400 frames, 40 s at 60 a second, ends the loop for a truck that gets stuck;
  // arrived then stays false and the check below reports where it stopped.
  for (int frame = 0; frame < 60 * 40 && !arrived; ++frame) {
    float t = float(eng::Time::unscaledTime() - start);
    // Sends everything due by now, so two events with close times can go out in the same frame.
    // The index only moves forward, which means the script has to be in time order: an early event
    // listed after a late one waits for it.
    for (; next < script.size() && script[next].time <= t; ++next) {
      if (script[next].kind == "down") Down(script[next].x, script[next].y);
      if (script[next].kind == "up") Up();
    }
    Frames(1);
    // The remainder folds the angle into -180 to 180, so a rotation of 350 counts as a tilt of 10.
    float tilt = std::abs(std::remainder(cab().rotation(), 360.f));
    worstTilt = std::max(worstTilt, tilt);
    ASSERT_LT(tilt, 60) << "the truck tipped over at x " << cab().position().x;
    ASSERT_GT(cab().position().y, -3) << "the truck fell at x " << cab().position().x;
    arrived = car().Carbody->transform().position().x >= finishX;
  }
  EXPECT_TRUE(arrived) << "stopped at x " << cab().position().x;
  Steps(2);
  EXPECT_TRUE(finish->GetComponent<FinishLine>()->reached);
  RunSeconds(1.6f);
  EXPECT_TRUE(eng::Application::quitRequested()) << "the scripted run ends by itself";
  // Stricter than the limit in the loop: a lean of 50 degrees lets the run continue but still
  // fails it here.
  EXPECT_LT(worstTilt, 45);
  // Still in one piece: the wheels under their bodies.
  EXPECT_LT((car().BeWheel->transform().position() - car().Carbody->transform().position()).xy().Length(), 0.7f);
  EXPECT_LT((car().BhWheel->transform().position() - car().CarBehind->transform().position()).xy().Length(), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(AllTrucks, TestRoadRun,
                         ::testing::Values(TruckColor::BlueCar, TruckColor::RedCar, TruckColor::OrangeCar,
                                           TruckColor::YellowCar, TruckColor::PinkCar, TruckColor::GreenCar),
                         [](const auto& info) { return TruckColorName(info.param); });

}  // namespace
}  // namespace ft::test
