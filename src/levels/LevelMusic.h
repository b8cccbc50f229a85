#pragma once
// The sound of a place: its music and, under it, a quiet loop of the place (a river, the
// wind), both started with the scene and gone with it.
#include <string>

#include "engine/core/Component.h"

namespace ft {

class LevelMusic : public eng::Component {
  FT_COMPONENT(LevelMusic, eng::Component)
  std::string music = "loop6_4_5_retro-game";
  std::string ambience;
  float ambienceVolume = 0.35f;

  void Start() override;
  static void Describe(eng::TypeBuilder<LevelMusic>& t);
};

}  // namespace ft
