// The test road's truck choice from the command line, and a controller whose template
// left its parts out.
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "src/core/App.h"
#include "src/services/MgrData.h"
#include "tests/driving/DrivingFixture.h"

namespace ft::test {
namespace {

struct PickCase {
  const char* what;
  const char* value;  // --set Prefabs/Trucks/TestRoadSpawner.SelectCarType=value
  TruckColor expected;
  bool error;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.what; }

class SpawnerPickTest : public DrivingTest, public ::testing::WithParamInterface<PickCase> {
 protected:
  // Overrides are global and would otherwise still apply to the scenes of later tests.
  void TearDown() override {
    eng::ClearGlobalOverrides();
    DrivingTest::TearDown();
  }
};

TEST_P(SpawnerPickTest, PicksTheTruck) {
  const PickCase& c = GetParam();
  eng::FieldOverride o;
  o.field = "SelectCarType";
  o.value = c.value;
  // Added before the scene loads, since the spawner's field gets its value when the scene is made.
  eng::AddGlobalOverride("Prefabs/Trucks/TestRoadSpawner", o);
  // A starting value that differs from PinkCar. It shows whether the override was taken: an empty
  // or unknown value has to leave YellowCar selected.
  App::GetData()->SelectCarType = TruckColor::YellowCar;
  eng::Log::SetEnabled(true);  // the release model switched the runtime log off at start-up
  ASSERT_TRUE(engine().scenes().LoadSceneNow("testroad")) << engine().scenes().lastError();
  Frames(1);
  ASSERT_NE(CarMove::_instacne.get(), nullptr);
  EXPECT_EQ(car().carType, c.expected);
  EXPECT_EQ(App::GetData()->SelectCarType, c.expected) << "the data service holds the choice";
  // Checked both ways: the unknown name must be reported, and a good or empty value must not be.
  EXPECT_EQ(log_->Contains("TestRoadSpawner.SelectCarType: expected one of BlueCar"), c.error);
}

INSTANTIATE_TEST_SUITE_P(Values, SpawnerPickTest,
                         ::testing::Values(PickCase{"Named", "PinkCar", TruckColor::PinkCar, false},
                                           PickCase{"EmptyKeepsTheSelection", "", TruckColor::YellowCar, false},
                                           PickCase{"UnknownIsReported", "PurpleCar", TruckColor::YellowCar, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// Adds a CarMove with none of its references set and takes it through seven states with the finger
// down and lifted. There is nothing to compare at the end; the test passes if no call trips over a
// missing part.
TEST_F(DrivingTest, ControllerWithoutPartsIgnoresWhatIsMissing) {
  ASSERT_TRUE(engine().scenes().LoadSceneNow("testroad"));
  Frames(1);
  auto* bare = eng::Object::Create("CarBody");
  auto* move = bare->AddComponent<CarMove>();
  Frames(2);
  for (DriveState s : {DriveState::RightMove, DriveState::LeftMove, DriveState::DrafCar, DriveState::NormalMove,
                       DriveState::SkyRightMove, DriveState::AutoRightMove, DriveState::Idel}) {
    // Set directly, because a controller without bodies could not reach states such as
    // SkyRightMove by driving.
    move->carmovestate = s;
    Down(900);
    Steps(3);
    Up();
    Steps(3);
  }
  move->JumpImpulse();
  move->ShowLeftSkid();
  move->ActivateToughCollider();
  Steps(60);
  SUCCEED();
}

TEST_F(DrivingTest, EveryTruckSoundsLikeItself) {
  // Sets drop duplicates, so a size of 6 proves that all six differ. A horn is the pair of clip
  // and pitch: two trucks may share a clip as long as their enginePitch differs.
  std::set<std::pair<std::string, float>> horns;
  std::set<float> engines;
  for (TruckColor color : {TruckColor::BlueCar, TruckColor::RedCar, TruckColor::OrangeCar, TruckColor::YellowCar,
                           TruckColor::PinkCar, TruckColor::GreenCar}) {
    LoadRoad(color, 0.1f);
    ASSERT_NE(car().engine(), nullptr);
    engines.insert(car().engine()->pitch);
    horns.insert({car().horn, car().enginePitch});
    // The trace list is not cleared between the trucks of this loop, so the honk is measured as an
    // increase of one over the count before it.
    int before = TraceCount("audio.play " + car().horn);
    car().Honk();
    EXPECT_EQ(TraceCount("audio.play " + car().horn), before + 1)
        << TruckColorName(color) << ": a horn clip that exists";
  }
  EXPECT_EQ(engines.size(), 6u) << "six engine voices";
  EXPECT_EQ(horns.size(), 6u) << "six horns";
}

}  // namespace
}  // namespace ft::test
