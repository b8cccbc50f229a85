#pragma once
// "Do you really want to leave?": stops game time while open; the cancel button closes
// it, the confirm button leads to `_BackLevelName`. The first choice is final.
// Texts come from the view's per-language objects (ViewBase).
#include <functional>
#include <string>

#include "src/services/ViewBase.h"

namespace ft {

class ConfirmView : public ViewBase {
  FT_COMPONENT(ConfirmView, ViewBase)
  eng::Ref<eng::Object> closeButton, trueButton;
  std::string _BackLevelName = "title";

  void Start() override;
  void OnDestroy() override;
  void Cancel();
  void Confirm();

  static void Describe(eng::TypeBuilder<ConfirmView>& t);

 private:
  /// The button's pop and sound, then `then` a moment later; the first answer unbinds both buttons.
  void Answer(eng::Object* button, std::function<void()> then);
  void Unbind();
  int closeId_ = 0, trueId_ = 0;
};

}  // namespace ft
