/*
 * Turns touches into a jet of water. A press to the right of the nozzle starts the spawner, the
 * looping sound and a short run of aiming steps; a drag adds further steps, and a release stops
 * sound and spawner. Press and drag both set aimTarget through WorldPoint and then call AimAt,
 * which turns the gun and hands the launch velocity to the WaterSpawner on the same object. The
 * spraying flag links the handlers: a press is ignored while it is set, drags and releases while
 * it is clear.
 */
#include "src/firefighting/WaterControl.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/FingerGestures.h"
#include "src/core/App.h"
#include "src/firefighting/WaterSpawner.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(WaterControl)

void WaterControl::Describe(eng::TypeBuilder<WaterControl>& t) {
  t.field("Allosaurus", &WaterControl::Allosaurus);
  t.field("TrsCamera", &WaterControl::TrsCamera);
  t.field("gravity", &WaterControl::gravity);
  t.field("offset", &WaterControl::offset);
}

void WaterControl::Awake() {
  spawner_ = GetComponent<WaterSpawner>();
  if (!TrsCamera)
    if (eng::Object* cam = eng::Engine::Get().world().Find("CameraTrans"))
      TrsCamera = eng::Ref<eng::Camera>(cam->GetComponent<eng::Camera>());
  // The gesture events are global, so each handler checks that this component is active; without
  // that, every subscribed cannon would answer the same finger.
  eng::FingerGestures::OnFingerDown.Add(this, [this](int f, eng::Vec2 p) {
    if (isActiveAndEnabled()) OnFingerDown(f, p);
  });
  eng::FingerGestures::OnFingerUp.Add(this, [this](int f, eng::Vec2, float) {
    if (isActiveAndEnabled()) OnFingerUp(f);
  });
  eng::FingerGestures::OnFingerDragMove.Add(this, [this](int f, eng::Vec2 p, eng::Vec2) {
    if (isActiveAndEnabled()) OnDrag(f, p);
  });
}

void WaterControl::Start() {
  // The marker stays at the nozzle while the gun turns: it hangs on the gun's parent.
  eng::Object* gun = gameObject()->parent();
  eng::Object* marker = eng::Object::Create(name() + " aim", gun ? gun->parent() : nullptr);
  marker->transform().setPosition(transform().position());
  aimMarker = eng::Ref<eng::Object>(marker);
}

void WaterControl::OnDestroy() {
  if (aimMarker) eng::Object::Destroy(aimMarker.get());
}

// Measures from the marker because this object swings with the gun: its own screen x would shift
// with each aiming step. Returns 0 when there is no camera at all.
float WaterControl::NozzleScreenX() const {
  eng::Vec3 at = aimMarker ? aimMarker->transform().position() : transform().position();
  eng::Camera* cam = TrsCamera ? TrsCamera.get() : eng::Camera::main();
  return cam ? cam->WorldToScreenPoint(at).x : 0;
}

eng::Vec3 WaterControl::WorldPoint(eng::Vec2 screen) const {
  eng::Camera* main = eng::Camera::main();
  if (!main) return {};
  // The depth is the camera's setback along z: a local z of -10 gives 10.
  float depth = TrsCamera ? -TrsCamera->transform().localPosition().z : 0;
  return main->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void WaterControl::Cue(const char* trigger) const {
  if (!Allosaurus) return;
  if (auto* animator = Allosaurus->GetComponent<eng::Animator>()) animator->SetTrigger(trigger);
}

void WaterControl::OnFingerDown(int, eng::Vec2 screen) {
  eng::Log::Info("检测到手指按下");
  if (spraying) return;
  spraying = true;
  dragTimer = 0;
  cheerDelay = eng::Random::Range(2, 5);
  const auto& touches = eng::FingerGestures::Touches();
  float firstX = touches.empty() ? screen.x : touches.front().position.x;
  if (!(NozzleScreenX() < firstX)) return;
  if (MgrAudio* audio = App::GetAudio()) audio->PlayAudio("fire-extinguish_loop", true, 0.6f, 1);
  Cue("IsWater");
  if (spawner_) spawner_->StartSpawn();
  StartRoutine(AimBurst(screen));
}

eng::Routine WaterControl::AimBurst(eng::Vec2 screen) {
  // The first step runs at once, the others one per frame. Each closes a fifth of the remaining
  // angle, so 20 steps leave about 1% of it: 90 degrees shrink to roughly 1.
  for (int i = 0; i < 20; ++i) {
    if (i > 0) co_await eng::NextFrame{};
    aimTarget = WorldPoint(screen);
    AimAt();
  }
}

void WaterControl::AimAt() {
  eng::Object* gun = gameObject()->parent();
  if (!gun) return;
  eng::Vec3 gunPos = gun->transform().position();
  // Aims above the target by half of gravity, the fall during one second at that acceleration. A
  // target 6 to the right and level with the gun gives (6, 4) at gravity 8, about 34 degrees.
  eng::Vec3 from = aimTarget - gunPos + eng::Vec3{0, 0.5f * gravity, 0};
  float angle = std::atan2(from.y, from.x) * 180.f / 3.14159265f;
  float current = gun->transform().localEulerAngles().z;
  // DeltaAngle takes the short way round: from 350 to 10 it is +20, so this step ends at 354 and
  // does not swing back through 180.
  float turned = current + eng::mathf::DeltaAngle(current, angle) * 0.2f;
  gun->transform().setLocalEulerAngles({0, 0, turned});
  spawnerDirection = {aimTarget.x - gunPos.x, aimTarget.y - gunPos.y};
  mspeed = {spawnerDirection.x, spawnerDirection.y + 0.5f * gravity, 0};
  float length = mspeed.Length();
  // Scaling both parts keeps the direction: (16, 12) has length 20 and becomes (12, 9).
  if (length > 15) mspeed = mspeed * (15 / length);
  if (spawner_) spawner_->initialVelocity = {mspeed.x, mspeed.y};
}

void WaterControl::OnDrag(int, eng::Vec2 screen) {
  if (!spraying) return;
  dragTimer += eng::Time::deltaTime();
  // The timer grows only with drag events, so a finger held still does not bring the next cue
  // closer.
  if (dragTimer > float(cheerDelay)) {
    dragTimer = 0;
    cheerDelay = eng::Random::Range(5, 10);
    Cue("WaterToFire");
  }
  const auto& touches = eng::FingerGestures::Touches();
  float firstX = touches.empty() ? screen.x : touches.front().position.x;
  if (NozzleScreenX() > firstX) return;
  aimTarget = WorldPoint(touches.empty() ? screen : touches.front().position);
  AimAt();
}

void WaterControl::OnFingerUp(int) {
  if (!spraying) return;
  Cue("Up");
  if (MgrAudio* audio = App::GetAudio()) audio->StopAudio("fire-extinguish_loop");
  spraying = false;
  if (spawner_) spawner_->StopSpawn();
}

}  // namespace ft
