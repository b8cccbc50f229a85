/*
 * Lets a hanging bridge swing once the truck drives into this component's trigger, and plays a
 * sound when a wheel hits a second, watched object. The two paths share no state: Start subscribes
 * to the watched object's relay, while the trigger callback acts on the bridge's body directly.
 */
#include "src/mechanisms/SingleBridgeEnter.h"

#include "engine/core/Describe.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/driving/Recognition.h"
#include "src/mechanisms/Relays.h"
#include "src/mechanisms/TruckCarry.h"

namespace ft {

void SingleBridgeEnter::Describe(eng::TypeBuilder<SingleBridgeEnter>& t) {
  t.field("SingleBridge", &SingleBridgeEnter::SingleBridge);
  t.field("gmCollider", &SingleBridgeEnter::gmCollider);
}
FT_REGISTER_COMPONENT(SingleBridgeEnter)

void SingleBridgeEnter::Start() {
  if (auto* relay = EventGetCL::GetOrAdd(gmCollider.get())) {
    relay->CollisionEnter2DEvent += [](eng::Object*, const eng::Collision2D& c) {
      if (c.collider && c.collider->gameObject()->CompareTag(recognition::kWheelTag)) carry::PlaySound("rotate_down");
    };
  }
}

void SingleBridgeEnter::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject()->CompareTag(recognition::kCarTag)) return;
  // Nothing here puts the drag back, so later entries just write 0 again.
  if (auto* rb = SingleBridge ? SingleBridge->GetComponent<eng::Rigidbody2D>() : nullptr) rb->setDrag(0);
}

}  // namespace ft
