#pragma once
// A see-saw of two bridge halves that tilts while the truck drives on it: one way turns it
// "up" towards MinAngel, the other "down" towards MaxAngel. Each way's sound plays once per
// change of direction; a truck standing or coasting slower than 1 leaves it alone.
#include "engine/core/Component.h"

namespace ft {

class CarMove;

class DoubleBridgeRotation : public eng::Component {
  FT_COMPONENT(DoubleBridgeRotation, eng::Component)
  eng::Ref<eng::Object> LeftDoubleBridge, RightDoubleBridge;
  float Speed = 2;  // degrees per second
  float MaxAngel = 12;
  float MinAngel = 0;
  /// Which half's angle is measured, and which way "up" turns.
  bool IsLeft = true;

  void OnTriggerStay2D(eng::Collider2D& other) override;
  float angle() const { return bridgeAngle; }

  static void Describe(eng::TypeBuilder<DoubleBridgeRotation>& t);

 private:
  void TurnUp(float step);
  void TurnDown(float step);
  float ReadAngle();
  void TurnHalves(float degrees);
  void SetHalves(float degrees);

  eng::Ref<CarMove> truck;
  float bridgeAngle = 0;
  bool downSoundPlayed = false;
  bool upSoundPlayed = false;
};

}  // namespace ft
