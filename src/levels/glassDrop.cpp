/*
 * Reacts to the first droplet on whatever floor the stage is on: the handler nudges the pieces,
 * and a routine later gives each one a rigid body.
 */
#include "src/levels/glassDrop.h"

#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/levels/WaterContact.h"

namespace ft {

void glassDrop::Describe(eng::TypeBuilder<glassDrop>& t) {
  t.field("GlassBodys", &glassDrop::GlassBodys);
  t.field("broken", &glassDrop::broken);
}
FT_REGISTER_COMPONENT(glassDrop)

void glassDrop::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (broken || !water::IsDroplet(c)) return;
  // Set before the routine starts, so further droplets can't nudge the pieces again or add a
  // second body to them.
  broken = true;
  if (auto* own = GetComponent<eng::Collider2D>()) own->setEnabled(false);
  for (auto& piece : GlassBodys)
    if (piece) piece->transform().Translate({eng::Random::Range(-0.03f, 0.03f), 0, 0});
  StartRoutine(DropPieces());
}

eng::Routine glassDrop::DropPieces() {
  co_await eng::WaitSeconds{0.5f};
  // Pieces destroyed during the wait are skipped.
  for (auto& piece : GlassBodys)
    if (piece) piece->gameObject()->AddComponent<eng::Rigidbody2D>();
}

}  // namespace ft
