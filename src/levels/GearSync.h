#pragma once
// A gear on the lower floors that drives a second gear and a sliding wall: the linked gear
// turns with it at `linkedGearScale`, and the wall rises while it turns clockwise.
#include "engine/core/Component.h"
#include "src/levels/StageFloor.h"

namespace eng {
class Rigidbody2D;
}

namespace ft {

class GearSync : public eng::Component {
  FT_COMPONENT(GearSync, eng::Component)
  static constexpr float kWallPerDegree = 0.0002f;
  eng::Ref<eng::Rigidbody2D> linkedGear;
  float linkedGearScale = 1;
  eng::Ref<eng::Object> linkedWall;

  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<GearSync>& t);

 private:
  StageLink stage;
  eng::Ref<eng::Rigidbody2D> body;
};

}  // namespace ft
