#pragma once
// Callbacks for the UI camera's messages on any object, without writing a component:
//   UIEventListener::Get(button)->onClick.Add([](eng::Object* o) { ... });
#include "engine/core/Component.h"
#include "engine/tween/EventList.h"

namespace eng {

class UIEventListener : public Component {
  FT_COMPONENT(UIEventListener, Component)
  EventList<Object*> onClick;
  EventList<Object*, bool> onPress;
  EventList<Object*, Vec2> onDrag;

  /// The listener of `obj`, added when it has none.
  static UIEventListener* Get(Object* obj);

  void OnClick() override { onClick(gameObject()); }
  void OnPress(bool down) override { onPress(gameObject(), down); }
  void OnDrag(Vec2 delta) override { onDrag(gameObject(), delta); }
};

}  // namespace eng
