#pragma once
// A fire of the building (a trigger with at least three particle systems). Each water
// droplet entering it costs `hitStep` hit points and the first flames shrink with them;
// at zero the other two die down tick by tick and the fire goes out with "fire_out".
// A fire whose three emissions are all down (the stage fades the last fires of a floor)
// goes out silently.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace ft {

class FireColliderDetector : public eng::Component {
  FT_COMPONENT(FireColliderDetector, eng::Component)
  std::vector<eng::Ref<eng::ParticleSystem>> fireSystems;
  int hitPoints = 40;
  int hitStep = 2;
  bool burningOut = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  eng::ParticleSystem* firstEmission() const { return System(0); }
  eng::ParticleSystem* secondEmission() const { return System(1); }
  eng::ParticleSystem* thirdEmission() const { return System(2); }

  static void Describe(eng::TypeBuilder<FireColliderDetector>& t);

 private:
  eng::ParticleSystem* System(std::size_t i) const { return i < fireSystems.size() ? fireSystems[i].get() : nullptr; }
  static bool Down(const eng::ParticleSystem* p) { return !p || p->rateOverTime <= 0; }
  eng::Routine BurnOut();
};

}  // namespace ft
