#pragma once
// The loading screen's little truck: it drives along the progress road once, from the
// start to the end in `secondsPerTrip`, and waits there (in real time, so it moves even
// while a modal view has stopped the game's time). It never jumps back to the start.
#include "engine/core/Component.h"

namespace ft {

class LoadingRoad : public eng::Component {
  FT_COMPONENT(LoadingRoad, eng::Component)
  eng::Ref<eng::Object> truck;
  float fromX = -200;
  float toX = 200;
  float secondsPerTrip = 1.2f;
  float bounce = 4;  // virtual pixels of bumping along the road

  void Update() override;
  static void Describe(eng::TypeBuilder<LoadingRoad>& t);

 private:
  float baseY_ = 0;
  double startedAt_ = 0;
  bool placed_ = false;
};

}  // namespace ft
