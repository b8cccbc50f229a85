/*
 * Registers the two marker types with the engine's component registry.
 */
#include "src/screens/SceneMarkers.h"

namespace ft {

FT_REGISTER_COMPONENT(PlayView)
FT_REGISTER_COMPONENT(GameController)

}  // namespace ft
