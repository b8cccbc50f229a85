/*
 * Starts a routine with the scene that waits, then asks the level service for the next scene.
 */
#include "src/diagnostics/SceneHop.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"

namespace ft {

void SceneHop::Describe(eng::TypeBuilder<SceneHop>& t) {
  t.field("next", &SceneHop::next);
  t.field("kind", &SceneHop::kind);
  t.field("after", &SceneHop::after);
  t.field("delay", &SceneHop::delay);
}
FT_REGISTER_COMPONENT(SceneHop)

void SceneHop::Start() { StartRoutine(Hop()); }

eng::Routine SceneHop::Hop() {
  co_await eng::WaitSeconds{after};
  // An empty name means the scene stays where it is.
  if (next.empty()) co_return;
  MgrLevel* level = App::GetLevel();
  if (!level) {
    eng::Log::ContentError("SceneHop: no MgrLevel (the application root is missing or broken); staying in this scene");
    co_return;
  }
  // The wait of after seconds is already over here; delay is handed on separately.
  level->LoadLevel(next, delay, 0, kind);
}

}  // namespace ft
