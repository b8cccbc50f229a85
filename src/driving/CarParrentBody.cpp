/*
 * Sets up the balance of a two-body truck at Start and gives derived controllers small switches
 * for the skid effects, the wheels' rotation and the extra collider. The objects are optional
 * scene references, and a part that is not set is skipped. The skid and collider switches are also
 * registered by name in Describe, so renaming one there changes the name it is found by.
 */
#include "src/driving/CarParrentBody.h"

#include "engine/core/Describe.h"

namespace ft {

FT_REGISTER_COMPONENT(CarParrentBody)

void CarParrentBody::Describe(eng::TypeBuilder<CarParrentBody>& t) {
  t.field("RightDragBeAnimator", &CarParrentBody::RightDragBeAnimator);
  t.field("RightDragBhAnimator", &CarParrentBody::RightDragBhAnimator);
  t.field("LeftDragBeAnimator", &CarParrentBody::LeftDragBeAnimator);
  t.field("LeftDragBhAnimator", &CarParrentBody::LeftDragBhAnimator);
  t.field("carmovestate", &CarParrentBody::carmovestate);
  t.field("Carbody", &CarParrentBody::Carbody);
  t.field("CarBehind", &CarParrentBody::CarBehind);
  t.field("BeWheel", &CarParrentBody::BeWheel);
  t.field("BhWheel", &CarParrentBody::BhWheel);
  t.field("Wheels", &CarParrentBody::Wheels);
  t.field("CarBodyMassCenter", &CarParrentBody::CarBodyMassCenter);
  t.field("CarBehindMassCenter", &CarParrentBody::CarBehindMassCenter);
  t.field("ToughCollider", &CarParrentBody::ToughCollider);
  t.method("ActivateToughCollider", &CarParrentBody::ActivateToughCollider);
  t.method("DeactivateToughCollider", &CarParrentBody::DeactivateToughCollider);
  t.method("ShowRightSkid", &CarParrentBody::ShowRightSkid);
  t.method("ShowLeftSkid", &CarParrentBody::ShowLeftSkid);
}

void CarParrentBody::Start() {
  // The marker's local position goes in unconverted, so moving the marker under a different parent
  // changes the resulting mass centre.
  auto centre = [](const eng::Ref<eng::Object>& body, const eng::Ref<eng::Object>& marker) {
    if (!body || !marker) return;
    if (auto* rb = body->GetComponent<eng::Rigidbody2D>())
      rb->setCenterOfMass(marker->transform().localPosition().xy());
  };
  centre(Carbody, CarBodyMassCenter);
  centre(CarBehind, CarBehindMassCenter);
  // Each listed wheel stays unable to spin until FreezeWheels(false) is called.
  FreezeWheels(true);
}

void CarParrentBody::FreezeWheels(bool freeze) {
  for (auto& w : Wheels)
    if (w) w->setFreezeRotation(freeze);
}

void CarParrentBody::SetShown(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

void CarParrentBody::ActivateToughCollider() { SetShown(ToughCollider, true); }
void CarParrentBody::DeactivateToughCollider() { SetShown(ToughCollider, false); }

// Only switches the right pair on; the left pair keeps its state, so changing sides needs
// HideAllSkids first.
void CarParrentBody::ShowRightSkid() {
  SetShown(RightDragBeAnimator, true);
  SetShown(RightDragBhAnimator, true);
}

void CarParrentBody::ShowLeftSkid() {
  SetShown(LeftDragBeAnimator, true);
  SetShown(LeftDragBhAnimator, true);
}

void CarParrentBody::HideAllSkids() {
  SetShown(RightDragBeAnimator, false);
  SetShown(RightDragBhAnimator, false);
  SetShown(LeftDragBeAnimator, false);
  SetShown(LeftDragBhAnimator, false);
}

bool CarParrentBody::AnySkidShown() const {
  // Walks pointers to the references to avoid copying them; an unset effect counts as hidden.
  for (auto* o : {&RightDragBeAnimator, &RightDragBhAnimator, &LeftDragBeAnimator, &LeftDragBhAnimator})
    if (*o && (*o)->activeSelf()) return true;
  return false;
}

}  // namespace ft
