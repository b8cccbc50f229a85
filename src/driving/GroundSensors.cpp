/*
 * Plays a thud when a ground sensor regains contact, and holds the shared references to the left
 * and right sensors.
 */
#include "src/driving/GroundSensors.h"

#include "engine/core/Describe.h"
#include "src/core/App.h"
#include "src/services/MgrAudio.h"

namespace ft {

void GroundSensor::Describe(eng::TypeBuilder<GroundSensor>& t) {
  t.field("Stay", &GroundSensor::Stay);
  t.field("hasLeft", &GroundSensor::hasLeft);
}
FT_REGISTER_COMPONENT(GroundSensor)
FT_REGISTER_COMPONENT(DragShowLeft)
FT_REGISTER_COMPONENT(DragShowRight)

eng::Ref<DragShowLeft> DragShowLeft::_instance;
eng::Ref<DragShowRight> DragShowRight::_instance;

void GroundSensor::OnTriggerEnter2D(eng::Collider2D&) {
  // Tested before Stay is set, so a further contact while already touching stays silent.
  if (!Stay && hasLeft)
    if (auto* audio = App::GetAudio()) audio->PlayAudio("car_truck_lading", false, 1, 1);
  Stay = true;
}

}  // namespace ft
