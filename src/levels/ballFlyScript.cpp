/*
 * Listens for collisions on a separate object through a relay and answers the first one that
 * counts with a delayed sound and launch. Start has to attach the handler, as the component
 * doesn't handle collisions of its own object.
 */
#include "src/levels/ballFlyScript.h"

#include "engine/core/Describe.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/App.h"
#include "src/levels/WaterContact.h"
#include "src/mechanisms/Relays.h"
#include "src/services/MgrAudio.h"

namespace ft {

void ballFlyScript::Describe(eng::TypeBuilder<ballFlyScript>& t) {
  t.field("trigger", &ballFlyScript::trigger);
  t.field("rig_ball", &ballFlyScript::rig_ball);
}
FT_REGISTER_COMPONENT(ballFlyScript)

void ballFlyScript::Start() {
  stage.Find();
  armed = true;
  if (auto* relay = Collider2DEvent::GetOrAdd(trigger.get())) {
    // The relay keeps the handler, so it captures a reference it can test in case this component
    // is destroyed first.
    eng::Ref<ballFlyScript> self(this);
    relay->Event_ColliderEnter2D += [self](eng::Object*, const eng::Collision2D& c) {
      if (self) self->TriggerHit(c);
    };
  }
}

void ballFlyScript::TriggerHit(const eng::Collision2D& c) {
  if (!armed || !water::IsDroplet(c) || !stage.On({FireFloor::firsfloor, FireFloor::Secondfloor})) return;
  armed = false;
  StartRoutine(Launch());
}

eng::Routine ballFlyScript::Launch() {
  co_await eng::WaitSeconds{0.2f};
  if (MgrAudio* audio = App::GetAudio()) audio->PlayAudio("spring_boing");
  // Tested only after the sound, so the sound plays even without a ball.
  if (!rig_ball) co_return;
  rig_ball->setBodyType(eng::RigidbodyType2D::Dynamic);
  rig_ball->setVelocity({0, kLaunchSpeed});
}

}  // namespace ft
