// A child brakes anywhere: for every moment of a drive along the test road (each 0.1 s, both
// ways, every truck) a finger brakes against the motion, then drives on. The truck must never
// stay upset, fallen or without headway for longer than the recovery takes, and must reach the
// far end.
#include <cmath>
#include <sstream>

#include "src/driving/TruckRecovery.h"
#include "tests/driving/DrivingFixture.h"

namespace ft::test {
namespace {

struct Way {
  const char* name;
  float startX;   // where the truck is put before the drive
  float goalX;    // reached when the cab passes it
  float driveAt;  // finger x driving toward the goal
  float brakeAt;  // finger x against the motion
};

void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

constexpr Way kRight{"Right", 0, 88, 900, 120};
// Starts before the auto-drive stretch, which only ever pulls right.
constexpr Way kLeft{"Left", 66, -5, 120, 900};

class BrakeSweep : public DrivingTest, public ::testing::WithParamInterface<std::tuple<TruckColor, Way>> {
 protected:
  void Teleport(float x) {
    eng::Object& root = truckRoot();
    eng::Vec3 p = root.transform().position();
    float dx = x - car().Carbody->transform().position().x;
    root.transform().setPosition({p.x + dx, p.y + (x > 50 ? 0.2f : 0), p.z});
    Steps(1);
  }

  float driveSeconds = 0;  // of the last drive that arrived

  float Tilt() { return std::abs(std::remainder(cab().rotation(), 360.f)); }

  // One drive; "" when it went well, else what went wrong.
  std::string Drive(const Way& way, float brakeTime) {
    LoadRoad(std::get<0>(GetParam()), 0.5f);
    if (way.startX != 0) Teleport(way.startX);
    auto* recovery = truckRoot().GetComponent<TruckRecovery>();
    if (!recovery) return "the truck has no recovery";
    const float limit = std::max({recovery->stuckSeconds, recovery->upsetSeconds, recovery->belowSeconds}) +
                        2 * recovery->fadeSeconds + 1.5f;
    const float sign = way.goalX > way.startX ? 1 : -1;
    Down(way.driveAt);
    float t = 0, sinceTouch = 0, troubleFor = 0, sinceHeadway = 0, best = way.startX * sign;
    bool braked = false, released = false, wasRecovering = false;
    while (t < 40) {
      if (!braked && t >= brakeTime) {
        Up();
        Down(way.brakeAt);
        braked = true;
      }
      if (braked && !released && t >= brakeTime + 0.8f) {
        Up();
        Down(way.driveAt);
        released = true;
        sinceTouch = 0;
      }
      Frames(1);
      t += 1.f / 60;
      // A child whose truck stands braked, or was fetched back, lifts the finger and touches
      // again; once a second is enough.
      sinceTouch += 1.f / 60;
      bool held = car().carmovestate == DriveState::DrafCar || car().carmovestate == DriveState::Idel;
      if (released && ((held && sinceTouch > 1) || (wasRecovering && !recovery->recovering()))) {
        Up();
        Down(way.driveAt);
        sinceTouch = 0;
      }
      wasRecovering = recovery->recovering();
      float x = car().Carbody->transform().position().x;
      if (x * sign >= way.goalX * sign) {
        driveSeconds = t;
        return "";
      }
      bool trouble = Tilt() > 70 || cab().position().y < -2;
      troubleFor = trouble ? troubleFor + 1.f / 60 : 0;
      // Headway is owed only while the truck is driven toward the goal.
      DriveState toward = sign > 0 ? DriveState::RightMove : DriveState::LeftMove;
      bool driven = car().carmovestate == toward || car().carmovestate == DriveState::AutoRightMove;
      if (x * sign > best + 1 || !driven) {
        best = std::max(best, x * sign);
        sinceHeadway = 0;
      } else {
        sinceHeadway += 1.f / 60;
      }
      std::ostringstream where;
      where << " at t " << t << ", x " << x << ", y " << cab().position().y << ", tilt " << Tilt();
      if (troubleFor > limit) return "upset or fallen for good" + where.str();
      if (sinceHeadway > limit + 2) return "no headway for good" + where.str();
    }
    return "never arrived";
  }
};

TEST_P(BrakeSweep, NeverStrandsTheTruck) {
  const Way& way = std::get<1>(GetParam());
  // How long the plain drive takes, to sweep the brake over all of it.
  std::string plain = Drive(way, 1e9f);
  ASSERT_EQ(plain, "") << "without a brake";
  float arrival = driveSeconds;
  int failures = 0;
  for (float brake = 0.2f; brake < arrival; brake += 0.1f) {
    std::string what = Drive(way, brake);
    if (!what.empty() && ++failures <= 5) ADD_FAILURE() << "brake at " << brake << " s: " << what;
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AllTrucksBothWays, BrakeSweep,
    ::testing::Combine(::testing::Values(TruckColor::BlueCar, TruckColor::RedCar, TruckColor::OrangeCar,
                                         TruckColor::YellowCar, TruckColor::PinkCar, TruckColor::GreenCar),
                       ::testing::Values(kRight, kLeft)),
    [](const auto& info) { return TruckColorName(std::get<0>(info.param)) + std::get<1>(info.param).name; });

}  // namespace
}  // namespace ft::test
