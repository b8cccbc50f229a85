// Every level driven end to end by each of the six trucks: a finger held on the right from
// the start line to the arrival zone in front of the burning building. A run that makes no
// headway for 20 s, tips over or falls off fails with the truck, the level and where it was.
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>

#include "src/core/App.h"
#include "src/driving/CarParrentBody.h"
#include "src/services/MgrData.h"
#include "tests/driving/DrivingFixture.h"

namespace ft::test {
namespace {

const char* const kLevels[] = {"ex01apartment", "ex02hospital", "ex03hotel", "ex04warehouse", "ex05countytown",
                               "ex06snowland"};

class LevelDrive : public DrivingTest, public ::testing::WithParamInterface<std::tuple<const char*, TruckColor>> {
 protected:
  std::string Where() {
    std::ostringstream s;
    s << TruckColorName(std::get<1>(GetParam())) << " truck in " << std::get<0>(GetParam()) << " at ("
      << cab().position().x << ", " << cab().position().y << "), speed " << cab().velocity().x << ", state "
      << int(car().carmovestate);
    return s.str();
  }
};

TEST_P(LevelDrive, ReachesTheBuildingUpright) {
  const auto [level, color] = GetParam();
  ASSERT_NE(App::GetData(), nullptr);
  App::GetData()->SelectCarType = color;
  ASSERT_TRUE(engine().scenes().LoadSceneNow(level)) << engine().scenes().lastError();
  Frames(1);
  ASSERT_NE(CarMove::_instacne.get(), nullptr) << level << " made no truck";
  eng::Object* arrival = engine().world().Find("Arrival Zone");
  ASSERT_NE(arrival, nullptr) << level;
  const float goal = arrival->transform().position().x;
  const float lowest = arrival->transform().position().y - 6;

  Down(900);
  float best = cab().position().x, bestAt = 0;
  float t = 0;
  for (; cab().position().x < goal; t += 1.f / 60) {
    Frames(1);
    const float tilt = std::abs(std::remainder(cab().rotation(), 360.f));
    ASSERT_LT(tilt, 70) << "tipped over: " << Where();
    ASSERT_GT(cab().position().y, std::min(lowest, -6.f)) << "fell off the road: " << Where();
    if (cab().position().x > best + 0.5f) best = cab().position().x, bestAt = t;
    ASSERT_LT(t - bestAt, 20) << "stuck: " << Where();
    ASSERT_LT(t, 300) << "too slow: " << Where();
  }
  RecordProperty("drive_seconds", std::to_string(t));
}

INSTANTIATE_TEST_SUITE_P(AllLevelsAllTrucks, LevelDrive,
                         ::testing::Combine(::testing::ValuesIn(kLevels),
                                            ::testing::Values(TruckColor::BlueCar, TruckColor::RedCar,
                                                              TruckColor::OrangeCar, TruckColor::YellowCar,
                                                              TruckColor::PinkCar, TruckColor::GreenCar)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  TruckColorName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace ft::test
