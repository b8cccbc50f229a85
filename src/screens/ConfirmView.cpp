/*
 * Freezes game time while the question is open and turns either button into one delayed action.
 * Start binds the two buttons; Cancel and Confirm each hand Answer a closure that restores time
 * and destroys the view, and Confirm also loads the level. Answer plays the feedback, schedules
 * the closure and unbinds both buttons.
 */
#include "src/screens/ConfirmView.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/input/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/core/MgrTool.h"
#include "src/services/MgrAudio.h"

namespace ft {

void ConfirmView::Describe(eng::TypeBuilder<ConfirmView>& t) {
  t.field("closeButton", &ConfirmView::closeButton)
      .field("trueButton", &ConfirmView::trueButton)
      .field("_BackLevelName", &ConfirmView::_BackLevelName);
  t.method("Cancel", &ConfirmView::Cancel);
  t.method("Confirm", &ConfirmView::Confirm);
}
FT_REGISTER_COMPONENT(ConfirmView)

void ConfirmView::Start() {
  ViewBase::Start();
  eng::Time::setTimeScale(0);
  if (closeButton) closeId_ = eng::UIEventListener::Get(closeButton)->onClick.Add([this](eng::Object*) { Cancel(); });
  if (trueButton) trueId_ = eng::UIEventListener::Get(trueButton)->onClick.Add([this](eng::Object*) { Confirm(); });
}

// Tests for exactly 0, so a time scale already set to another value is left alone.
void ConfirmView::OnDestroy() {
  // Never leave the game frozen behind a view that went away.
  if (eng::Time::timeScale() == 0) eng::Time::setTimeScale(1);
}

// An id of 0 means nothing is bound. Both ids are cleared at the end, so a second call does
// nothing.
void ConfirmView::Unbind() {
  if (closeButton && closeId_)
    if (auto* l = closeButton->GetComponent<eng::UIEventListener>()) l->onClick.Remove(closeId_);
  if (trueButton && trueId_)
    if (auto* l = trueButton->GetComponent<eng::UIEventListener>()) l->onClick.Remove(trueId_);
  closeId_ = trueId_ = 0;
}

void ConfirmView::Cancel() {
  // The closure holds a reference instead of `this`, because the view may be gone when the timer
  // fires.
  Answer(closeButton.get(), [self = eng::Ref<eng::Object>(gameObject())] {
    eng::Time::setTimeScale(1);
    if (self) eng::Object::Destroy(self);
  });
}

void ConfirmView::Confirm() {
  // The level name is copied for the same reason, and the service is looked up by a text, not
  // through the view. The load therefore still happens if the view has gone.
  Answer(trueButton.get(), [self = eng::Ref<eng::Object>(gameObject()), level = _BackLevelName] {
    eng::Time::setTimeScale(1);
    if (MgrLevel* levels = App::GetLevel("ConfirmView"))
      levels->LoadLevel(level, 0, int(TransitionKind::LoadingCacheStreamFadeAsync), 0, true, true);
    if (self) eng::Object::Destroy(self);
  });
}

void ConfirmView::Answer(eng::Object* button, std::function<void()> then) {
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayMultAudio("button_press", 1, 1, false);
  // Without the tool service's timer the answer comes at once: the paused game never stays frozen.
  if (MgrTool* tool = App::GetTool(*this)) {
    tool->PopSmall(button, 0, true);
    // The 0.4 s leaves the button's pop visible before the view closes.
    tool->DelayCall(0.4f, std::move(then), true);
  } else {
    then();
  }
  Unbind();
}

}  // namespace ft
