#include "src/diagnostics/SceneHop.h"

#include "src/core/App.h"

namespace ft {

FT_REGISTER_COMPONENT(SceneHop)

void SceneHop::Start() { StartRoutine(Hop()); }

eng::Routine SceneHop::Hop() {
  co_await eng::WaitSeconds{after};
  if (!next.empty()) App::GetLevel()->LoadLevel(next, delay, 0, kind);
}

}  // namespace ft
