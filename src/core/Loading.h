#pragma once
// Placed in the loading scene. A transition that shows the scene loads its own target;
// a loading screen opened any other way loads the data service's SceneName on its own
// (or the build's first scene when that cannot be had).
#include "engine/core/Component.h"

namespace ft {

class Loading : public eng::Component {
  FT_COMPONENT(Loading, eng::Component)
  void Start() override;

 private:
  eng::Routine LoadNext();
};

}  // namespace ft
