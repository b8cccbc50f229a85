/*
 * Waits for a droplet on the right floor, then switches off its own collider and hands the listed
 * bodies over to physics.
 */
#include "src/levels/dinosaurDestory.h"

#include "engine/core/Describe.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/levels/WaterContact.h"

namespace ft {

void dinosaurDestory::Describe(eng::TypeBuilder<dinosaurDestory>& t) { t.field("rigs", &dinosaurDestory::rigs); }
FT_REGISTER_COMPONENT(dinosaurDestory)

void dinosaurDestory::Start() { stage.Find(); }

void dinosaurDestory::OnCollisionEnter2D(const eng::Collision2D& c) {
  // Water that arrives on another floor doesn't use up the one reaction, because `armed` is
  // cleared only after all three tests.
  if (!armed || !water::IsDroplet(c) || !stage.On({FireFloor::Secondfloor})) return;
  armed = false;
  if (auto* own = GetComponent<eng::Collider2D>()) own->setEnabled(false);
  for (auto& rig : rigs)
    if (rig) rig->setBodyType(eng::RigidbodyType2D::Dynamic);
}

}  // namespace ft
