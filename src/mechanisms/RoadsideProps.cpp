/*
 * Turns contacts with the truck into short effects: wood chips with a crackle, snow puffs, and a
 * change of snowfall and sky. woodPar spreads its effect over two routines and blocks itself until
 * the second ends; the other two act afresh on each matching contact.
 */
#include "src/mechanisms/RoadsideProps.h"

#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "src/driving/Recognition.h"
#include "src/mechanisms/TruckCarry.h"

namespace ft {

void woodPar::Describe(eng::TypeBuilder<woodPar>& t) { t.field("woodParticle", &woodPar::woodParticle); }
FT_REGISTER_COMPONENT(woodPar)

void createSnow::Describe(eng::TypeBuilder<createSnow>& t) { t.field("snowPar", &createSnow::snowPar); }
FT_REGISTER_COMPONENT(createSnow)

void StopSnowOrStart::Describe(eng::TypeBuilder<StopSnowOrStart>& t) {
  t.field("minMax", &StopSnowOrStart::minMax);
  t.field("snowObject", &StopSnowOrStart::snowObject);
  t.field("mainSky", &StopSnowOrStart::mainSky);
  t.field("isActSelf", &StopSnowOrStart::isActSelf);
}
FT_REGISTER_COMPONENT(StopSnowOrStart)

void woodPar::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (!c.collider || c.collider->gameObject()->name() != recognition::kBeWheelName) return;
  // An empty chip list also means no sound and no waiting time.
  if (!ready || woodParticle.empty()) return;
  ShowChips(true);
  StartRoutine(Crackle());
  StartRoutine(Rearm());
  // May follow the start of Rearm because that routine waits before it sets ready again.
  ready = false;
}

void woodPar::ShowChips(bool on) {
  for (auto& chip : woodParticle)
    if (chip) chip->SetActive(on);
}

eng::Routine woodPar::Crackle() {
  carry::PlayOneShot("switch_plastic");
  co_await eng::WaitSeconds{0.6f};
  carry::PlayOneShot("switch_plastic");
}

// The chips stay visible for the whole wait and vanish at the moment the wood can splinter again.
eng::Routine woodPar::Rearm() {
  co_await eng::WaitSeconds{kRearmSeconds};
  ShowChips(false);
  ready = true;
}

void createSnow::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject()->CompareTag(recognition::kWheelTag) || !snowPar) return;
  eng::Object* puff = eng::Instantiate(*snowPar, transform().position());
  carry::PlaySound("water_2");
  if (puff) eng::Object::Destroy(puff, 1);
}

void StopSnowOrStart::Start() {
  snow = snowObject ? snowObject->GetComponent<eng::ParticleSystem>() : nullptr;
  // Without a particle system there is no rate to change, so the switch turns itself off, sky
  // colour included.
  if (!snow) setEnabled(false);
}

void StopSnowOrStart::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!enabled() || !snow || !other.gameObject()->CompareTag(recognition::kCarTag)) return;
  // A new rate is drawn on each entry; equal bounds fix it, and 0 for both stops new snow.
  snow->rateOverTime = eng::Random::Range(minMax.x, minMax.y);
  if (!mainSky) return;
  if (isActSelf == 1)
    eng::Tween::Color(mainSky.get(), {0.843f, 0.855f, 0.992f, 1}, 2);
  else if (isActSelf == 0)
    eng::Tween::Color(mainSky.get(), {0.843f, 1, 0.973f, 1}, 2);
}

}  // namespace ft
