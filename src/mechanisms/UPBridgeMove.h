#pragma once
// A lift platform moved by its position. The component with IsRight raises the platform for
// a truck driving right onto it; the one without lowers it for a truck driving left. Both
// share the class flag IsUping (the platform waits at its lower end), which flips when a
// carry starts.
#include "engine/core/Component.h"

namespace ft {

class CarMove;

class UPBridgeMove : public eng::Component {
  FT_COMPONENT(UPBridgeMove, eng::Component)
  bool IsRight = false;
  eng::Ref<eng::Object> UpBridge;  // the platform
  float UpSpeed = 2;               // units per second
  static bool IsUping;

  /// The platform's local heights at its two ends.
  static constexpr float kTopY = -15.75f;
  static constexpr float kBottomY = -26.3f;

  void Start() override;
  void OnTriggerStay2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeBuilder<UPBridgeMove>& t);

 private:
  eng::Routine Raise(eng::Ref<CarMove> car);
  eng::Routine Lower(eng::Ref<CarMove> car);
  /// Moves the platform and the truck's root by dy; true once the platform reached `end`.
  bool Carry(CarMove& car, float dy, float end);
};

}  // namespace ft
