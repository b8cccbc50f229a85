/*
 * Moves a lift platform and the truck on it by writing positions, not velocities. OnTriggerStay2D
 * picks the direction, takes the truck over and starts Raise or Lower, which call Carry once per
 * fixed step until the end height is reached and then hand the truck back.
 */
#include "src/mechanisms/UPBridgeMove.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "src/driving/CarMove.h"
#include "src/driving/Recognition.h"
#include "src/mechanisms/TruckCarry.h"

namespace ft {

FT_REGISTER_COMPONENT(UPBridgeMove)

bool UPBridgeMove::IsUping = true;

void UPBridgeMove::Describe(eng::TypeBuilder<UPBridgeMove>& t) {
  t.field("IsRight", &UPBridgeMove::IsRight);
  t.field("UpBridge", &UPBridgeMove::UpBridge);
  t.field("UpSpeed", &UPBridgeMove::UpSpeed);
}

// The flag is static and outlives the scene's objects, so it is reset on each Start.
void UPBridgeMove::Start() { IsUping = true; }

void UPBridgeMove::OnTriggerStay2D(eng::Collider2D& other) {
  CarMove* car = carry::TruckNamed(other.gameObject(), recognition::kCarBodyName);
  if (!car || !UpBridge || !car->Carbody) return;
  auto* body = car->Carbody->GetComponent<eng::Rigidbody2D>();
  float v = body ? body->velocity().x : 0;
  if (IsUping && v > 0.5f && IsRight) {
    carry::TakeOver(*car);
    StartRoutine(Raise(car));
    // Without the flip a later stay callback could start the same carry again.
    IsUping = false;
  } else if (!IsUping && v < -0.5f && !IsRight) {
    carry::TakeOver(*car);
    StartRoutine(Lower(car));
    IsUping = true;
  }
}

bool UPBridgeMove::Carry(CarMove& car, float dy, float end) {
  eng::Transform& platform = UpBridge->transform();
  eng::Vec3 p = platform.localPosition();
  platform.setLocalPosition({p.x, p.y + dy, p.z});
  // The truck's parent is shifted, not the cab alone, to take the parts beneath it along by the
  // same dy.
  if (eng::Object* root = car.gameObject()->parent()) root->transform().Translate({0, dy, 0});
  float y = platform.localPosition().y;
  // The sign of dy tells which side of the end counts as arrived: rising to -15.7 is past -15.75,
  // so the platform snaps back to it.
  if (dy > 0 ? y < end : y > end) return false;
  platform.setLocalPosition({p.x, end, 0});
  return true;
}

eng::Routine UPBridgeMove::Raise(eng::Ref<CarMove> car) {
  co_await eng::WaitSeconds{0.5f};
  carry::PlayOneShot("bridge_change");
  for (;;) {
    if (!car || !UpBridge) co_return;
    if (Carry(*car, UpSpeed * eng::Time::fixedDeltaTime(), kTopY)) break;
    co_await eng::WaitFixedStep{};
  }
  carry::HandBack(*car);
}

eng::Routine UPBridgeMove::Lower(eng::Ref<CarMove> car) {
  carry::PlayOneShot("bridge_change");
  co_await eng::WaitSeconds{0.5f};
  for (;;) {
    if (!car || !UpBridge) co_return;
    if (Carry(*car, -UpSpeed * eng::Time::fixedDeltaTime(), kBottomY)) break;
    co_await eng::WaitFixedStep{};
  }
  carry::HandBack(*car);
}

}  // namespace ft
