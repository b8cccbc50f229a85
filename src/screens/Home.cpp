/*
 * Drives the play button through its closed and open pictures. `closedState_` selects the picture
 * that OnPress scales and decides whether a click still leads on. `inputLocked` is a separate,
 * timed lock that swallows presses and clicks. The first accepted click flips the state through
 * setClosedState and loads the level.
 */
#include "src/screens/Home.h"

#include "engine/core/Describe.h"
#include "engine/tween/UITweens.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/core/MgrTool.h"
#include "src/screens/Detection.h"
#include "src/services/MgrAudio.h"

namespace ft {

void Home::Describe(eng::TypeBuilder<Home>& t) {
  t.field("_LockSprite", &Home::_LockSprite)
      .field("_UnlockSprite", &Home::_UnlockSprite)
      .field("_NextLevel", &Home::_NextLevel)
      .field("inputLocked", &Home::inputLocked);
}
FT_REGISTER_COMPONENT(Home)

void Home::Start() {
  // Starts at scale 0, so the open picture grows from nothing when setClosedState tweens it to 1.
  if (_UnlockSprite) _UnlockSprite->transform().setLocalScale({0, 0, 0});
  Detection::ShiftForWideScreen(gameObject(), DetectionKind::Home);
  // Without the timer the lock opens at once rather than never.
  if (MgrTool* tool = App::GetTool(*this))
    tool->DelayCall(1.0f, [self = eng::Ref<Home>(this)] {
      if (self) self->inputLocked = false;
    });
  else
    inputLocked = false;
}

void Home::OnPress(bool down) {
  if (inputLocked) return;
  // Scales the picture, not the button object, to 1.2 while held and back to 1 on release.
  if (eng::Object* shown = Shown()) {
    float s = down ? 1.2f : 1.0f;
    eng::TweenScale::Begin(shown, 0.2f, {s, s, s});
  }
}

void Home::OnClick() {
  if (inputLocked) return;
  if (MgrTool* tool = App::GetTool(*this)) {
    inputLocked = true;
    tool->DelayCall(0.5f, [self = eng::Ref<Home>(this)] {
      if (self) self->inputLocked = false;
    });
  }
  // The half-second lock ends, but this state stays open, so later clicks do not load the level
  // again.
  if (!closedState_) return;
  setClosedState(false);
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayAudio("button_press", false, 1, 1);
  if (MgrLevel* level = App::GetLevel(*this))
    level->LoadLevel(_NextLevel, 0.5f, int(TransitionKind::LoadingCacheStreamFadeAsync), 0, true, true);
}

void Home::setClosedState(bool closed) {
  // Must be set before Shown(), which reads it. For closed = false, `shown` is then the open
  // picture and `hidden` the closed one.
  closedState_ = closed;
  eng::Object* shown = Shown();
  eng::Object* hidden = closed ? _UnlockSprite.get() : _LockSprite.get();
  if (!closed && shown) shown->SetActive(true);
  if (shown) {
    eng::TweenScale::Begin(shown, 0.3f, {1, 1, 1});
    eng::TweenAlpha::Begin(shown, 0.3f, 1);
  }
  if (hidden) {
    // The hidden picture is shrunk and faded but stays active.
    eng::TweenScale::Begin(hidden, 0.3f, {0, 0, 0});
    eng::TweenAlpha::Begin(hidden, 0.3f, 0);
  }
  if (MgrTool* tool = App::GetTool(*this); tool && shown) tool->PopLarge(shown, 0.3f, false);
}

}  // namespace ft
