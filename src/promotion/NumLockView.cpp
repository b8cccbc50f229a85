/*
 * Shows a small addition with three answers and runs one of two callbacks depending on how it
 * ends. SetGateActions supplies the callbacks, Draw makes the question, and Start shows it and
 * hooks the buttons. A right answer leads through Pass, the close button through Dismiss;
 * finished_ is shared by both paths, so only the first to finish takes effect. Waits use real time
 * and tweens ignore the time scale, so the view also works while game time is stopped.
 */
#include "src/promotion/NumLockView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "engine/input/UIEventListener.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/UILabel.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"

namespace ft {

FT_REGISTER_COMPONENT(NumLockView)

void NumLockView::Describe(eng::TypeBuilder<NumLockView>& t) {
  t.field("_Close", &NumLockView::_Close)
      .field("_AddNum1", &NumLockView::_AddNum1)
      .field("_AddNum2", &NumLockView::_AddNum2)
      .field("_QuePos", &NumLockView::_QuePos)
      .field("_Anses", &NumLockView::_Anses)
      .field("_AnsNums", &NumLockView::_AnsNums);
}

namespace {

void SetText(const eng::Ref<eng::Object>& o, int value) {
  if (!o) return;
  if (auto* label = o->GetComponent<eng::UILabel>()) label->text = std::to_string(value);
}

}  // namespace

// Either callback may be empty; it is then skipped and the view still closes.
void NumLockView::SetGateActions(std::function<void()> onSuccess, std::function<void()> onClose) {
  success_ = std::move(onSuccess);
  close_ = std::move(onClose);
}

void NumLockView::Draw() {
  // The game's one random source: seeded from the device, so a child cannot learn the
  // answers, while a test run started with a seed sees the same questions again.
  a_ = eng::Random::Range(1, 5);
  b_ = eng::Random::Range(1, 4);
  int sum = a_ + b_;
  int c, d;
  // Redrawing until the values differ leaves exactly one right answer among three distinct
  // numbers.
  do c = eng::Random::Range(1, 9);
  while (c == sum);
  do d = eng::Random::Range(1, 9);
  while (d == sum || d == c);
  correct_ = eng::Random::Range(0, 2);
  int other;
  do other = eng::Random::Range(0, 2);
  while (other == correct_);
  answers_.assign(3, 0);
  answers_[correct_] = sum;
  answers_[other] = c;
  // The slots 0, 1 and 2 add up to 3, so this is the one left over: correct_ 1 and other 0 give 2.
  answers_[3 - correct_ - other] = d;
}

void NumLockView::Start() {
  Draw();
  SetText(_AddNum1, a_);
  SetText(_AddNum2, b_);
  for (int i = 0; i < 3 && i < int(_AnsNums.size()); ++i) SetText(_AnsNums[i], answers_[i]);
  ApplyLanguage();
  animator_ = GetComponent<eng::Animator>();
  if (_Close) {
    auto* l = eng::UIEventListener::Get(_Close.get());
    handlerIds_.push_back(l->onPress.Add(this, [this](eng::Object*, bool down) { OnClose(down); }));
  }
  for (int i = 0; i < int(_Anses.size()); ++i)
    if (_Anses[i]) {
      auto* l = eng::UIEventListener::Get(_Anses[i].get());
      handlerIds_.push_back(l->onPress.Add(this, [this, i](eng::Object*, bool down) { OnAnswer(i, down); }));
    }
}

// handlerIds_ doesn't record which object an id belongs to, so each id is tried on each listener.
// Clearing the list makes a second call harmless.
void NumLockView::RemoveHandlers() {
  std::vector<eng::Object*> targets;
  if (_Close) targets.push_back(_Close.get());
  for (auto& a : _Anses)
    if (a) targets.push_back(a.get());
  for (eng::Object* o : targets)
    if (auto* l = o->GetComponent<eng::UIEventListener>())
      for (int id : handlerIds_) l->onPress.Remove(id);
  handlerIds_.clear();
}

void NumLockView::OnAnswer(int index, bool down) {
  if (finished_ || index >= int(_Anses.size()) || !_Anses[index]) return;
  eng::Object* button = _Anses[index].get();
  // Pressing only animates, with a shake for a wrong answer; the right one is accepted on release.
  // Wrong answers can be retried without limit.
  if (down) {
    // The scale is read once, at the first press. A later press may come while a button is still
    // enlarged, and reading it then would make it grow further each time.
    if (!haveRestScale_) {
      restScale_ = button->transform().localScale();
      haveRestScale_ = true;
    }
    StartRoutine(PressScale(eng::Ref<eng::Object>(button)));
    if (index != correct_ && animator_) {
      animator_->updateMode = eng::AnimatorUpdateMode::UnscaledTime;
      animator_->Play("Shake");
    }
    return;
  }
  if (index != correct_) return;
  finished_ = true;
  RemoveHandlers();
  eng::Vec3 target = _QuePos ? _QuePos->transform().position() : button->transform().position();
  // The target is a world position, but the tween moves the button in its parent's space.
  eng::Vec3 local = button->parent() ? button->parent()->transform().InverseTransformPoint(target) : target;
  auto* fly = eng::TweenPosition::Begin(button, 0.3f, local);
  fly->ignoreTimeScale = true;
  StartRoutine(Pass());
}

eng::Routine NumLockView::PressScale(eng::Ref<eng::Object> button) {
  auto* up = eng::TweenScale::Begin(button.get(), 0.2f, restScale_ * 1.2f);
  up->ignoreTimeScale = true;
  co_await eng::WaitRealSeconds{0.3f};
  // The button may have been destroyed during the wait.
  if (!button) co_return;
  auto* back = eng::TweenScale::Begin(button.get(), 0.2f, restScale_);
  back->ignoreTimeScale = true;
}

eng::Routine NumLockView::Pass() {
  co_await eng::WaitRealSeconds{0.5f};
  if (success_) success_();
  co_await eng::WaitRealSeconds{0.1f};
  eng::Object::Destroy(gameObject());
}

void NumLockView::OnClose(bool down) {
  // Closing acts on the press, not the release, and is ignored once an answer was accepted.
  if (!down || finished_) return;
  finished_ = true;
  if (MgrTool* tool = App::GetTool(*this)) tool->PopSmall(_Close.get(), 0, true);
  RemoveHandlers();
  StartRoutine(Dismiss());
}

eng::Routine NumLockView::Dismiss() {
  co_await eng::WaitRealSeconds{0.4f};
  if (close_) close_();
  eng::Object::Destroy(gameObject());
}

}  // namespace ft
