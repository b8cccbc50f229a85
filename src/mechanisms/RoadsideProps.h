#pragma once
// Props along the road that react to the truck: wood that splinters under the front wheel
// (again only 10 s later), snow puffs under the wheels, and the switch that changes the
// snowfall and the sky's colour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace eng {
class ParticleSystem;
}

namespace ft {

class woodPar : public eng::Component {
  FT_COMPONENT(woodPar, eng::Component)
  std::vector<eng::Ref<eng::Object>> woodParticle;

  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  bool armed() const { return ready; }
  static constexpr float kRearmSeconds = 10;

  static void Describe(eng::TypeBuilder<woodPar>& t);

 private:
  eng::Routine Crackle();
  eng::Routine Rearm();
  void ShowChips(bool on);
  bool ready = true;
};

class createSnow : public eng::Component {
  FT_COMPONENT(createSnow, eng::Component)
  eng::TemplatePtr snowPar;  // the snow puff

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Describe(eng::TypeBuilder<createSnow>& t);
};

class StopSnowOrStart : public eng::Component {
  FT_COMPONENT(StopSnowOrStart, eng::Component)
  eng::Vec2 minMax;  // lower and upper snowfall rate
  eng::Ref<eng::Object> snowObject;
  eng::Ref<eng::Object> mainSky;
  /// 1 or 0 picks the sky colour; any other value leaves the sky alone.
  int isActSelf = 1;

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeBuilder<StopSnowOrStart>& t);

 private:
  eng::Ref<eng::ParticleSystem> snow;
};

}  // namespace ft
