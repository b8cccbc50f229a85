/*
 * Runs the burning building floor by floor, from spawning the chosen truck to loading the next
 * level. Awake creates the truck and looks up its parts. StartFloor starts a watcher on the
 * current floor's fires, sends the arm up and on some floors moves the camera. Once its floor is
 * cleared, the watcher raises NowFloor and calls StartFloor again, or starts PlayVictory after the
 * sixth. NowFloor and floorCleared are shared by these routines, so only one watcher should run at
 * a time.
 */
#include "src/firefighting/NextHomeDestoryFire.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/core/MgrResource.h"
#include "src/diagnostics/AnalyticsHook.h"
#include "src/driving/CarMove.h"
#include "src/driving/TestRoadSpawner.h"
#include "src/firefighting/GreenCarFireSupportMove.h"
#include "src/firefighting/PinkCarFireSupportMove.h"
#include "src/firefighting/RedCarFireSupportMove.h"
#include "src/firefighting/ViewToSpwanWater.h"
#include "src/firefighting/YellowSipportMovenew.h"
#include "src/firefighting/orangeCarSupportMove.h"
#include "src/guides/dragonAnimationSpine.h"
#include "src/screens/SpriteChange.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrData.h"

namespace ft {

FT_REGISTER_COMPONENT(NextHomeDestoryFire)

namespace {
/// A local angle read as 0 to 360 degrees.
float Angle360(float degrees) {
  // fmod keeps the sign, so negative results are lifted by a turn: -30 gives 330, 725 gives 5.
  float a = std::fmod(degrees, 360.f);
  return a < 0 ? a + 360 : a;
}
}  // namespace

void NextHomeDestoryFire::Describe(eng::TypeBuilder<NextHomeDestoryFire>& t) {
  t.field("VictoryGameobject", &NextHomeDestoryFire::VictoryGameobject);
  t.field("IsFirstFloor", &NextHomeDestoryFire::IsFirstFloor);
  t.field("LevelName", &NextHomeDestoryFire::LevelName);
  t.field("endDebugPrint", &NextHomeDestoryFire::endDebugPrint);
  t.field("House1Fires", &NextHomeDestoryFire::House1Fires);
  t.field("House2Fires", &NextHomeDestoryFire::House2Fires);
  t.field("House3Fires", &NextHomeDestoryFire::House3Fires);
  t.field("House4Fires", &NextHomeDestoryFire::House4Fires);
  t.field("House5Fires", &NextHomeDestoryFire::House5Fires);
  t.field("House6Fires", &NextHomeDestoryFire::House6Fires);
  t.field("Camera", &NextHomeDestoryFire::Camera);
  t.field("NowFloor", &NextHomeDestoryFire::NowFloor);
  t.field("Smooth", &NextHomeDestoryFire::Smooth);
  t.field("SecondFloorLength", &NextHomeDestoryFire::SecondFloorLength);
  t.field("SecondFloorRotation", &NextHomeDestoryFire::SecondFloorRotation);
  t.field("ThirdFloorLength", &NextHomeDestoryFire::ThirdFloorLength);
  t.field("ThirdFloorRotation", &NextHomeDestoryFire::ThirdFloorRotation);
  t.field("FourthFloorLength", &NextHomeDestoryFire::FourthFloorLength);
  t.field("FourthFloorRotation", &NextHomeDestoryFire::FourthFloorRotation);
  t.field("FifthFloorLength", &NextHomeDestoryFire::FifthFloorLength);
  t.field("FifthFloorRotation", &NextHomeDestoryFire::FifthFloorRotation);
  t.field("SixhFloorLength", &NextHomeDestoryFire::SixhFloorLength);
  t.field("SixFloorRotation", &NextHomeDestoryFire::SixFloorRotation);
  t.field("carmeraPos1", &NextHomeDestoryFire::carmeraPos1);
  t.field("carmeraPos2", &NextHomeDestoryFire::carmeraPos2);
  t.field("carmeraPos3", &NextHomeDestoryFire::carmeraPos3);
  t.field("_OpenSucceessfulView", &NextHomeDestoryFire::_OpenSucceessfulView);
  t.method("StartFloor", &NextHomeDestoryFire::StartFloor);
  t.method("ShowUpperFires", &NextHomeDestoryFire::ShowUpperFires);
  t.method("HideUpperFires", &NextHomeDestoryFire::HideUpperFires);
}

// The parts are looked up by name, so the truck has to exist first; without one the references
// stay empty and their users check for that.
void NextHomeDestoryFire::Awake() {
  SpawnStageTruck();
  if (truck_) FindTruckParts();
}

void NextHomeDestoryFire::SpawnStageTruck() {
  MgrData* data = App::GetData();
  if (!data) return;
  std::string truckName = TruckTemplateName(data->SelectCarType);
  if (truckName.empty()) return;
  int scene = int(data->SelecrScene);
  // The template name is the truck's name plus a two-digit scene: scene 3 gives "03", and anything
  // outside 1 to 6 falls back to "01".
  std::string code = scene >= 1 && scene <= 6 ? "0" + std::to_string(scene) : "01";
  MgrResource* resources = App::GetResource();
  auto tpl = resources ? resources->LoadResource<eng::Template>(truckName + code, ResourceCategory::Root) : nullptr;
  if (!tpl) {
    eng::Log::Error("NextHomeDestoryFire: no truck template \"" + truckName + code + "\"; the stage has no truck");
    return;
  }
  truck_ = eng::Ref<eng::Object>(eng::Instantiate(*tpl));
}

eng::Object* NextHomeDestoryFire::FindPart(const char* partName) {
  // Searches the whole world and not just the truck, so the part names have to stay unique in the
  // stage. A missing part is logged and returned as null.
  eng::Object* part = eng::Engine::Get().world().Find(partName);
  if (!part) eng::Log::Error(std::string("NextHomeDestoryFire: the truck has no part \"") + partName + "\"");
  return part;
}

void NextHomeDestoryFire::FindTruckParts() {
  Cover = eng::Ref<eng::Object>(FindPart("Cover"));
  CarBody = eng::Ref<eng::Object>(FindPart("CarBody"));
  fireSupport = eng::Ref<eng::Object>(FindPart("FireSupport"));
  UpStage = eng::Ref<eng::Object>(FindPart("UpStage"));
  MgrData* data = App::GetData();
  if (data && data->SelectCarType == TruckColor::BlueCar) {
    SupporDrag = eng::Ref<eng::Object>(FindPart("SupportDrag"));
    // Remembered before any floor stretches the arm, because RaiseBlueArm adds each floor's length
    // to this base and not to the current length.
    if (SupporDrag) armBaseLength = SupporDrag->transform().localScale().x;
  }
  if (eng::Object* driver = FindPart("Allosaurus"))
    allosaurusAnimator = eng::Ref<eng::Animator>(driver->GetComponent<eng::Animator>());
}

void NextHomeDestoryFire::ShowFires(const FireList& list) {
  for (auto& fire : list)
    if (fire) fire->SetActive(true);
}

void NextHomeDestoryFire::HideFires(const FireList& list) {
  for (auto& fire : list)
    if (fire) fire->SetActive(false);
}

void NextHomeDestoryFire::ShowUpperFires() {
  for (auto* list : {&House3Fires, &House4Fires, &House5Fires, &House6Fires}) ShowFires(*list);
}

void NextHomeDestoryFire::HideUpperFires() {
  for (auto* list : {&House3Fires, &House4Fires, &House5Fires, &House6Fires}) HideFires(*list);
}

// Starts whatever floor NowFloor names. It is called from outside for the first floor and by
// WatchFloorFires for the following ones.
void NextHomeDestoryFire::StartFloor() {
  switch (NowFloor) {
    case FireFloor::firsfloor:
      StartRoutine(WatchFloorFires(House1Fires));
      MoveArm(NowFloor);
      break;
    case FireFloor::Secondfloor:
      MoveArm(NowFloor);
      StartRoutine(WatchFloorFires(House2Fires));
      break;
    case FireFloor::thirdfloor:
      StartRoutine(MoveStageCamera(carmeraPos1));
      // Fires are shown before their watcher starts, since the watcher counts an inactive fire as
      // out and would take a hidden floor for cleared. The fourth floor's fires are lit here too;
      // its own case only watches them.
      ShowFires(House3Fires);
      ShowFires(House4Fires);
      StartRoutine(WatchFloorFires(House3Fires));
      MoveArm(NowFloor);
      break;
    case FireFloor::FourthFloor:
      StartRoutine(WatchFloorFires(House4Fires));
      MoveArm(NowFloor);
      break;
    case FireFloor::FifthFloor:
      StartRoutine(MoveStageCamera(carmeraPos2));
      // Lights the fifth and sixth floors together, so the sixth case needs only the camera, the
      // watcher and the arm.
      ShowFires(House5Fires);
      ShowFires(House6Fires);
      StartRoutine(WatchFloorFires(House5Fires));
      MoveArm(NowFloor);
      break;
    case FireFloor::Sixthfloor:
      StartRoutine(MoveStageCamera(carmeraPos3));
      StartRoutine(WatchFloorFires(House6Fires));
      MoveArm(NowFloor);
      break;
  }
}

namespace {
// Calls the floor operation of a non-blue arm (the yellow arm has no first floor, the
// pink one takes the stage's first-floor flag at the second).
template <class Arm>
void CallFloor(Arm& arm, FireFloor floor) {
  // The two lower floors are tested at compile time: an arm without a matching operation that
  // takes no arguments does nothing there. The four upper operations must exist in every arm used
  // here, or the template doesn't compile.
  switch (floor) {
    case FireFloor::firsfloor:
      if constexpr (requires { arm.GoToFirstFloor(); }) arm.GoToFirstFloor();
      break;
    case FireFloor::Secondfloor:
      if constexpr (requires { arm.GoToSecondFloor(); }) arm.GoToSecondFloor();
      break;
    case FireFloor::thirdfloor: arm.GoToThirdFloor(); break;
    case FireFloor::FourthFloor: arm.GoToFourthFloor(); break;
    case FireFloor::FifthFloor: arm.GoToFifthFloor(); break;
    case FireFloor::Sixthfloor: arm.GoToSixthFloor(); break;
  }
}
}  // namespace

// The blue truck's arm is moved by this class itself; for the others the call goes to the arm
// component on the FireSupport part, chosen by the truck's colour. A missing component leaves the
// arm where it is.
void NextHomeDestoryFire::MoveArm(FireFloor floor) {
  CarMove* car = CarBody ? CarBody->GetComponent<CarMove>() : nullptr;
  if (!car) {
    eng::Log::Error("NextHomeDestoryFire: no CarMove on \"CarBody\"; the arm stays where it is");
    return;
  }
  if (car->carType == TruckColor::BlueCar) {
    struct BlueStep {
      float length, rotation;
    };
    // Indexed by the floor's number, so the rows must keep the order of FireFloor. The first row
    // only fills the place of the first floor, which returns before it is read.
    const BlueStep steps[] = {{0, 0},
                              {SecondFloorLength, SecondFloorRotation},
                              {ThirdFloorLength, ThirdFloorRotation},
                              {FourthFloorLength, FourthFloorRotation},
                              {FifthFloorLength, FifthFloorRotation},
                              {SixhFloorLength, SixFloorRotation}};
    if (floor == FireFloor::firsfloor) return;
    const BlueStep& s = steps[int(floor)];
    // The driver's water cue is given only at the second floor, and only when IsFirstFloor is off.
    StartRoutine(RaiseBlueArm(s.length, s.rotation, floor == FireFloor::Secondfloor && !IsFirstFloor));
    return;
  }
  eng::Object* arm = fireSupport.get();
  if (!arm) return;
  switch (car->carType) {
    case TruckColor::RedCar:
      if (auto* red = arm->GetComponent<RedCarFireSupportMove>()) CallFloor(*red, floor);
      return;
    case TruckColor::OrangeCar:
      if (auto* orange = arm->GetComponent<orangeCarSupportMove>()) CallFloor(*orange, floor);
      return;
    case TruckColor::YellowCar:
      if (auto* yellow = arm->GetComponent<YellowSipportMovenew>()) CallFloor(*yellow, floor);
      return;
    case TruckColor::PinkCar:
      if (auto* pink = arm->GetComponent<PinkCarFireSupportMove>()) {
        // The pink arm's second-floor operation takes a flag, so CallFloor would quietly skip it;
        // it is called directly.
        if (floor == FireFloor::Secondfloor)
          pink->GoToSecondFloor(IsFirstFloor);
        else
          CallFloor(*pink, floor);
      }
      return;
    case TruckColor::GreenCar:
      if (auto* green = arm->GetComponent<GreenCarFireSupportMove>()) {
        // With IsFirstFloor off, the second support is switched on here, just before the nozzle
        // starts to climb.
        if (floor == FireFloor::Secondfloor && !IsFirstFloor) green->GoToFirstFloor();
        CallFloor(*green, floor);
      }
      return;
    case TruckColor::BlueCar: return;
  }
}

// Takes the list by value because the routine lives on across many frames after StartFloor has
// returned.
eng::Routine NextHomeDestoryFire::WatchFloorFires(FireList list) {
  // This copy shrinks as fires go out, while the full list still gives the share needed and the
  // fires to fade.
  FireList watch = list;
  int outCount = 0;
  float grace = 0;
  floorCleared = false;
  for (;;) {
    // Single precision on purpose: 4 of 5 and 8 of 10 are enough, 1 to 4 fires need all.
    if (float(outCount) >= float(list.size()) * 0.8f)
      FadeLastFires(list, grace);
    else
      CountOutFires(watch, outCount);
    // Set by FadeLastFires alone, so even a floor without fires passes through its grace time
    // first.
    if (floorCleared) break;
    co_await eng::WaitSeconds{0.02f};
  }
  // The sixth floor ends here; counting on would take NowFloor past the last FireFloor value.
  if (NowFloor == FireFloor::Sixthfloor) {
    if (MgrAudio* audio = App::GetAudio()) {
      audio->PlayAudio("level-complete_01", false, 1, 1);
      audio->StopAudio("loop6_4_5_retro-game");
    }
    if (eng::Object* spawner = eng::Engine::Get().world().Find(kWaterSpawnerName)) spawner->SetActive(false);
    if (MgrAudio* audio = App::GetAudio()) audio->StopAudio("fire-extinguish_loop");
    StartRoutine(PlayVictory());
    co_return;
  }
  if (allosaurusAnimator) allosaurusAnimator->SetTrigger("HappyJump");
  // The floor number goes up before the pause, so NowFloor already names the next floor while the
  // driver jumps.
  NowFloor = FireFloor(int(NowFloor) + 1);
  co_await eng::WaitSeconds{2};
  // Starts the next floor's watcher as a new routine, and this one ends.
  StartFloor();
}

void NextHomeDestoryFire::CountOutFires(FireList& watch, int& outCount) {
  for (std::size_t i = 0; i < watch.size(); ++i) {
    // An empty reference counts as out, just like an inactive fire. Counted fires leave the list,
    // so none is counted twice.
    if (watch[i] && watch[i]->activeSelf()) continue;
    ++outCount;
    // The element moved into this place is looked at in the next cycle.
    watch.erase(watch.begin() + std::ptrdiff_t(i));
  }
}

void NextHomeDestoryFire::FadeLastFires(const FireList& list, float& grace) {
  // Counts calls and not seconds: the limit of 5 is passed after about 25 calls, roughly half a
  // second at the watcher's 0.02 s pause. Until then the child can still put the last fires out.
  grace += 0.2f;
  if (grace <= 5) return;
  // Assumes the floor is cleared until an active fire is found, so the result holds for this call
  // only.
  floorCleared = true;
  for (auto& fire : list) {
    if (!fire || !fire->activeSelf()) continue;
    floorCleared = false;
    // Only lowers the flames; a fire is switched off by its own FireColliderDetector once its
    // emissions are down. At 0.5 per call, a rate of 20 is gone after 40 calls.
    for (auto* flames : fire->GetComponentsInChildren<eng::ParticleSystem>()) flames->rateOverTime -= 0.5f;
  }
}

// Works in two stages: first the cover turns to the floor's angle, then the arm stretches to the
// floor's length while the support slides along. The machine sound covers both and is also stopped
// on the early exit.
eng::Routine NextHomeDestoryFire::RaiseBlueArm(float length, float rotation, bool signalWater) {
  MgrAudio* audio = App::GetAudio();
  if (audio) audio->PlayAudio("machine-move-loop", true, 1, 1);
  if (!Cover || !UpStage || !SupporDrag || !fireSupport) {
    eng::Log::Error("NextHomeDestoryFire: the blue truck's arm parts are missing; the arm stays where it is");
    if (audio) audio->StopAudio("machine-move-loop");
    co_return;
  }
  // The direction is settled once, before the loop, so passing the angle ends the turn and can't
  // reverse it. Going from 40 to 30 counts as lowering and runs at half speed; from 10 to 30 it
  // runs at full speed.
  const bool lowering = Angle360(Cover->transform().localEulerAngles().z) > rotation;
  for (;;) {
    co_await eng::WaitFixedStep{};
    float step = eng::Time::fixedDeltaTime();
    float turn = (lowering ? -0.5f : 1.f) * Smooth * step;
    eng::Vec3 c = Cover->transform().localEulerAngles(), u = UpStage->transform().localEulerAngles();
    Cover->transform().setLocalEulerAngles({c.x, c.y, c.z + turn});
    UpStage->transform().setLocalEulerAngles({u.x, u.y, u.z - turn});  // the platform stays level
    // Read back as 0 to 360 so it can be compared with the floor's angle. The loop ends on the
    // first step that reaches or passes it, so the final angle may lie up to one step beyond.
    float now = Angle360(Cover->transform().localEulerAngles().z);
    if (lowering ? now <= rotation : now >= rotation) break;
  }
  // Measured from the starting length: with a base of 1, floors of 0.5 and 0.8 end at 1.5 and 1.8,
  // not at 1.5 and 2.3.
  const float target = armBaseLength + length;
  for (;;) {
    float step = eng::Time::fixedDeltaTime();
    eng::Vec3 s = SupporDrag->transform().localScale();
    SupporDrag->transform().setLocalScale({s.x + Smooth * step, s.y, s.z});
    // Slide and stretch both scale with Smooth and the same step, so a change of speed keeps them
    // in proportion. Changing one rate alone would let the support drift against the arm.
    eng::Vec2 along = transform().right() * (Smooth / 4.355f * step);
    eng::Vec2 world = fireSupport->transform().TransformDirection(along);
    fireSupport->transform().Translate({world.x, world.y, 0});
    // Tested after the move, so the arm stretches by at least one step on each floor.
    if (SupporDrag->transform().localScale().x >= target) break;
    co_await eng::WaitFixedStep{};
  }
  if (signalWater && allosaurusAnimator) allosaurusAnimator->SetTrigger("IsWater");
  if (audio) audio->StopAudio("machine-move-loop");
  co_await eng::WaitSeconds{2};
}

eng::Routine NextHomeDestoryFire::MoveStageCamera(eng::Vec3 point) {
  if (!Camera) co_return;
  for (;;) {
    co_await eng::WaitFixedStep{};
    // Checked again after every wait, because the camera may be gone by the next step.
    if (!Camera) co_return;
    eng::Vec3 at = Camera->transform().position();
    float distance = (point - at).Length();
    float stepLength = Smooth * 0.3f * eng::Time::fixedDeltaTime();
    // Sets the exact point once it is within one step, which also covers a distance of 0 that
    // couldn't be divided by.
    Camera->transform().setPosition(distance <= stepLength ? point : at + (point - at) * (stepLength / distance));
    // This distance was measured before the move, so after landing on the point the loop takes one
    // more step before it ends.
    if (distance <= 0.02f) co_return;
  }
}

// The waits add up to 7 seconds: the driver cheers after 2, the display appears after 4, its
// animator starts after 5, and the next level loads after 7.
eng::Routine NextHomeDestoryFire::PlayVictory() {
  co_await eng::WaitSeconds{2};
  if (allosaurusAnimator) allosaurusAnimator->SetTrigger("HappyCall");
  // The arrival's dinosaurs join in only if that object and its parts exist.
  if (ViewToSpwanWater* arrival = ViewToSpwanWater::_instance.get()) {
    if (arrival->dinasorAniamtor) arrival->dinasorAniamtor->SetBool("Yes", true);
    if (arrival->ads) arrival->ads->PlaySpineHappy();
  }
  co_await eng::WaitSeconds{2};
  eng::Object* display = nullptr;
  MgrResource* resources = App::GetResource();
  auto tpl = resources && !VictoryGameobject.empty()
                 ? resources->LoadResource<eng::Template>(VictoryGameobject, ResourceCategory::Root)
                 : nullptr;
  // A missing template or camera is only logged; the routine goes on, so the child still reaches
  // the next level.
  if (tpl && Camera) {
    eng::Vec3 c = Camera->transform().position();
    // Placed 2 units above the centre of the camera's present view, wherever the last floor has
    // taken it.
    display = eng::Instantiate(*tpl, {c.x, c.y + 2, -0.1f});
  } else {
    eng::Log::Error("NextHomeDestoryFire: no victory display \"" + VictoryGameobject + "\" or no camera");
  }
  co_await eng::WaitSeconds{1};
  if (display)
    if (auto* animator = display->GetComponentInChildren<eng::Animator>(true)) animator->setEnabled(true);
  co_await eng::WaitSeconds{2};
  AnalyticsHook::SendEvent(endDebugPrint);
  // The next level spawns its truck by the scene choice, as if the child had picked it.
  if (auto next = SpriteChange::SceneNumberOf(LevelName); next)
    if (MgrData* data = App::GetData(*this)) data->SelecrScene = *next;
  // Comes after the scene number is stored, because SpawnStageTruck reads that number in a stage's
  // Awake.
  if (MgrLevel* level = App::GetLevel())
    level->LoadLevel(LevelName, 0, int(TransitionKind::LoadingStreamFadeAsync), 0, true, true);
}

void NextHomeDestoryFire::Update() {
  // The registered field works as a one-shot switch: it is cleared before the routine starts, so
  // setting it once plays the victory once and not in every frame.
  if (!_OpenSucceessfulView) return;
  _OpenSucceessfulView = false;
  StartRoutine(PlayVictory());
}

}  // namespace ft
