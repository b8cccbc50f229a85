#pragma once
// A stand-in parental gate view for the gate path of the view service.
#include "engine/core/Component.h"
#include "src/core/GateView.h"

namespace ft::test {

class TestGate : public eng::Component, public GateView {
  FT_COMPONENT(TestGate, eng::Component)
  std::function<void()> success, second;
  void SetActions(std::function<void()> onSuccess, std::function<void()> onSecond) override {
    success = std::move(onSuccess);
    second = std::move(onSecond);
  }
  void Pass() {
    if (success) success();
  }
};

}  // namespace ft::test
