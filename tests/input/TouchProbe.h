#pragma once
// Records the UI camera's messages, for the input tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/UICamera.h"

namespace ft::test {

class TouchProbe : public eng::Component {
  FT_COMPONENT(TouchProbe, eng::Component)
  std::vector<std::string> got;
  bool clickAlways = false;  // ask for a click whatever the drag
  bool destroyOnPress = false;

  void OnPress(bool down) override {
    got.push_back(down ? "press" : "release");
    if (down && clickAlways)
      eng::UICamera::currentTouch()->clickNotification = eng::UICamera::ClickNotification::Always;
    if (down && destroyOnPress) eng::Object::Destroy(gameObject());
  }
  void OnClick() override { got.push_back("click"); }
  void OnDrag(eng::Vec2 d) override {
    got.push_back("drag " + std::to_string(int(d.x)) + "," + std::to_string(int(d.y)));
  }

  static void Describe(eng::TypeBuilder<TouchProbe>& t);
};

}  // namespace ft::test
