#include "src/autoplay/AutoPlayer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "src/driving/CarMove.h"
#include "src/firefighting/FireColliderDetector.h"
#include "src/firefighting/NextHomeDestoryFire.h"
#include "src/firefighting/WaterControl.h"
#include "src/mechanisms/FoldingBridges.h"

namespace ft {

namespace {
bool HeldByMechanism(const CarMove& car) {
  return !car.enabled() || car.carmovestate == DriveState::DrafCar || car.carmovestate == DriveState::AutoRightMove ||
         car.carmovestate == DriveState::SkyRightMove || car.carmovestate == DriveState::CantMove;
}
// A hold that lasts this long may be over: the truck waits for a touch to drive on.
constexpr float kTouchAgainSeconds = 1.5f;

// The truck stands at the post of a folding bridge that is laying its segments: backing out
// of the entry would only start the opening again. Looked up only when the truck is stuck.
bool BridgeOpening() {
  for (const CircleBridge* b : eng::Engine::Get().world().FindObjectsOfType<CircleBridge>())
    if (b->running() > 0) return true;
  return false;
}
}  // namespace

void AutoPlayer::Say(const std::string& what) {
  if (what == doing_) return;
  doing_ = what;
  // Printed as well: the release model switches the runtime log off after start-up.
  eng::Log::Info("autoplay: " + what);
  std::printf("%.3f autoplay: %s\n", eng::Time::time(), what.c_str());
}

void AutoPlayer::Press(float x, float y) {
  x_ = x;
  y_ = y;
  down_ = true;
  eng::Engine::Get().PostInput({eng::InputEvent::FingerDown, 0, x, y, {}});
}

void AutoPlayer::MoveTo(float x, float y) {
  if (std::abs(x - x_) < 0.5f && std::abs(y - y_) < 0.5f) return;
  x_ = x;
  y_ = y;
  eng::Engine::Get().PostInput({eng::InputEvent::FingerMove, 0, x, y, {}});
}

void AutoPlayer::Release() {
  if (!down_) return;
  down_ = false;
  eng::Engine::Get().PostInput({eng::InputEvent::FingerUp, 0, x_, y_, {}});
}

WaterControl* AutoPlayer::Cannon() {
  // The cannon comes with the arrival at the fire: a look every few frames notices it soon
  // enough, without searching the whole scene every frame of the drive.
  if (cannon_ && !cannon_->isActiveAndEnabled()) cannon_ = {};
  if (!cannon_ && --framesToCannonLook_ <= 0) {
    framesToCannonLook_ = 6;
    cannon_ = eng::Ref<WaterControl>(eng::Engine::Get().world().FindObjectOfType<WaterControl>());
  }
  return cannon_.get();
}

void AutoPlayer::FrameBegin(float) {
  if (auto* cannon = Cannon()) {
    Spray(*cannon);
    return;
  }
  CarMove* car = CarMove::_instacne.get();
  if (car && car->gameObject()->activeInHierarchy()) {
    Drive(*car);
    return;
  }
  Release();
  Say(car ? "waiting for the water" : "nothing to play here; waiting");
}

void AutoPlayer::SceneUnloading() {
  Release();
  bestX_ = -1e9f;
  sinceProgress_ = backing_ = held_ = sweep_ = 0;
  target_ = {};
  cannon_ = {};
  stage_ = {};
  framesToCannonLook_ = 0;
}

void AutoPlayer::Drive(CarMove& car) {
  eng::Engine& engine = eng::Engine::Get();
  float w = float(engine.screenWidth()), h = float(engine.screenHeight());
  float step = eng::Time::deltaTime();
  if (HeldByMechanism(car)) {
    Release();
    Say(car.enabled() ? "the truck is held by a mechanism; waiting" : "the truck is stopped; waiting");
    sinceProgress_ = 0;
    held_ += step;
    // A truck left standing after a launch waits for a touch too, as after a brake.
    const bool landed = car.carmovestate == DriveState::SkyRightMove && car.CarBodyRigibody &&
                        std::abs(car.CarBodyRigibody->velocity().x) < 0.5f;
    if (car.enabled() && (car.carmovestate == DriveState::DrafCar || landed) && held_ > kTouchAgainSeconds) {
      held_ = 0;
      Say("touching again");
      Press(w * 0.9f, h * 0.6f);
    }
    return;
  }
  held_ = 0;
  float x = car.transform().position().x;
  if (x > bestX_ + 0.2f) {
    bestX_ = x;
    sinceProgress_ = 0;
  } else {
    sinceProgress_ += step;
  }
  if (backing_ > 0) {
    backing_ -= step;
    if (!down_) Press(w * 0.05f, h * 0.6f);
    if (backing_ <= 0) {
      Release();
      bestX_ = x;
      sinceProgress_ = 0;
    }
    return;
  }
  if (sinceProgress_ > stuckSeconds && BridgeOpening()) {
    sinceProgress_ = 0;
    Say("a bridge is opening; waiting at it");
    return;
  }
  if (sinceProgress_ > stuckSeconds) {
    Release();
    Say("no progress; backing up to try again");
    backing_ = backUpSeconds;
    return;
  }
  Say("driving right");
  if (!down_) Press(w * 0.9f, h * 0.6f);
}

eng::Object* AutoPlayer::NextFire() {
  eng::World& world = eng::Engine::Get().world();
  auto burning = [](const eng::Ref<eng::Object>& fire) { return fire && fire->activeInHierarchy(); };
  if (!stage_) stage_ = eng::Ref<NextHomeDestoryFire>(world.FindObjectOfType<NextHomeDestoryFire>());
  if (auto* stage = stage_.get()) {
    const NextHomeDestoryFire::FireList* floors[] = {&stage->House1Fires, &stage->House2Fires, &stage->House3Fires,
                                                     &stage->House4Fires, &stage->House5Fires, &stage->House6Fires};
    for (auto& fire : *floors[int(stage->NowFloor)])
      if (burning(fire)) return fire.get();
    return nullptr;
  }
  // A scene without a stage: any burning fire.
  auto* fire = world.FindObjectOfType<FireColliderDetector>();
  return fire ? fire->gameObject() : nullptr;
}

void AutoPlayer::Spray(WaterControl& cannon) {
  eng::Camera* camera = eng::Camera::main();
  eng::Object* fire = NextFire();
  if (!camera || !fire) {
    Release();
    Say("no fire to spray; waiting for the next floor");
    return;
  }
  if (fire != target_.get()) {
    target_ = eng::Ref<eng::Object>(fire);
    Say("spraying at the fire \"" + fire->name() + "\"");
  }
  // Sweep a little around the flames' foot, so every droplet stream crosses the trigger.
  sweep_ += eng::Time::deltaTime();
  eng::Vec3 at =
      fire->transform().position() + eng::Vec3{0.25f * std::sin(sweep_ * 5), 0.3f + 0.2f * std::sin(sweep_ * 3.1f), 0};
  eng::Vec3 screen = camera->WorldToScreenPoint(at);
  if (screen.x <= cannon.NozzleScreenX()) {
    Release();
    Say("the fire is left of the nozzle; waiting");
    return;
  }
  if (!down_)
    Press(screen.x, screen.y);
  else
    MoveTo(screen.x, screen.y);
}

}  // namespace ft
