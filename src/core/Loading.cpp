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
  std::string next = App::GetData() ? App::GetData()->SceneName : "Title";
  auto op = eng::Engine::Get().scenes().LoadSceneAsync(next);
  // Without the application root the scene still loads, only without the fade.
  if (MgrLevel* level = App::GetLevel()) level->FadeIn();
  else eng::Log::ContentError("Loading: no MgrLevel (the application root is missing or broken); loading without a fade");
  co_await op;
}

}  // namespace ft
