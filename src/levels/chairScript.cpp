/*
 * Rotates a separate object shortly after water hits it; the collision arrives through a relay
 * that Start attaches to that object.
 */
#include "src/levels/chairScript.h"

#include "engine/core/Describe.h"
#include "engine/tween/Tween.h"
#include "src/levels/WaterContact.h"
#include "src/mechanisms/Relays.h"

namespace ft {

void chairScript::Describe(eng::TypeBuilder<chairScript>& t) { t.field("door", &chairScript::door); }
FT_REGISTER_COMPONENT(chairScript)

void chairScript::Start() {
  stage.Find();
  armed = true;
  if (auto* relay = Collider2DEvent::GetOrAdd(door.get())) {
    // The relay holds on to the handler, so the captured reference is tested before use in case
    // the chair is gone.
    eng::Ref<chairScript> self(this);
    relay->Event_ColliderEnter2D += [self](eng::Object*, const eng::Collision2D& c) {
      if (self) self->DoorHit(c);
    };
  }
}

void chairScript::DoorHit(const eng::Collision2D& c) {
  if (!armed || !water::IsDroplet(c) || !stage.On({FireFloor::FifthFloor, FireFloor::Sixthfloor})) return;
  armed = false;
  StartRoutine(TurnDoor());
}

eng::Routine chairScript::TurnDoor() {
  co_await eng::WaitSeconds{0.1f};
  // The door is tested again because it can be destroyed during the wait.
  if (door) eng::Tween::Rotate(door.get(), 100, 3, eng::RotateMode::Fast);
}

}  // namespace ft
