#pragma once
// A scene that moves on by itself: after `after` seconds it asks for `next` with the
// given transition. For trying transitions and for scripted runs of the program.
#include <string>

#include "engine/core/Component.h"
#include "src/core/MgrLevel.h"

namespace ft {

class SceneHop : public eng::Component {
  FT_COMPONENT(SceneHop, eng::Component)
  std::string next;
  TransitionKind kind = TransitionKind::Default;
  float after = 1;
  float delay = 0;

  void Start() override;
  static void Describe(eng::TypeBuilder<SceneHop>& t);

 private:
  eng::Routine Hop();
};

}  // namespace ft
