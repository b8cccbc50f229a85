#pragma once
// What the parental gate view offers the code that opens it.
#include <functional>

namespace ft {

class GateView {
 public:
  virtual ~GateView() = default;
  /// `onSuccess` runs only after the gate was passed; `onSecond` is the view's other way out (may be empty).
  virtual void SetActions(std::function<void()> onSuccess, std::function<void()> onSecond) = 0;
};

}  // namespace ft
