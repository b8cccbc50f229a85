/*
 * Fetches the service from the engine instead of keeping a static instance here.
 */
#include "src/screens/ScreenShape.h"

namespace ft {

ScreenShape& ScreenShape::Get() { return eng::Engine::Get().Service<ScreenShape>(); }

}  // namespace ft
