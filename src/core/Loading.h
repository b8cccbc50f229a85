#pragma once
// Placed in a loading scene: loads the data service's SceneName on its own.
#include "engine/core/Component.h"

namespace ft {

class Loading : public eng::Component {
  FT_COMPONENT(Loading, eng::Component)
  void Start() override;

 private:
  eng::Routine LoadNext();
};

}  // namespace ft
