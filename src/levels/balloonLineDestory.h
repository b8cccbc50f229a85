#pragma once
// A balloon's string: once the balloon has sunk to `height` it is gone.
#include "engine/core/Component.h"

namespace ft {

class balloonLineDestory : public eng::Component {
  FT_COMPONENT(balloonLineDestory, eng::Component)
  float height = 37;

  void Update() override;
  static void Describe(eng::TypeBuilder<balloonLineDestory>& t);
};

}  // namespace ft
