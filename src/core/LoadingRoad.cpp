/*
 * Places an object by the real time elapsed since its first update.
 */
#include "src/core/LoadingRoad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"

namespace ft {

void LoadingRoad::Describe(eng::TypeBuilder<LoadingRoad>& t) {
  t.field("truck", &LoadingRoad::truck);
  t.field("fromX", &LoadingRoad::fromX);
  t.field("toX", &LoadingRoad::toX);
  t.field("secondsPerTrip", &LoadingRoad::secondsPerTrip);
  t.field("bounce", &LoadingRoad::bounce);
}
FT_REGISTER_COMPONENT(LoadingRoad)

void LoadingRoad::Update() {
  if (!truck || secondsPerTrip <= 0) return;
  eng::Transform& t = truck->transform();
  // The resting height is read once, before any bounce is added, so bounces never pile up.
  if (!placed_) {
    baseY_ = t.localPosition().y;
    startedAt_ = eng::Time::unscaledTime();
    placed_ = true;
  }
  // With the defaults, 0.6 s gives trip 0.5 and x 0; from 1.2 s on x stays at toX while the bounce
  // continues.
  double trip = std::min(1.0, (eng::Time::unscaledTime() - startedAt_) / secondsPerTrip);
  float x = fromX + (toX - fromX) * float(trip);
  float y = baseY_ + bounce * float(std::fabs(std::sin(eng::Time::unscaledTime() * 14.0)));
  t.setLocalPosition({x, y, t.localPosition().z});
}

}  // namespace ft
