/*
 * On each trigger-stay call, picks a motor speed from the truck part that touches and the way the
 * truck drives, then hands it to the hinge.
 */
#include "src/mechanisms/PlankBridge.h"

#include "engine/core/Describe.h"
#include "engine/physics/Collider2D.h"
#include "src/driving/CarMove.h"
#include "src/driving/Recognition.h"

namespace ft {

void PlankBridge::Describe(eng::TypeBuilder<PlankBridge>& t) { t.field("PlankJoint", &PlankBridge::PlankJoint); }
FT_REGISTER_COMPONENT(PlankBridge)

void PlankBridge::Start() { truck = CarMove::_instacne; }

void PlankBridge::OnTriggerStay2D(eng::Collider2D& other) {
  // Start may have found no truck, so the lookup is repeated until one exists.
  if (!truck) truck = CarMove::_instacne;
  CarMove* car = truck.get();
  if (!car || !PlankJoint) return;
  auto* cab = car->CarBodyRigibody.get();
  float vx = cab ? cab->velocity().x : 0;
  const std::string& name = other.gameObject()->name();
  // Either sign of leftward travel is enough: at -1.5 the speed alone counts, at -0.5 carmovestate
  // must say LeftMove.
  if (name == recognition::kCarBodyName && (car->carmovestate == DriveState::LeftMove || vx < -1)) {
    motor.motorSpeed = -20;
  } else if (name == recognition::kCarBehindName && (car->carmovestate == DriveState::RightMove || vx > 1)) {
    motor.motorSpeed = 20;
  } else {
    return;
  }
  motor.maxMotorTorque = 10000;
  PlankJoint->setMotor(motor);
  PlankJoint->setUseMotor(true);
}

}  // namespace ft
