/*
 * Answers the back key with one decision: dead entries are dropped from the view list, then the
 * last open view is closed, or, if none is left, the scene's back type decides. The confirmation
 * opened here joins the same list, so the next press closes it again.
 */
#include "src/screens/QuitApp.h"

#include "engine/core/Application.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIRoot.h"
#include "src/core/App.h"
#include "src/core/MgrResource.h"
#include "src/screens/ConfirmView.h"

namespace ft {

FT_REGISTER_COMPONENT(QuitApp)

void QuitApp::Describe(eng::TypeBuilder<QuitApp>& t) {
  t.field("_BackType", &QuitApp::_BackType)
      .field("_LoadType", &QuitApp::_LoadType)
      .field("LevelName", &QuitApp::LevelName)
      .field("_ViewLists", &QuitApp::_ViewLists);
  t.method("RegisterView", &QuitApp::RegisterView);
  t.method("Back", &QuitApp::Back);
}

void QuitApp::RegisterView(eng::Object* view) {
  if (view) _ViewLists.emplace_back(view);
}

void QuitApp::Update() {
  if (eng::Input::GetKeyDown("escape")) Back();
}

void QuitApp::Back() {
  eng::Log::Info("back");
  // Views may be destroyed elsewhere without leaving the list. Left in, a dead one would use up a
  // key press, and CloseTopView would work on an object that is gone.
  std::erase_if(_ViewLists, [](const eng::Ref<eng::Object>& v) { return !v || v->destroyed(); });
  if (!_ViewLists.empty()) {
    CloseTopView();
    return;
  }
  switch (_BackType) {
    case BackType::Quit: eng::Application::Quit(); break;
    case BackType::EXP: OpenConfirmation(); break;
    case BackType::Defult:
    case BackType::Title:
      if (_Event)
        _Event();
      else if (MgrLevel* level = App::GetLevel(*this))
        level->LoadLevel(LevelName, 0, int(_LoadType), 0, true, true);
      break;
  }
}

// Called with at least one live view in the list, which Back has just made sure of; back() on an
// empty list is undefined.
void QuitApp::CloseTopView() {
  eng::Object* view = _ViewLists.back().get();
  _ViewLists.pop_back();
  // Closing a confirmation sets the time scale to 1; for other views this line leaves it alone.
  if (view->GetComponent<ConfirmView>()) eng::Time::setTimeScale(1);
  // The promotion panel tidies up after itself (gestures back on) when told to close.
  if (const eng::TypeInfo* adView = eng::TypeRegistry::Find("AdView"))
    if (eng::Component* ad = view->GetComponent(*adView)) ad->CallMethod("Close");
  eng::Object::Destroy(view);
}

// Searches the whole world, not just _ViewLists, so a confirmation opened by other code also
// prevents a second one.
void QuitApp::OpenConfirmation() {
  bool open = false;
  eng::Engine::Get().world().ForEachObject([&](eng::Object& o) {
    if (!o.destroyed() && o.GetComponent<ConfirmView>()) open = true;
  });
  if (open) return;
  MgrResource* resources = App::GetResource(*this);
  if (!resources) return;
  auto tpl = resources->LoadResource<eng::Template>(kConfirmTemplate, ResourceCategory::Root);
  eng::UIRoot* root = eng::UIRoot::Find();
  if (!tpl || !root) {
    eng::Log::Error(std::string("QuitApp: no ") + (tpl ? "UI Root in the scene" : kConfirmTemplate));
    return;
  }
  eng::Object* view = eng::Instantiate(*tpl, root->gameObject());
  if (!view) return;
  view->transform().setLocalPosition({0, 0, 0});
  view->transform().setLocalEulerAngles({0, 0, 0});
  view->transform().setLocalScale({1, 1, 1});
  view->setLayer(root->gameObject()->layer());
  // Hands over this scene's target, so that the confirmation knows the level this component would
  // have loaded.
  if (auto* confirm = view->GetComponent<ConfirmView>()) confirm->_BackLevelName = LevelName;
  _ViewLists.emplace_back(view);
}

}  // namespace ft
