#pragma once
// A hinged plank: while the cab drives left on it, or the rear body drives right off it,
// the hinge's motor turns it (and stays on). A cab moving right on it changes nothing.
#include "engine/core/Component.h"
#include "engine/physics/HingeJoint2D.h"

namespace ft {

class CarMove;

class PlankBridge : public eng::Component {
  FT_COMPONENT(PlankBridge, eng::Component)
  /// The plank's hinge; its motor turns the plank as the truck leaves it.
  eng::Ref<eng::HingeJoint2D> PlankJoint;

  void Start() override;
  void OnTriggerStay2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeBuilder<PlankBridge>& t);

 private:
  eng::JointMotor2D motor;
  eng::Ref<CarMove> truck;
};

}  // namespace ft
