/*
 * Turns water hits into a shrinking fire: droplets lower the hit points and the first emission,
 * and at zero a routine winds down the other two and switches the object off. Update separately
 * switches off a fire whose emissions were lowered from elsewhere.
 */
#include "src/firefighting/FireColliderDetector.h"

#include "engine/core/Describe.h"
#include "engine/physics/Collider2D.h"
#include "src/core/App.h"
#include "src/driving/Recognition.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(FireColliderDetector)

void FireColliderDetector::Describe(eng::TypeBuilder<FireColliderDetector>& t) {
  t.field("hitPoints", &FireColliderDetector::hitPoints);
  t.field("hitStep", &FireColliderDetector::hitStep);
}

void FireColliderDetector::Start() {
  fireSystems.clear();
  for (auto* p : gameObject()->GetComponentsInChildren<eng::ParticleSystem>(true)) fireSystems.emplace_back(p);
}

void FireColliderDetector::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject()->layer() != recognition::kWaterLayer) return;
  // With the default 40 points and a step of 2, the twentieth droplet starts the burn-out. Later
  // ones still subtract, but burningOut keeps a second routine from starting.
  hitPoints -= hitStep;
  if (auto* first = firstEmission()) first->rateOverTime = float(hitPoints);
  if (hitPoints <= 0 && !burningOut) {
    burningOut = true;
    StartRoutine(BurnOut());
  }
}

eng::Routine FireColliderDetector::BurnOut() {
  for (;;) {
    co_await eng::WaitSeconds{0.2f};
    for (auto* p : {secondEmission(), thirdEmission()})
      if (p) p->rateOverTime -= float(hitStep);
    if (Down(secondEmission()) && Down(thirdEmission())) {
      // Lowering, test and sound share one tick, so the sound starts before Update can find the
      // emissions down.
      if (MgrAudio* audio = App::GetAudio()) audio->PlayMultAudio("fire_out", 1, 1);
      gameObject()->SetActive(false);
      co_return;
    }
  }
}

void FireColliderDetector::Update() {
  // Missing systems count as down, so an empty list would put the fire out at once.
  if (fireSystems.empty()) return;
  if (Down(firstEmission()) && Down(secondEmission()) && Down(thirdEmission())) gameObject()->SetActive(false);
}

}  // namespace ft
