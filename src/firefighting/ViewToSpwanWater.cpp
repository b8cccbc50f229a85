/*
 * Carries the level from the truck's arrival to the start of the first floor. The trigger looks up
 * the stage and the driver, brakes the truck and starts ArriveAtFire, a long coroutine that moves
 * the camera rig through its stations, turns on the truck's water and finally calls the stage's
 * StartFloor. The objects stored by the trigger are what the later steps read, so nothing after it
 * works fully until the car body has entered. ShowHighCameraAndCheer is a separate entry that
 * reuses the same rig and driver.
 */
#include "src/firefighting/ViewToSpwanWater.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/FingerGestures.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/App.h"
#include "src/driving/CarMove.h"
#include "src/driving/FollowTarget.h"
#include "src/driving/Recognition.h"
#include "src/firefighting/FireFloor.h"
#include "src/firefighting/NextHomeDestoryFire.h"
#include "src/firefighting/RedCarFireSupportMove.h"
#include "src/firefighting/WaterSpawner.h"
#include "src/firefighting/orangeCarSupportMove.h"
#include "src/guides/FingerGuideClick.h"
#include "src/guides/dragonAnimationSpine.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrData.h"

namespace ft {

FT_REGISTER_COMPONENT(ViewToSpwanWater)

eng::Ref<ViewToSpwanWater> ViewToSpwanWater::_instance;

void ViewToSpwanWater::Describe(eng::TypeBuilder<ViewToSpwanWater>& t) {
  t.field("WitheSprite", &ViewToSpwanWater::WitheSprite);
  t.field("_FingerClick", &ViewToSpwanWater::_FingerClick);
  t.field("dinasorAniamtor", &ViewToSpwanWater::dinasorAniamtor);
  t.field("ads", &ViewToSpwanWater::ads);
  t.field("Cameraparrent", &ViewToSpwanWater::Cameraparrent);
  t.field("Speed", &ViewToSpwanWater::Speed);
  t.field("TargetPos", &ViewToSpwanWater::TargetPos);
  t.field("DownPos", &ViewToSpwanWater::DownPos);
  t.field("CameraNewPos", &ViewToSpwanWater::CameraNewPos);
  t.field("NewHightCamera", &ViewToSpwanWater::NewHightCamera);
  t.method("ShowHighCameraAndCheer", &ViewToSpwanWater::ShowHighCameraAndCheer);
}

void ViewToSpwanWater::Awake() { _instance = eng::Ref<ViewToSpwanWater>(this); }

void ViewToSpwanWater::OnDestroy() {
  // Clears the shared reference only if it still points here; another instance that woke later has
  // replaced it and must stay registered.
  if (_instance.get() == this) _instance = {};
}

void ViewToSpwanWater::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::World& world = eng::Engine::Get().world();
  stageObject = eng::Ref<eng::Object>(world.Find("NextHomeDestoryFire"));
  driverObject = eng::Ref<eng::Object>(world.Find("Allosaurus"));
  // The truck has several parts with colliders of their own; the sequence starts for the one with
  // the car body's name. The two lookups above run for any collider that enters.
  if (other.gameObject()->name() != recognition::kCarBodyName) return;
  if (MgrAudio* audio = App::GetAudio()) {
    audio->StopAudio("firetruck_loop");
    audio->StopAudio("engine_loop_high");
  }
  NextHomeDestoryFire* stage = stageObject ? stageObject->GetComponent<NextHomeDestoryFire>() : nullptr;
  // The upper fires are shown for the camera's tour of the building and hidden again just before
  // StartFloor.
  if (stage) stage->ShowUpperFires();
  truckBody = eng::Ref<eng::Object>(other.gameObject());
  truckMove = eng::Ref<CarMove>(other.gameObject()->GetComponent<CarMove>());
  if (MgrAudio* audio = App::GetAudio()) audio->PlayMultAudio("car_brake", 1, 1);
  // Needs truckBody and truckMove, which are set just above.
  StopTruck();
  StartRoutine(ArriveAtFire(truckBody));
}

void ViewToSpwanWater::StopTruck() {
  if (truckMove) {
    truckMove->carmovestate = DriveState::DrafCar;
    truckMove->ShowLeftSkid();
  }
  // High drag lets the body slide to a halt instead of stopping dead.
  if (auto* body = truckBody ? truckBody->GetComponent<eng::Rigidbody2D>() : nullptr) body->setDrag(10);
  // Following is switched off before ArriveAtFire starts, so that it cannot work against Glide on
  // the same rig.
  if (auto* follow = Cameraparrent ? Cameraparrent->GetComponent<FollowTarget>() : nullptr) follow->setEnabled(false);
  if (!truckMove) return;
  for (auto& wheel : truckMove->Wheels) {
    if (!wheel) continue;
    wheel->setFreezeRotation(true);
    // Only the sideways speed is removed; the vertical part stays, so the wheels can still settle
    // on the ground.
    wheel->setVelocity({0, wheel->velocity().y});
  }
  // Disabling the component does not drop the reference: EnableTruckWater later reads carType from
  // it.
  truckMove->setEnabled(false);
}

// Moves the rig in a straight line at constant speed. The speed must be above zero, or a rig
// farther than 0.05 from the point never arrives. Without a rig it returns after one step, so the
// sequence that awaits it goes on.
eng::Routine ViewToSpwanWater::Glide(eng::Vec3 point, float speed) {
  for (;;) {
    co_await eng::WaitFixedStep{};
    if (!Cameraparrent) co_return;
    eng::Vec3 at = Cameraparrent->transform().position();
    float distance = (point - at).Length();
    float stepLength = speed * eng::Time::fixedDeltaTime();
    // Landing exactly on the point when it is within one step prevents overshoot and also keeps a
    // distance of zero out of the division.
    Cameraparrent->transform().setPosition(distance <= stepLength ? point
                                                                  : at + (point - at) * (stepLength / distance));
    // The distance is the one measured before the move. With steps of 0.1, a rig 0.08 away lands
    // on the point but needs one more step to end, while one 0.03 away lands and ends at once.
    if (distance <= 0.05f) co_return;
  }
}

eng::Routine ViewToSpwanWater::ArriveAtFire(eng::Ref<eng::Object> collider) {
  co_await eng::WaitSeconds{0.5f};
  co_await Glide(TargetPos, Speed);
  co_await eng::WaitSeconds{0.5f};
  if (WitheSprite) WitheSprite->PlayForward();
  MgrData* data = App::GetData();
  // For these two trucks the hinge change is started, not awaited, so its own one-second delay
  // runs alongside the waits below.
  if (data && (data->SelectCarType == TruckColor::GreenCar || data->SelectCarType == TruckColor::PinkCar))
    StartRoutine(LimitBodyHinge(collider));
  co_await eng::WaitSeconds{1};
  // The rig jumps here instead of gliding, between the WitheSprite tween's forward and reverse
  // runs. The second before it gives the forward run time to play.
  if (Cameraparrent) Cameraparrent->transform().setPosition(NewHightCamera);
  co_await eng::WaitSeconds{0.3f};
  if (WitheSprite) WitheSprite->PlayReverse();
  co_await eng::WaitSeconds{1};
  if (dinasorAniamtor) dinasorAniamtor->SetTrigger("Scare");
  if (ads) ads->PlaySpineScared();
  co_await eng::WaitSeconds{1.5f};
  co_await Glide(DownPos, Speed);
  co_await eng::WaitSeconds{0.5f};
  co_await Glide(CameraNewPos, Speed / 2);
  EnableTruckWater();
  if (_FingerClick) _FingerClick->SetActive(true);
  // Also runs on its own: the floor starts below without waiting for the player's touch.
  StartRoutine(WaitForFirstTouch());
  // Several seconds have passed since the trigger, so the object and its component are looked at
  // afresh.
  if (NextHomeDestoryFire* stage = stageObject ? stageObject->GetComponent<NextHomeDestoryFire>() : nullptr) {
    stage->HideUpperFires();
    stage->StartFloor();
  } else {
    eng::Log::Error("ViewToSpwanWater: no \"NextHomeDestoryFire\" in the scene; the floors do not start");
  }
}

eng::Routine ViewToSpwanWater::LimitBodyHinge(eng::Ref<eng::Object> collider) {
  co_await eng::WaitSeconds{1};
  // The body may have been destroyed during the wait.
  if (!collider) co_return;
  if (auto* hinge = collider->GetComponent<eng::HingeJoint2D>()) hinge->setLimits({0, 3});
}

// Null until the trigger has found the driver, and also when the driver has no animator; callers
// test for it.
eng::Animator* ViewToSpwanWater::DriverAnimator() const {
  return driverObject ? driverObject->GetComponent<eng::Animator>() : nullptr;
}

eng::Object* ViewToSpwanWater::SpawnerUnder(const char* path) const {
  eng::Object* rear = eng::Engine::Get().world().Find(recognition::kCarBehindName);
  eng::Object* holder = rear ? rear->Find(path) : nullptr;
  // Looks at the holder's direct children and takes the first with a WaterSpawner; deeper ones are
  // not searched. A missing rear, a wrong path and a holder without a spawner all end in the same
  // error and null.
  if (holder)
    for (auto& child : holder->children())
      if (child->GetComponent<WaterSpawner>()) return child.get();
  eng::Log::Error(std::string("ViewToSpwanWater: no water spawner under \"CarBehind/") + path + "\"");
  return nullptr;
}

void ViewToSpwanWater::EnableTruckWater() {
  if (!truckMove) return;
  // Accepts null, so a failed lookup leaves its logged error and the rest of the sequence still
  // runs.
  auto activate = [](eng::Object* o) {
    if (o) o->SetActive(true);
  };
  auto supportOf = [](const char* name) -> eng::Object* {
    eng::Object* rear = eng::Engine::Get().world().Find(recognition::kCarBehindName);
    eng::Object* part = rear ? rear->FindChild(name) : nullptr;
    if (!part) eng::Log::Error(std::string("ViewToSpwanWater: the truck has no support \"") + name + "\"");
    return part;
  };
  TruckColor color = truckMove->carType;
  // The red and orange trucks do not get the driver's water trigger here.
  if (color != TruckColor::RedCar && color != TruckColor::OrangeCar)
    if (eng::Animator* driver = DriverAnimator()) driver->SetTrigger("IsWater");
  eng::World& world = eng::Engine::Get().world();
  // Four trucks have their spawner found by a path that must match that truck's own hierarchy. Red
  // and orange switch on a support part and then the SpwanWaterGreen object held by their arm
  // component, which is found by type.
  switch (color) {
    case TruckColor::BlueCar: activate(SpawnerUnder("Cover/FireSupport/UpStage/WaterGun")); break;
    case TruckColor::RedCar:
      activate(supportOf("zhijia"));
      if (auto* arm = world.FindObjectOfType<RedCarFireSupportMove>()) activate(arm->SpwanWaterGreen.get());
      break;
    case TruckColor::OrangeCar:
      // The orange truck's part is spelt with a capital Z, the red one's with a small z.
      activate(supportOf("Zhijia"));
      if (auto* arm = world.FindObjectOfType<orangeCarSupportMove>()) activate(arm->SpwanWaterGreen.get());
      break;
    case TruckColor::YellowCar: activate(SpawnerUnder("FireSupport/UpStage/WaterGun")); break;
    case TruckColor::PinkCar: activate(SpawnerUnder("Cover/pivot2/FireSupport/pivot/UpStage/WaterGun")); break;
    case TruckColor::GreenCar: activate(SpawnerUnder("Cover/FireSupport/FireAll/waterI/waterGun")); break;
  }
}

void ViewToSpwanWater::ShowHighCameraAndCheer() { StartRoutine(CheerFromHigh()); }

eng::Routine ViewToSpwanWater::CheerFromHigh() {
  co_await eng::WaitSeconds{0.5f};
  // Ends at the same high point that ArriveAtFire jumps to, but travels there, so the cheer starts
  // once the rig has arrived.
  co_await Glide(NewHightCamera, Speed);
  if (eng::Animator* driver = DriverAnimator()) driver->SetTrigger("HappyCall");
  if (dinasorAniamtor) dinasorAniamtor->SetBool("Yes", true);
  co_await eng::WaitSeconds{2};
}

eng::Routine ViewToSpwanWater::WaitForFirstTouch() {
  // Touches that end within this first second do not dismiss the guide. The loop asks whether a
  // finger is down, not whether a new touch began, so one held past the second counts.
  co_await eng::WaitSeconds{1};
  while (eng::FingerGestures::touchCount() < 1) co_await eng::WaitFixedStep{};
  if (auto* guide = _FingerClick ? _FingerClick->GetComponent<FingerGuideClick>() : nullptr) guide->DismissGuide();
}

}  // namespace ft
