#pragma once
// The title's big play button: locked for its first second; pressed through once, it
// swaps its closed picture for the open one and leads to `_NextLevel`.
#include <string>

#include "engine/core/Component.h"

namespace ft {

class Home : public eng::Component {
  FT_COMPONENT(Home, eng::Component)
  eng::Ref<eng::Object> _LockSprite;    // shown while closed
  eng::Ref<eng::Object> _UnlockSprite;  // shown once pressed through
  std::string _NextLevel;
  bool inputLocked = true;

  bool closedState() const { return closedState_; }
  /// Shows the picture of the state (open one activated first) and hides the other.
  void setClosedState(bool closed);

  void Start() override;
  void OnPress(bool down) override;
  void OnClick() override;

  static void Describe(eng::TypeBuilder<Home>& t);

 private:
  eng::Object* Shown() const { return closedState_ ? _LockSprite.get() : _UnlockSprite.get(); }
  bool closedState_ = true;
};

}  // namespace ft
