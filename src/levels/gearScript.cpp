/*
 * Droplet contacts set a flag, and Update turns that flag into two ramped speeds which it writes
 * to the gear and door bodies.
 */
#include "src/levels/gearScript.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/levels/WaterContact.h"

namespace ft {

void gearScript::Describe(eng::TypeBuilder<gearScript>& t) {
  t.field("rig_gear", &gearScript::rig_gear);
  t.field("rig_door", &gearScript::rig_door);
  t.method("CancelHit", &gearScript::CancelHit);
}
FT_REGISTER_COMPONENT(gearScript)

void gearScript::Start() { stage.Find(); }

void gearScript::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (!water::IsDroplet(c)) return;
  hit = true;
  // Dropping the pending call restarts the 0.2 s, so an earlier droplet's timer can't end the hit
  // while water keeps coming.
  CancelInvoke("CancelHit");
  Invoke("CancelHit", 0.2f);
}

void gearScript::Update() {
  if (!stage.On({FireFloor::thirdfloor, FireFloor::FourthFloor})) return;
  const float dt = eng::Time::deltaTime();
  // From rest, 2 s of water bring gearSpeed to its limit of -10, and 1 s without water brings it
  // back to 0. doorSpeed takes 5 s each way.
  gearSpeed += hit ? -5 * dt : 10 * dt;
  doorSpeed += hit ? dt : -dt;
  gearSpeed = std::clamp(gearSpeed, -10.f, 0.f);
  doorSpeed = std::clamp(doorSpeed, 0.f, 5.f);
  if (rig_gear) rig_gear->setAngularVelocity(gearSpeed * 15);
  // At the top the door is held still, whatever doorSpeed has built up.
  if (rig_door) rig_door->setVelocity({0, rig_door->transform().localPosition().y < kDoorTop ? doorSpeed : 0});
}

}  // namespace ft
