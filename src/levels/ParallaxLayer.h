#pragma once
// A backdrop layer that follows the main camera by a fraction of its motion: 0 stays with
// the world, 1 moves with the camera. Far layers use large factors, so they seem far away.
#include "engine/core/Component.h"

namespace ft {

class ParallaxLayer : public eng::Component {
  FT_COMPONENT(ParallaxLayer, eng::Component)
  float factor = 0.5f;
  float factorY = 0.8f;

  void Start() override;
  void LateUpdate() override;
  static void Describe(eng::TypeBuilder<ParallaxLayer>& t);

 private:
  eng::Vec3 start_;
  eng::Vec3 cameraStart_;
  bool anchored_ = false;
};

}  // namespace ft
