/*
 * Turns finger presses into a drive state and applies that state to the truck's bodies and wheels
 * on each physics step. A press or lift mainly chooses carmovestate; FixedUpdate then runs the
 * step for that state, levels the truck in the air and times the skid marks. Some steps change the
 * state themselves, as when coasting ends in idling. Start has to run before driving, since it
 * finds the bodies and measures the wheel radii that the torque depends on.
 */
#include "src/driving/CarMove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/FingerGestures.h"
#include "engine/input/UICamera.h"
#include "engine/physics/CircleCollider2D.h"
#include "src/core/App.h"
#include "src/driving/BeWheel.h"
#include "src/driving/FollowTarget.h"
#include "src/driving/GroundSensors.h"
#include "src/driving/MainCamera.h"
#include "src/driving/Recognition.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(CarMove)

eng::Ref<CarMove> CarMove::_instacne;

void CarMove::Describe(eng::TypeBuilder<CarMove>& t) {
  t.field("carType", &CarMove::carType);
  t.field("UpForce", &CarMove::UpForce);
  t.field("RightForce", &CarMove::RightForce);
  t.field("speed", &CarMove::speed);
  t.field("MaxSpeed", &CarMove::MaxSpeed);
  t.field("goldTexiao", &CarMove::goldTexiao);
  t.field("CarBodyRigibody", &CarMove::CarBodyRigibody);
  t.field("CarBehindRigibody", &CarMove::CarBehindRigibody);
  t.field("IsCanPointCar", &CarMove::IsCanPointCar);
  t.field("IsInWater", &CarMove::IsInWater);
  t.field("force", &CarMove::force);
  t.field("canStop", &CarMove::canStop);
  t.field("enginePitch", &CarMove::enginePitch);
  t.field("horn", &CarMove::horn);
  t.method("JumpImpulse", &CarMove::JumpImpulse);
  t.method("RearmJump", &CarMove::RearmJump);
  t.method("Honk", &CarMove::Honk);
}

void CarMove::Awake() {
  // The follow component sits on the camera's parent, so a camera without a parent is simply not
  // made to follow.
  if (auto* cam = maincamera::Object())
    if (auto* rig = cam->parent())
      if (auto* follow = rig->GetComponent<FollowTarget>()) {
        follow->Targets = eng::Ref<eng::Object>(gameObject());
        follow->BeginFollow();
      }
  _instacne = eng::Ref<CarMove>(this);
  eng::FingerGestures::OnFingerDown.Add(this, [this](int finger, eng::Vec2 pos) {
    if (isActiveAndEnabled()) OnFingerDown(finger, pos);
  });
  eng::FingerGestures::OnFingerUp.Add(this, [this](int finger, eng::Vec2, float) {
    if (isActiveAndEnabled()) OnFingerUp(finger);
  });
}

void CarMove::OnDestroy() {
  // Cleared only if it still points here, so destroying an old truck does not erase a newer one
  // that has registered since.
  if (_instacne.get() == this) _instacne.reset();
}

void CarMove::Start() {
  CarParrentBody::Start();
  MgrAudio* audio = App::GetAudio();
  // The engine loop's source is kept so that each drive state can change its volume.
  if (audio) engineSource = eng::Ref<eng::AudioSource>(audio->PlayAudio("engine_loop_high", true, 0.5f, enginePitch));
  HideAllSkids();
  if (Carbody) CarBodyRigibody = eng::Ref<eng::Rigidbody2D>(Carbody->GetComponent<eng::Rigidbody2D>());
  if (CarBehind) CarBehindRigibody = eng::Ref<eng::Rigidbody2D>(CarBehind->GetComponent<eng::Rigidbody2D>());
  if (Carbody) forwardPoint = eng::Ref<eng::Object>(Carbody->Find("ForwardPt"));
  // Parallel to Wheels. A radius left at zero marks a wheel that is missing or has no circle
  // collider, and ApplyWheelTorque skips it.
  wheelRadii.assign(Wheels.size(), 0.f);
  // The world radius uses the larger absolute scale: radius 0.5 at scale (-2, 1) gives 1.
  for (std::size_t i = 0; i < Wheels.size(); ++i)
    if (Wheels[i])
      if (auto* c = Wheels[i]->GetComponent<eng::CircleCollider2D>())
        wheelRadii[i] = c->radius() * std::max(std::abs(Wheels[i]->transform().lossyScale().x),
                                               std::abs(Wheels[i]->transform().lossyScale().y));
  if (audio) audio->PlayAudio("firetruck_loop", true, 0.3f, 1);
}

void CarMove::Honk() {
  if (horn.empty()) return;
  if (auto* audio = App::GetAudio()) audio->PlayMultAudio(horn, 1, enginePitch);
}

float CarMove::TruckScreenX() const { return maincamera::ScreenX(transform().position()); }

void CarMove::OnFingerDown(int, eng::Vec2 screen) {
  if (carmovestate == DriveState::CantMove || carmovestate == DriveState::AutoRightMove) return;
  eng::Object* under = eng::UICamera::hoveredObject();
  if (!under || under->CompareTag(recognition::kNextLevelTag)) return;
  FollowTarget* follow = FollowTarget::Find();
  // The line between left and right is the truck itself while the camera keeps it to the left,
  // otherwise the middle of the screen, such as 540 on a width of 1080.
  float line = (follow && follow->IsBeLeft) ? TruckScreenX() : eng::Engine::Get().screenWidth() * 0.5f;
  eng::Vec2 v = CarBodyRigibody ? CarBodyRigibody->velocity() : eng::Vec2{};
  // Replaces only the horizontal speed; the vertical speed read above is kept, so a jump's arc
  // goes on.
  auto launch = [&](float vx) {
    for (auto* rb : {CarBodyRigibody.get(), CarBehindRigibody.get()})
      if (rb) rb->setVelocity({vx, v.y});
  };
  bool coastingOrRight = carmovestate == DriveState::NormalMove || carmovestate == DriveState::RightMove;
  // A press exactly on the line matches neither branch and leaves the state alone.
  if (screen.x < line) {
    if (carmovestate == DriveState::SkyRightMove) launch(-5);
    // Coasting at a speed of 4, a press on the left brakes with skid marks and sound; at 2 it goes
    // straight to driving left. With canStop off it never brakes.
    if (coastingOrRight && v.x > 3 && canStop) {
      ShowRightSkid();
      if (auto* audio = App::GetAudio()) audio->PlayMultAudio("car_brake", 1, 1);
      // The brake holds until the finger lifts, which returns the truck to coasting, or until
      // another press picks a direction.
      carmovestate = DriveState::DrafCar;
      return;
    }
    carmovestate = DriveState::LeftMove;
  } else if (screen.x > line) {
    if (carmovestate == DriveState::SkyRightMove) launch(5);
    if (coastingOrRight && v.x < -3 && canStop) {
      ShowLeftSkid();
      if (auto* audio = App::GetAudio()) audio->PlayMultAudio("car_brake", 1, 1);
      carmovestate = DriveState::DrafCar;
      return;
    }
    carmovestate = DriveState::RightMove;
  }
}

void CarMove::OnFingerUp(int) {
  // These states are not held by a finger, so lifting one must not end them.
  if (carmovestate == DriveState::CantMove || carmovestate == DriveState::SkyRightMove ||
      carmovestate == DriveState::AutoRightMove)
    return;
  carmovestate = DriveState::NormalMove;
}

void CarMove::FixedUpdate() {
  float step = eng::Time::fixedDeltaTime();
  ApplyDriveState(step);
  StabilizeInAir();
  UpdateSkidTimer(step);
}

void CarMove::SetEngineVolume(float v) {
  if (engineSource) engineSource->volume = v;
}

void CarMove::ApplyDriveState(float step) {
  switch (carmovestate) {
    case DriveState::RightMove:
      SetEngineVolume(0.8f);
      DriveRight(step);
      break;
    case DriveState::LeftMove:
      SetEngineVolume(0.8f);
      DriveLeft(step);
      break;
    case DriveState::DrafCar:
    case DriveState::CantMove:
      SetEngineVolume(0.5f);
      BrakeStep(step);
      break;
    case DriveState::NormalMove:
      SetEngineVolume(0.5f);
      CoastStep(step);
      break;
    case DriveState::Idel:
      SetEngineVolume(0.5f);
      IdleStep(step);
      break;
    case DriveState::SkyRightMove: {
      SetEngineVolume(0.8f);
      bool touching = eng::FingerGestures::touchCount() > 0;
      float vx = CarBodyRigibody ? CarBodyRigibody->velocity().x : 0;
      // In the air a held finger hands over to normal driving once the body moves faster than 1
      // either way. Between -1 and 1, or with no touch, the state stays.
      if (touching && vx > 1)
        carmovestate = DriveState::RightMove;
      else if (touching && vx < -1)
        carmovestate = DriveState::LeftMove;
      break;
    }
    // The only state that leaves the engine volume as it was.
    case DriveState::AutoRightMove: AutoDriveRight(step); break;
  }
}

void CarMove::PulseDownForce(float step) {
  downForceTimer += step;
  // Step times add up until half a second is reached, then both points are pushed down once and
  // the count starts again.
  if (downForceTimer < 0.5f) return;
  downForceTimer = 0;
  if (!CarBodyRigibody) return;
  if (forwardPoint) CarBodyRigibody->AddForceAtPosition({0, -downForce}, forwardPoint->transform().position().xy());
  if (BeWheel) CarBodyRigibody->AddForceAtPosition({0, -downForce}, BeWheel->transform().position().xy());
}

void CarMove::IdleStep(float step) {
  PulseDownForce(step);
  // A wheel in the air loses its dust at once; the timer keeps running for the other wheel,
  // so its dust never outlasts the skid time.
  if (DragShowRight* front = DragShowRight::_instance.get(); front && !front->Stay) {
    SetShown(RightDragBeAnimator, false);
    SetShown(LeftDragBeAnimator, false);
  }
  if (DragShowLeft* rear = DragShowLeft::_instance.get(); rear && !rear->Stay) {
    SetShown(RightDragBhAnimator, false);
    SetShown(LeftDragBhAnimator, false);
  }
}

void CarMove::CoastStep(float step) {
  IdleStep(step);
  bool slow = false;
  for (auto& w : Wheels) {
    if (!w) continue;
    w->setAngularDrag(40);
    // One slow wheel is enough to end coasting, even if the other still rolls.
    if (std::abs(w->velocity().x) <= 1) slow = true;
  }
  if (slow) carmovestate = DriveState::Idel;
}

void CarMove::BrakeStep(float step) {
  PulseDownForce(step);
  IdleStep(step);
  FreezeWheels(true);
}

void CarMove::UpdateBelowMaxSpeed() {
  auto* front = BeWheel ? BeWheel->GetComponent<eng::Rigidbody2D>() : nullptr;
  // A front wheel that is missing or has no rigid body counts as below the limit, so driving is
  // not blocked.
  belowMaxSpeed = !front || std::abs(front->velocity().x) < MaxSpeed;
}

void CarMove::ApplyWheelTorque(float sign) {
  for (std::size_t i = 0; i < Wheels.size(); ++i) {
    auto* w = Wheels[i].get();
    if (!w || i >= wheelRadii.size() || wheelRadii[i] <= 0) continue;
    // A wheel whose rotation is frozen would not turn under the torque, so it is freed first.
    w->setFreezeRotation(false);
    w->setAngularDrag(20);
    // Smaller wheels get more torque: with speed 2, driveAmount 1 and sign 1, a radius of 0.5
    // gives 40 and a radius of 1 gives 20.
    w->AddTorque(speed * (driveAmount / wheelRadii[i]) * 10 * sign);
  }
}

bool CarMove::WheelGrounded(const eng::Ref<eng::Object>& wheel) const {
  // The namespace is needed because the member BeWheel hides the component type of the same name.
  auto* s = wheel ? wheel->GetComponent<ft::BeWheel>() : nullptr;
  return s && s->IsStayGround;
}

bool CarMove::BothWheelsGrounded() const { return WheelGrounded(BeWheel) && WheelGrounded(BhWheel); }

// Shared by both directions; sign is the direction of the wheel torque, -1 for right and +1 for
// left.
void CarMove::Drive(float sign, float step) {
  IdleStep(step);
  UpdateBelowMaxSpeed();
  if (belowMaxSpeed) {
    // An acceleration of 5 and a step of 0.02 give 1, which is then held within MaxSpeed.
    rawDrive = driveAcceleration * step * 10;
    driveAmount = eng::mathf::Clamp(rawDrive, -MaxSpeed, MaxSpeed);
    // Both wheels must touch the ground, so on land a truck on one wheel gets no drive.
    if (BothWheelsGrounded()) ApplyWheelTorque(sign);
  }
  // Water drives the wheels without ground contact or the speed check and also pushes both bodies.
  // It uses the last driveAmount, which is not refreshed above the limit.
  if (IsInWater) {
    ApplyWheelTorque(sign);
    // Rightward torque is clockwise (sign -1), so the push runs the other way round.
    eng::Vec2 push{-sign * 60, 0};
    for (auto* rb : {CarBodyRigibody.get(), CarBehindRigibody.get()})
      if (rb) rb->AddForce(push);
    // Having both wheels on the ground counts as leaving the water, from the next step on.
    if (BothWheelsGrounded()) IsInWater = false;
  }
}

void CarMove::DriveRight(float step) { Drive(-1, step); }
void CarMove::DriveLeft(float step) { Drive(+1, step); }

void CarMove::AutoDriveRight(float step) {
  if (!CarBodyRigibody) return;
  eng::Vec2 v = CarBodyRigibody->velocity();
  // Closes part of the gap to MaxSpeed each step: with a step of 0.02 and MaxSpeed 10, a speed of
  // 0 becomes 2, then 3.6. Vertical speed is kept, so gravity still acts.
  CarBodyRigibody->setVelocity(eng::Vec2::Lerp(v, {MaxSpeed, v.y}, step * 10));
}

void CarMove::StabilizeInAir() {
  // Levelling runs only with both wheels off the ground; a wheel without a contact component
  // counts as off it.
  if (WheelGrounded(BeWheel) || WheelGrounded(BhWheel)) return;
  float angle = std::fmod(transform().localEulerAngles().z, 360.f);
  if (angle < 0) angle += 360;
  // Brings the angle into -180 to 180 so that the sign tells the side: 340 becomes -20 and gets a
  // positive torque, while 350 becomes -10 and is within the 15 degrees left alone.
  if (angle > 180) angle -= 360;
  float torque = angle > 15 ? -force : angle < -15 ? force : 0;
  if (torque == 0) return;
  for (auto* rb : {CarBodyRigibody.get(), CarBehindRigibody.get()})
    if (rb) rb->AddTorque(torque);
}

void CarMove::UpdateSkidTimer(float step) {
  // Time counts only while a mark is showing; after 1.15 seconds all are hidden and the count
  // starts again.
  if (!AnySkidShown()) return;
  skidTimer += step;
  if (skidTimer >= 1.15f) {
    skidTimer = 0;
    HideAllSkids();
  }
}

void CarMove::JumpImpulse() {
  if (!IsCanPointCar) return;
  // Cleared before the impulses, so further calls do nothing until the flag is set again.
  IsCanPointCar = false;
  auto at = [](const eng::Ref<eng::Object>& o) { return o ? o->transform().position().xy() : eng::Vec2{}; };
  eng::Vec2 up{0, float(UpForce)}, right{float(RightForce), 0};
  if (CarBodyRigibody) {
    CarBodyRigibody->AddForceAtPosition(up, at(CarBodyMassCenter), eng::ForceMode2D::Impulse);
    CarBodyRigibody->AddForceAtPosition(right, at(CarBodyMassCenter), eng::ForceMode2D::Impulse);
  }
  if (CarBehindRigibody) {
    CarBehindRigibody->AddForceAtPosition(up, at(CarBehindMassCenter), eng::ForceMode2D::Impulse);
    CarBehindRigibody->AddForceAtPosition(right, at(CarBodyMassCenter), eng::ForceMode2D::Impulse);
  }
  // Scheduled by name, so the string must match the one registered in Describe.
  Invoke("RearmJump", 1);
}

}  // namespace ft
