#pragma once
// The parental gate: "a + b" and three answers. The right answer flies to the question
// and runs the success action; a wrong one shakes the view; the close button dismisses it
// without success. Everything runs in real time, so the gate works while the game is paused.
#include <functional>
#include <vector>

#include "src/core/GateView.h"
#include "src/services/ViewBase.h"

namespace eng {
class Animator;
}

namespace ft {

class NumLockView : public ViewBase, public GateView {
  FT_COMPONENT(NumLockView, ViewBase)
 public:
  eng::Ref<eng::Object> _Close;
  eng::Ref<eng::Object> _AddNum1, _AddNum2;     // labels of the addends
  eng::Ref<eng::Object> _QuePos;                // where the chosen answer flies to
  std::vector<eng::Ref<eng::Object>> _Anses;    // the three answer buttons
  std::vector<eng::Ref<eng::Object>> _AnsNums;  // their labels, same order

  void SetGateActions(std::function<void()> onSuccess, std::function<void()> onClose);
  void SetActions(std::function<void()> onSuccess, std::function<void()> onSecond) override {
    SetGateActions(std::move(onSuccess), std::move(onSecond));
  }

  /// The numbers drawn when the view started: a, b, and the three labels in slot order.
  int addend1() const { return a_; }
  int addend2() const { return b_; }
  int correctIndex() const { return correct_; }
  const std::vector<int>& answers() const { return answers_; }

  void Start() override;

  static void Describe(eng::TypeBuilder<NumLockView>& t);

 private:
  void Draw();
  void OnAnswer(int index, bool down);
  void OnClose(bool down);
  void RemoveHandlers();
  eng::Routine PressScale(eng::Ref<eng::Object> button);
  eng::Routine Pass();
  eng::Routine Dismiss();

  std::function<void()> success_, close_;
  int a_ = 0, b_ = 0, correct_ = 0;
  std::vector<int> answers_;
  eng::Animator* animator_ = nullptr;
  eng::Vec3 restScale_{1, 1, 1};
  bool haveRestScale_ = false;
  bool finished_ = false;  // passed or closed: nothing more reacts
  std::vector<int> handlerIds_;
};

}  // namespace ft
