#pragma once
// The truck's shake and jump sounds, called by its animation events.
#include "engine/core/Component.h"
#include "engine/tween/UITweens.h"

namespace ft {

class CarDou : public eng::Component {
  FT_COMPONENT(CarDou, eng::Component)
  eng::Ref<eng::TweenPosition> TWCarDou;

  void PlayCarDou();
  void PlayJumpAudio();
  void PlaySlowDownAudio();

  static void Describe(eng::TypeBuilder<CarDou>& t);
};

}  // namespace ft
