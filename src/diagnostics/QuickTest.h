#pragma once
// A testers' shortcut for a scene button: runs the scene's `Event` when it has one,
// else goes to `NextLevel`. Only in test builds.
#include <string>

#include "engine/core/Component.h"
#include "src/core/MgrLevel.h"
#include "src/diagnostics/SceneHop.h"
#include "src/screens/BoundEvent.h"

namespace ft {

class QuickTest : public eng::Component {
  FT_COMPONENT(QuickTest, eng::Component)
  std::string NextLevel;
  TransitionKind loadType = TransitionKind::LoadingCacheStreamFadeAsync;
  BoundEvent Event;

  void Run();
  void OnClick() override { Run(); }

  static void Describe(eng::TypeBuilder<QuickTest>& t);
};

}  // namespace ft
