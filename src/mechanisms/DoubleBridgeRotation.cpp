/*
 * Turns two bridge halves a little on each trigger callback while a truck's body is inside.
 * OnTriggerStay2D derives a direction from the truck's drive state or speed, and TurnUp or
 * TurnDown then plays the sound, turns both halves and holds them at a limit. The angle of one
 * half stands for both.
 */
#include "src/mechanisms/DoubleBridgeRotation.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "src/driving/CarMove.h"
#include "src/driving/Recognition.h"
#include "src/mechanisms/TruckCarry.h"

namespace ft {

FT_REGISTER_COMPONENT(DoubleBridgeRotation)

void DoubleBridgeRotation::Describe(eng::TypeBuilder<DoubleBridgeRotation>& t) {
  t.field("LeftDoubleBridge", &DoubleBridgeRotation::LeftDoubleBridge);
  t.field("RightDoubleBridge", &DoubleBridgeRotation::RightDoubleBridge);
  t.field("Speed", &DoubleBridgeRotation::Speed);
  t.field("MaxAngel", &DoubleBridgeRotation::MaxAngel);
  t.field("MinAngel", &DoubleBridgeRotation::MinAngel);
  t.field("IsLeft", &DoubleBridgeRotation::IsLeft);
}

void DoubleBridgeRotation::OnTriggerStay2D(eng::Collider2D& other) {
  eng::Object* o = other.gameObject();
  if (o->name() != recognition::kCarBodyName) return;
  auto* car = o->GetComponent<CarMove>();
  if (!car) return;
  truck = car;
  auto* cab = car->CarBodyRigibody.get();
  float vx = cab ? cab->velocity().x : 0;
  DriveState s = car->carmovestate;
  // The drive state outranks the speed: a truck in LeftMove still rolling right at 3 counts as
  // left. Speed decides only in NormalMove, and there values from -1 to 1 set neither direction.
  bool right = s == DriveState::RightMove || (s == DriveState::NormalMove && vx > 1);
  bool left = s == DriveState::LeftMove || (s == DriveState::NormalMove && vx < -1);
  float step = eng::Time::fixedDeltaTime();
  if (right)
    IsLeft ? TurnUp(step) : TurnDown(step);
  else if (left)
    IsLeft ? TurnDown(step) : TurnUp(step);
}

float DoubleBridgeRotation::ReadAngle() {
  eng::Object* measured = (IsLeft ? LeftDoubleBridge : RightDoubleBridge).get();
  // A missing half reads as 0. With the default MinAngel of 0, TurnUp then keeps the other half at
  // 0.
  bridgeAngle = measured ? carry::ViewAngle(*measured) : 0;
  return bridgeAngle;
}

void DoubleBridgeRotation::TurnHalves(float degrees) {
  for (auto* half : {LeftDoubleBridge.get(), RightDoubleBridge.get()})
    if (half) carry::TurnBy(*half, degrees);
}

void DoubleBridgeRotation::SetHalves(float degrees) {
  for (auto* half : {LeftDoubleBridge.get(), RightDoubleBridge.get()})
    if (half) carry::SetViewAngle(*half, degrees);
}

void DoubleBridgeRotation::TurnUp(float step) {
  // The sound depends on the direction alone, so it plays on a change of direction even if the
  // halves already rest at the limit.
  if (!upSoundPlayed) carry::PlaySound("rotate_up");
  downSoundPlayed = false;
  upSoundPlayed = true;
  float before = ReadAngle();
  TurnHalves(-Speed * step);
  if (before <= MinAngel) SetHalves(MinAngel);
}

void DoubleBridgeRotation::TurnDown(float step) {
  if (!downSoundPlayed) carry::PlaySound("rotate_down");
  downSoundPlayed = true;
  upSoundPlayed = false;
  // The limit is tested against the angle from before the turn, so the halves can pass it for one
  // step. At Speed 2 and a step of 0.02 s, 11.99 becomes 12.03, and the next call sets 12.
  float before = ReadAngle();
  TurnHalves(Speed * step);
  if (before >= MaxAngel) SetHalves(MaxAngel);
}

}  // namespace ft
