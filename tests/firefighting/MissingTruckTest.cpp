// A stage whose truck template or truck parts are missing says which, and stays playable.
#include <gtest/gtest.h>

#include "src/core/App.h"
#include "src/services/MgrData.h"
#include "tests/firefighting/FireFixture.h"

namespace ft::test {
namespace {

// Runs a stage on test content in which the truck template, its parts or the victory display are
// absent, and checks that the log names each gap while play goes on. Config swaps the content
// folders and keeps the rest of the base settings. Play starts the floors and lets them run to the
// victory, whose sound in the trace shows that nothing got stuck on the way.
class MissingTruckTest : public FireTest {
 protected:
  eng::EngineConfig Config() override {
    eng::EngineConfig c = FireTest::Config();
    c.resourceRoots = {std::string(FT_TEST_DATA_DIR) + "/firefighting/resources",
                       std::string(FT_GENERATED_DIR) + "/resources"};
    c.scenesDir = std::string(FT_TEST_DATA_DIR) + "/firefighting/scenes";
    return c;
  }
  void Play(TruckColor color) {
    ASSERT_NE(App::GetData(), nullptr);
    App::GetData()->SelectCarType = color;
    ASSERT_TRUE(engine().scenes().LoadSceneNow("stage_without_truck")) << engine().scenes().lastError();
    Frames(1);
    // The floors run (they have no fires) through to the victory, which has no display here.
    stage().StartFloor();
    // An empty floor clears after 0.52 s and the next starts 2 s later, so six floors need about
    // 15 s; the rest leaves room for the victory.
    RunSeconds(30);
  }
};

TEST_F(MissingTruckTest, AMissingTemplateIsNamedAndTheStageStillRunsItsFloors) {
  Play(TruckColor::BlueCar);
  EXPECT_TRUE(log_->Contains("no truck template \"BuleFireCar01\""));
  EXPECT_TRUE(log_->Contains("no victory display \"Prefabs/FireVictory\""));
  EXPECT_EQ(TraceCount("audio.play level-complete_01"), 1);
}

TEST_F(MissingTruckTest, MissingPartsAreNamedAndTheArmIsLeftAlone) {
  Play(TruckColor::RedCar);
  EXPECT_GE(TraceCount("object.created RedFireCar01"), 1) << "the truck is made as it is";
  for (const char* part : {"Cover", "FireSupport", "UpStage", "Allosaurus"})
    EXPECT_TRUE(log_->Contains(std::string("the truck has no part \"") + part + "\"")) << part;
  // This loop sounds whenever an arm moves, so its absence shows that no arm was started.
  EXPECT_EQ(TraceCount("audio.play machine-move-loop"), 0);
  EXPECT_EQ(TraceCount("audio.play level-complete_01"), 1);
}

TEST_F(MissingTruckTest, TheBackKeyLeavesAStageWithoutItsTruck) {
  App::GetData()->SelectCarType = TruckColor::BlueCar;
  ASSERT_TRUE(engine().scenes().LoadSceneNow("stage_without_truck"));
  Frames(1);
  engine().PostInput({eng::InputEvent::KeyDown, 0, 0, 0, "escape"});
  RunSeconds(5);
  // One load is the test's own; the second can only follow from the key.
  EXPECT_EQ(TraceCount("scene.loaded stage_without_truck"), 2);
}

}  // namespace
}  // namespace ft::test
