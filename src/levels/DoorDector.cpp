/*
 * Answers only the first droplet: the flag is set before the animator starts and the collider
 * goes, and later contacts or other objects change nothing.
 */
#include "src/levels/DoorDector.h"

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "src/levels/WaterContact.h"

namespace ft {

void DoorDector::Describe(eng::TypeBuilder<DoorDector>& t) { t.field("fired", &DoorDector::fired); }
FT_REGISTER_COMPONENT(DoorDector)

void DoorDector::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (fired || !water::IsDroplet(c)) return;
  fired = true;
  if (auto* animator = GetComponent<eng::Animator>()) animator->setEnabled(true);
  if (auto* own = GetComponent<eng::Collider2D>()) own->setEnabled(false);
}

}  // namespace ft
