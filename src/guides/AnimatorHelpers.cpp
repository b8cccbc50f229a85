/*
 * Keeps an Animator switched off while its object is out of view, and passes a stored sorting
 * order to a particle system.
 */
#include "src/guides/AnimatorHelpers.h"

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/render/ParticleSystem.h"

namespace ft {

FT_REGISTER_COMPONENT(AutoAnimatorEnable)

void PaiticleShow::Describe(eng::TypeBuilder<PaiticleShow>& t) { t.field("sortingOrder", &PaiticleShow::sortingOrder); }
FT_REGISTER_COMPONENT(PaiticleShow)
FT_REGISTER_COMPONENT(ParticleDepth)
FT_REGISTER_COMPONENT(PhysicsContact)

void AutoAnimatorEnable::SetAnimatorOn(bool on) const {
  if (auto* animator = GetComponent<eng::Animator>()) animator->setEnabled(on);
}

// Starts switched off, so the animator waits for the first OnBecameVisible.
void AutoAnimatorEnable::Start() { SetAnimatorOn(false); }
void AutoAnimatorEnable::OnBecameVisible() { SetAnimatorOn(true); }
void AutoAnimatorEnable::OnBecameInvisible() { SetAnimatorOn(false); }

void PaiticleShow::Start() {
  // Copied once; changing the field after Start does not reach the particles.
  if (auto* particles = GetComponent<eng::ParticleSystem>()) particles->sortingOrder = sortingOrder;
}

}  // namespace ft
