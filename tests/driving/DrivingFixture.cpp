/*
 * Puts a test on the road with a truck of the chosen colour, steers it with posted finger events
 * and reads back what happened from trace lines. SetUp attaches a hook that copies trace lines
 * into one static list, which TraceCount searches. LoadRoad has to come before car(), cab() or
 * rear(), since these dereference the truck that the scene creates.
 */
#include "tests/driving/DrivingFixture.h"

#include "engine/core/Trace.h"
#include "src/core/App.h"
#include "src/services/MgrData.h"

namespace ft::test {

std::string StateName(DriveState s) {
  for (const eng::EnumEntry& e : eng::EnumTraits<DriveState>::Entries())
    if (e.value == int(s)) return e.name;
  return std::to_string(int(s));
}

std::vector<std::string>& DrivingTest::TraceLines() {
  static std::vector<std::string> lines;
  return lines;
}

eng::EngineConfig DrivingTest::Config() {
  eng::EngineConfig c;
  c.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources", std::string(FT_GENERATED_DIR) + "/resources"};
  c.scenesDir = std::string(FT_CONTENT_DIR) + "/scenes";
  c.app.streamingAssetsPath = std::string(FT_GENERATED_DIR) + "/StreamingAssets";
  return c;
}

void DrivingTest::SetUp() {
  EngineTest::SetUp();
  // The list is static and outlives the test, so lines of the test before would be counted without
  // this.
  TraceLines().clear();
  eng::Trace::SetHook([](std::string_view line) { TraceLines().emplace_back(line); });
}

void DrivingTest::TearDown() {
  eng::Trace::SetHook(nullptr);
  EngineTest::TearDown();
}

void DrivingTest::LoadRoad(TruckColor color, float settleSeconds) {
  ASSERT_NE(App::GetData(), nullptr);
  // Chosen before the load, because the scene's truck takes its colour from this selection; the
  // carType check below relies on it.
  App::GetData()->SelectCarType = color;
  ASSERT_TRUE(engine().scenes().LoadSceneNow("testroad")) << engine().scenes().lastError();
  Frames(1);
  ASSERT_NE(CarMove::_instacne.get(), nullptr) << "the test road made no truck";
  ASSERT_EQ(car().carType, color);
  RunSeconds(settleSeconds);
}

void DrivingTest::Down(float x, float y, int finger) {
  engine().PostInput({eng::InputEvent::FingerDown, finger, x, y, {}});
}

void DrivingTest::Up(int finger) { engine().PostInput({eng::InputEvent::FingerUp, finger, 0, 0, {}}); }

CarMove& DrivingTest::car() { return *CarMove::_instacne; }

void DrivingTest::SetTruckVelocity(eng::Vec2 v) {
  cab().setVelocity(v);
  rear().setVelocity(v);
  for (auto& w : car().Wheels) w->setVelocity(v);
}

int DrivingTest::TraceCount(const std::string& text) const {
  int n = 0;
  for (auto& l : TraceLines())
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace ft::test
