/*
 * Places a corner button with its picture and colliders, then turns a click into either the bound
 * event or a level load. Start positions everything for the chosen side and opens the input lock
 * after a second. OnClick closes that lock again for half a second, so a double tap counts once.
 */
#include "src/screens/AppUIButton.h"

#include "engine/core/Describe.h"
#include "engine/input/UIBoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/core/MgrTool.h"
#include "src/screens/Detection.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(AppUIButton)

void AppUIButton::Describe(eng::TypeBuilder<AppUIButton>& t) {
  t.field("_Side", &AppUIButton::_Side)
      .field("back", &AppUIButton::back)
      .field("_NextLevel", &AppUIButton::_NextLevel)
      .field("_Event", &AppUIButton::_Event)
      .field("inputLocked", &AppUIButton::inputLocked);
}

namespace {
// An object may carry either kind of collider, so whichever is present gets the offset.
void SetColliderOffset(eng::Object& o, eng::Vec2 offset) {
  if (auto* box = o.GetComponent<eng::UIBoxCollider>()) box->center = offset;
  if (auto* col = o.GetComponent<eng::Collider2D>()) col->setOffset(offset);
}
}  // namespace

void AppUIButton::Start() {
  if (_Side == ButtonSide::TopRight) {
    SetColliderOffset(object(), {-kInset, -kInset});
    // Has to come before PlaceOnWideScreen, which returns the object to its earlier position on a
    // narrower screen.
    transform().setLocalPosition({0, 0, 0});
    if (back) back->transform().setLocalPosition({-kInset, -kInset, 0});
    Detection::PlaceOnWideScreen(gameObject(), {-50, 0, 0});
  } else {
    SetColliderOffset(object(), {kInset, -kInset});
    Detection::ShiftForWideScreen(gameObject(), DetectionKind::Home);
    if (back) back->transform().setLocalPosition({kInset, -kInset, 0});
  }
  // Without the timer the lock opens at once rather than never.
  if (MgrTool* tool = App::GetTool(*this))
    tool->DelayCall(1.0f, [self = eng::Ref<AppUIButton>(this)] {
      // The timer may outlast the button, hence the reference test.
      if (self) self->inputLocked = false;
    });
  else
    inputLocked = false;
}

void AppUIButton::OnClick() {
  if (inputLocked) return;
  if (MgrTool* tool = App::GetTool(*this)) {
    // Set only when there is a timer, since nothing else would reopen the lock.
    inputLocked = true;
    tool->DelayCall(0.5f, [self = eng::Ref<AppUIButton>(this)] {
      if (self) self->inputLocked = false;
    });
    tool->PopMedium(back, 0, true);
  }
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayAudio("button_press", false, 1, 1);
  // A bound event replaces the level load. An event whose targets are all gone counts as unbound,
  // so the button still leads to `_NextLevel`.
  if (HasListeners(_Event))
    ft::Invoke(_Event);
  else if (MgrLevel* level = App::GetLevel(*this))
    level->LoadLevel(_NextLevel, 0.5f, int(TransitionKind::LoadingCacheStreamFadeAsync), 0, true, true);
}

}  // namespace ft
