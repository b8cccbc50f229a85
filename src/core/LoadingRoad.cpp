#include "src/core/LoadingRoad.h"

#include <cmath>

#include "engine/core/Time.h"

namespace ft {

FT_REGISTER_COMPONENT(LoadingRoad)

void LoadingRoad::Update() {
  if (!truck || secondsPerTrip <= 0) return;
  eng::Transform& t = truck->transform();
  if (!placed_) {
    baseY_ = t.localPosition().y;
    placed_ = true;
  }
  double trip = std::fmod(eng::Time::unscaledTime(), double(secondsPerTrip)) / secondsPerTrip;
  float x = fromX + (toX - fromX) * float(trip);
  float y = baseY_ + bounce * float(std::fabs(std::sin(eng::Time::unscaledTime() * 14.0)));
  t.setLocalPosition({x, y, t.localPosition().z});
}

}  // namespace ft
