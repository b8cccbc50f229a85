/*
 * Gives buttons a press scale and a message sent by name, both driven by press and click calls on
 * the component. The message has a single trigger value, so one press, release and click sends it
 * at most once.
 */
#include "engine/input/UIButtonHelpers.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace eng {

void UIButtonScale::Describe(TypeBuilder<UIButtonScale>& t) {
  t.field("tweenTarget", &UIButtonScale::tweenTarget);
  t.field("pressed", &UIButtonScale::pressed);
  t.field("duration", &UIButtonScale::duration);
}
FT_REGISTER_COMPONENT(UIButtonScale)
FT_REGISTER_COMPONENT(UIButtonMessage)

Object* UIButtonScale::Target() { return tweenTarget ? tweenTarget.get() : gameObject(); }

void UIButtonScale::Start() {
  base_ = Target()->transform().localScale();
  started_ = true;
}

void UIButtonScale::OnPress(bool down) {
  if (!started_) Start();
  Object* t = Target();
  // Stops the running tween so that two do not drive one scale. With a base of 2 and pressed at
  // 1.15 it grows to 2.3 in 0.12 s, then returns to 2 in 0.24 s.
  Tween::Kill(t);
  if (down)
    Tween::Scale(t, Vec3::Scale(base_, pressed), duration)->SetEase(Ease::OutQuad)->SetRealTime();
  else
    Tween::Scale(t, base_, duration * 2)->SetEase(Ease::OutBack)->SetRealTime();
}

void UIButtonMessage::Send() {
  Object* to = target ? target.get() : gameObject();
  if (functionName.empty() || !to) return;
  // Stays an empty std::any without an argument; otherwise it holds a std::string.
  std::any arg;
  if (!argument.empty()) arg = argument;
  if (includeChildren) {
    // A broadcast gives no warning here, unlike the single send below.
    to->BroadcastMessage(functionName, arg);
  } else if (!to->SendMessage(functionName, arg)) {
    Log::Warning("UIButtonMessage on " + object().name() + ": no component of " + to->name() + " has \"" +
                 functionName + "\"");
  }
}

void UIButtonMessage::OnClick() {
  if (trigger == UIButtonTrigger::OnClick) Send();
}

void UIButtonMessage::OnPress(bool down) {
  if ((down && trigger == UIButtonTrigger::OnPress) || (!down && trigger == UIButtonTrigger::OnRelease)) Send();
}

}  // namespace eng
