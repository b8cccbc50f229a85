/*
 * Switches off the children of whatever enters a trigger, and keeps a water spawner running with a
 * slightly shaking jet.
 */
#include "src/firefighting/FireProps.h"

#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "src/firefighting/WaterSpawner.h"

namespace ft {

FT_REGISTER_COMPONENT(FireAutoDistory)

void AutoSpawnerWater::Describe(eng::TypeBuilder<AutoSpawnerWater>& t) {
  t.field("initSpeed", &AutoSpawnerWater::initSpeed);
}
FT_REGISTER_COMPONENT(AutoSpawnerWater)

void FireAutoDistory::OnTriggerEnter2D(eng::Collider2D& other) {
  // The entering object itself stays active.
  for (auto& child : other.gameObject()->children()) child->SetActive(false);
}

void AutoSpawnerWater::Start() {
  if (auto* spawner = GetComponent<WaterSpawner>()) spawner->StartSpawn();
}

void AutoSpawnerWater::Update() {
  // Drawn anew each frame around initSpeed: (3, 6) gives x from 2.5 to 3.5 and y from 5.5 to 7.
  if (auto* spawner = GetComponent<WaterSpawner>())
    spawner->initialVelocity = initSpeed + eng::Vec2{eng::Random::Range(-0.5f, 0.5f), eng::Random::Range(-0.5f, 1.f)};
}

}  // namespace ft
