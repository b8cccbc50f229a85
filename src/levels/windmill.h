#pragma once
// A little windmill in the lower floors that switches the room lights. Its timers run on
// contacts, not on the clock: water keeps it spinning (lights on) until its contacts add
// up to more than a second, then the lights go dark; other bumps after the water stops
// run the countdown out and switch the lights on again.
#include <vector>

#include "engine/core/Component.h"
#include "src/levels/StageFloor.h"

namespace eng {
class Animator;
}

namespace ft {

class windmill : public eng::Component {
  FT_COMPONENT(windmill, eng::Component)
  std::vector<eng::Ref<eng::Animator>> lightAnimator;

  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  static void Describe(eng::TypeBuilder<windmill>& t);
  bool isActive() const { return active; }

 private:
  void SetDark(bool dark);

  StageLink stage;
  float resetTime = 1;
  float countdown = 1;
  float darkTimer = 1;
  bool active = false;
};

}  // namespace ft
