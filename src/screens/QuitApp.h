#pragma once
// The back key (Escape, the Android back button) of one scene: it closes the topmost
// registered view first; with none open it quits, asks for confirmation or leaves the
// scene, by `_BackType`. Every scene of the game carries one (Prefabs/Screens/QuitApp).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/core/MgrLevel.h"

namespace ft {

enum class BackType { Defult = 0, Quit = 1, Title = 2, EXP = 3 };

class QuitApp : public eng::Component {
  FT_COMPONENT(QuitApp, eng::Component)
  BackType _BackType = BackType::Title;
  TransitionKind _LoadType = TransitionKind::LoadingCacheStreamFadeAsync;
  std::string LevelName = "title";
  /// Open views, the last one on top.
  std::vector<eng::Ref<eng::Object>> _ViewLists;
  /// When set, replaces the scene change of Defult and Title.
  std::function<void()> _Event;

  static constexpr const char* kConfirmTemplate = "Confirm/ConfirmView";

  /// Views call this right after they open, so that the back key closes them first.
  void RegisterView(eng::Object* view);
  /// What one press of the back key does.
  void Back();
  void Update() override;

  static void Describe(eng::TypeBuilder<QuitApp>& t);

 private:
  void CloseTopView();
  void OpenConfirmation();
};

}  // namespace ft

FT_ENUM(ft::BackType, {"Defult", 0}, {"Quit", 1}, {"Title", 2}, {"EXP", 3})
