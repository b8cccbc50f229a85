#pragma once
// A ball on a spring in the lower floors: the first droplet on `trigger` shoots it up.
#include "engine/core/Component.h"
#include "src/levels/StageFloor.h"

namespace eng {
class Rigidbody2D;
}

namespace ft {

class ballFlyScript : public eng::Component {
  FT_COMPONENT(ballFlyScript, eng::Component)
  static constexpr float kLaunchSpeed = 20;
  eng::Ref<eng::Object> trigger;
  eng::Ref<eng::Rigidbody2D> rig_ball;

  void Start() override;
  static void Describe(eng::TypeBuilder<ballFlyScript>& t);

 private:
  void TriggerHit(const eng::Collision2D& c);
  eng::Routine Launch();

  StageLink stage;
  bool armed = false;
};

}  // namespace ft
