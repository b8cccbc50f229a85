#pragma once
// Markers the scenes carry with no behaviour of their own: the title's play area and
// the scene's game controller object.
#include "engine/core/Component.h"

namespace ft {

class PlayView : public eng::Component {
  FT_COMPONENT(PlayView, eng::Component)
};

class GameController : public eng::Component {
  FT_COMPONENT(GameController, eng::Component)
};

}  // namespace ft
