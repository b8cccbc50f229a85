#pragma once
// Two small users of the particle water: a trigger that switches off whatever enters it
// (its direct children), and a decorative fountain that sprays with a little wobble.
#include "engine/core/Component.h"

namespace ft {

class FireAutoDistory : public eng::Component {
  FT_COMPONENT(FireAutoDistory, eng::Component)
  void OnTriggerEnter2D(eng::Collider2D& other) override;
};

class AutoSpawnerWater : public eng::Component {
  FT_COMPONENT(AutoSpawnerWater, eng::Component)
  eng::Vec2 initSpeed;

  void Start() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<AutoSpawnerWater>& t);
};

}  // namespace ft
