/*
 * Uses collision callbacks as the ticks of two timers: `countdown` ends the active state, and
 * `darkTimer` turns the lights dark.
 */
#include "src/levels/windmill.h"

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "src/levels/WaterContact.h"

namespace ft {

void windmill::Describe(eng::TypeBuilder<windmill>& t) { t.field("lightAnimator", &windmill::lightAnimator); }
FT_REGISTER_COMPONENT(windmill)

void windmill::Start() { stage.Find(); }

void windmill::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (lightAnimator.empty() || !stage.On({FireFloor::firsfloor, FireFloor::Secondfloor, FireFloor::thirdfloor})) return;
  if (water::IsDroplet(c)) {
    // Each droplet refills `countdown` but not `darkTimer`, so at 0.02 s per contact the lights go
    // dark after about 50 contacts.
    countdown = resetTime;
    active = true;
  } else if (!active) {
    return;
  }
  const float dt = eng::Time::deltaTime();
  countdown -= dt;
  if (countdown < 0) {
    active = false;
    // Without this refill the test below could darken the lights again in the same contact.
    darkTimer = 1;
    SetDark(false);
  }
  darkTimer -= dt;
  if (darkTimer < 0) SetDark(true);
}

void windmill::SetDark(bool dark) {
  for (auto& light : lightAnimator)
    if (light && light->GetBool("isDark") != dark) light->SetBool("isDark", dark);
}

}  // namespace ft
