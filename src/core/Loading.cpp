#include "src/core/Loading.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/services/MgrData.h"

namespace ft {

FT_REGISTER_COMPONENT(Loading)

void Loading::Start() {
  eng::Engine::Get().resources().UnloadUnused();
  StartRoutine(LoadNext());
}

eng::Routine Loading::LoadNext() {
  co_await eng::WaitSeconds{0.5f};
  MgrLevel* level = App::GetLevel();
  MgrData* data = App::GetData();
  std::string next = data ? data->SceneName : "title";
  if (!level) {
    // Without the application root the scene still loads, only without the fade.
    eng::Log::ContentError("Loading: no MgrLevel (the application root is missing or broken); loading without a fade");
    co_await eng::Engine::Get().scenes().LoadSceneAsync(next);
    co_return;
  }
  // Loading over a running transition would put a second scene over its target.
  if (level->transitionBusy) co_return;
  if (std::string why = level->CannotLoad(next); !why.empty()) {
    eng::Log::Error("Loading: " + why + "; the build's first scene is loaded instead");
    next = level->FirstSceneOfBuild();
  }
  auto op = eng::Engine::Get().scenes().LoadSceneAsync(next);
  level->FadeIn();
  co_await op;
}

}  // namespace ft
