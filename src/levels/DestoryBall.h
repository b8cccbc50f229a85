#pragma once
// A balloon on the fifth floor that bursts once it has sunk below y 38 (the water pushes it
// down): it plays "baopo" and stops colliding.
#include "engine/core/Component.h"
#include "src/levels/StageFloor.h"

namespace ft {

class DestoryBall : public eng::Component {
  FT_COMPONENT(DestoryBall, eng::Component)
  static constexpr float kBurstHeight = 38;

  void Start() override;
  void Update() override;

 private:
  StageLink stage;
  bool armed = false;
};

}  // namespace ft
