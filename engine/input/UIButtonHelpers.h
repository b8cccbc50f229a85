#pragma once
// Small button behaviours for content: a press scale with a pop on release, and a message
// sent by name when the button is clicked or pressed. Both react to the UI camera's messages
// on their own object (which needs a UIBoxCollider).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Describe.h"

namespace eng {

/// Scales `tweenTarget` (this object when unset) by `pressed` while touched and pops back,
/// overshooting a little, when released.
class UIButtonScale : public Component {
  FT_COMPONENT(UIButtonScale, Component)
  Ref<Object> tweenTarget;
  Vec3 pressed{1.15f, 1.15f, 1.15f};
  float duration = 0.12f;  // seconds, real time (buttons work while the game is paused)

  void OnPress(bool down) override;
  void Start() override;

  static void Describe(TypeBuilder<UIButtonScale>& t);

 private:
  Object* Target();
  Vec3 base_{1, 1, 1};
  bool started_ = false;
};

enum class UIButtonTrigger { OnClick, OnPress, OnRelease };

/// Calls `functionName` on the components of `target` (this object when unset) with
/// `argument` as a text (none when empty); with `includeChildren` on its descendants too.
class UIButtonMessage : public Component {
  FT_COMPONENT(UIButtonMessage, Component)
  Ref<Object> target;
  std::string functionName;
  std::string argument;
  UIButtonTrigger trigger = UIButtonTrigger::OnClick;
  bool includeChildren = false;

  void OnClick() override;
  void OnPress(bool down) override;

  static void Describe(TypeBuilder<UIButtonMessage>& t);

 private:
  void Send();
};

}  // namespace eng

FT_ENUM(eng::UIButtonTrigger, {"OnClick", 0}, {"OnPress", 1}, {"OnRelease", 2})

inline void eng::UIButtonMessage::Describe(TypeBuilder<UIButtonMessage>& t) {
  t.field("target", &UIButtonMessage::target);
  t.field("functionName", &UIButtonMessage::functionName);
  t.field("argument", &UIButtonMessage::argument);
  t.field("trigger", &UIButtonMessage::trigger);
  t.field("includeChildren", &UIButtonMessage::includeChildren);
}
