#pragma once
// A round button in a top corner of the screen (home, exit...). It sits on a child of
// a corner anchor; its picture `back` and its touch area are set in from the corner.
// A click goes to `_NextLevel`, or runs `_Event` when the scene bound one.
#include <string>

#include "engine/core/Component.h"
#include "src/screens/BoundEvent.h"

namespace ft {

enum class ButtonSide { TopLeft = 0, TopRight = 1 };

class AppUIButton : public eng::Component {
  FT_COMPONENT(AppUIButton, eng::Component)
  ButtonSide _Side = ButtonSide::TopLeft;
  eng::Ref<eng::Object> back;
  std::string _NextLevel;
  BoundEvent _Event;
  bool inputLocked = true;

  /// How far the picture sits in from the corner, virtual pixels.
  static constexpr float kInset = 57;

  void Start() override;
  void OnClick() override;

  static void Describe(eng::TypeBuilder<AppUIButton>& t);
};

}  // namespace ft

FT_ENUM(ft::ButtonSide, {"TopLeft", 0}, {"TopRight", 1})
