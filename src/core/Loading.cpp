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
  // Loading over a running transition would put a second scene over its target.
  if (!level || level->transitionBusy) co_return;
  MgrData* data = App::GetData();
  std::string next = data ? data->SceneName : "title";
  if (std::string why = level->CannotLoad(next); !why.empty()) {
    eng::Log::Error("Loading: " + why + "; the build's first scene is loaded instead");
    next = level->FirstSceneOfBuild();
  }
  auto op = eng::Engine::Get().scenes().LoadSceneAsync(next);
  level->FadeIn();
  co_await op;
}

}  // namespace ft
