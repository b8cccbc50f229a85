/*
 * Takes the chosen truck from the station to its level. OrderChange and a finger on the truck both
 * end in the Depart routine, which reads the scene number from MgrData and turns it into a level
 * through LevelFor. SceneNumberOf reads the same table backwards, and the remaining public methods
 * are sound cues that can be called by name.
 */
#include "src/screens/SpriteChange.h"

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/input/FingerGestures.h"
#include "engine/input/UICamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/UITweens.h"
#include "src/core/App.h"
#include "src/driving/Recognition.h"
#include "src/screens/PickOne.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrData.h"

namespace ft {

FT_REGISTER_COMPONENT(SpriteChange)

void SpriteChange::Describe(eng::TypeBuilder<SpriteChange>& t) {
  t.field("Twcar", &SpriteChange::Twcar)
      .field("logoCharacterAnimator", &SpriteChange::logoCharacterAnimator)
      .field("time", &SpriteChange::time)
      .field("departStarted", &SpriteChange::departStarted)
      .field("JumpSounds", &SpriteChange::JumpSounds);
  t.method("OrderChange", &SpriteChange::OrderChange);
  t.method("PlayJumpAudio", &SpriteChange::PlayJumpAudio);
  t.method("PlaySlowDownAudio", &SpriteChange::PlaySlowDownAudio);
  t.method("CarStaring", &SpriteChange::CarStaring);
}

SpriteChange::LevelChoice SpriteChange::LevelFor(SceneNumber scene) {
  switch (scene) {
    case SceneNumber::Scene1: return {"ex01apartment", TransitionKind::LoadingStreamFadeAsync};
    case SceneNumber::Scene2: return {"ex02hospital", TransitionKind::LoadingStreamFadeAsync};
    case SceneNumber::Scene3: return {"ex03hotel", TransitionKind::LoadingStreamFadeAsync};
    case SceneNumber::Scene4: return {"ex04warehouse", TransitionKind::LoadingStreamFadeAsync};
    // The two big levels are preloaded behind the loading scene.
    case SceneNumber::Scene5: return {"ex05countytown", TransitionKind::LoadingCacheStreamFadeAsync};
    case SceneNumber::Scene6: return {"ex06snowland", TransitionKind::LoadingCacheStreamFadeAsync};
  }
  // Reached when the number has no case above, which an enum value cast from an integer allows.
  return {"ex01apartment", TransitionKind::LoadingStreamFadeAsync};
}

// Tries each number against LevelFor, so the level names are written down only once: "ex03hotel"
// fails for 1 and 2 and returns Scene3. A seventh level needs this loop's bound raised as well as
// a new case.
std::optional<SceneNumber> SpriteChange::SceneNumberOf(const std::string& scene) {
  for (int n = 1; n <= 6; ++n)
    if (scene == LevelFor(SceneNumber(n)).scene) return SceneNumber(n);
  return std::nullopt;
}

void SpriteChange::Start() {
  if (logoCharacterAnimator) logoCharacterAnimator->speed = kAnimatorSpeed;
  if (auto* own = gameObject()->GetComponent<eng::Animator>()) own->speed = kAnimatorSpeed;
  // The finger's index is dropped, so any finger can set the truck off.
  eng::FingerGestures::OnFingerDown.Add(this, [this](int, eng::Vec2 pos) { OnFingerDown(pos); });
}

// Climbs from the hit object through its parents, so a touch on a child of the truck counts as one
// on the truck. A null hit gives false.
bool SpriteChange::IsMine(eng::Object* hit) const {
  for (eng::Object* o = hit; o; o = o->parent())
    if (o == gameObject()) return true;
  return false;
}

void SpriteChange::OnFingerDown(eng::Vec2 screen) {
  if (departStarted) return;
  eng::Object* hit = eng::UICamera::Raycast(screen);
  // The tag is checked before ownership: an object marked as next level is refused even when it
  // hangs under the truck.
  if (!hit || hit->CompareTag(recognition::kNextLevelTag) || !IsMine(hit)) return;
  departStarted = true;
  // Depart reads `time` for its wait, so it has to be zeroed before the routine starts; the
  // default would hold the load back for 1 s.
  time = 0;
  StartRoutine(Depart());
}

void SpriteChange::OrderChange() {
  if (auto* sprite = gameObject()->GetComponent<eng::SpriteRenderer>()) sprite->sortingOrder = kOrderOnRoad;
  if (Twcar) {
    Twcar->PlayForward();
    Twcar->ResetToBeginning();
  }
  StartRoutine(Depart());
}

void SpriteChange::PlayJumpAudio() {
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayMultAudio("dino_jump", 1, 1, false);
}

void SpriteChange::PlaySlowDownAudio() {
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayMultAudio(PickOne(JumpSounds), 1, 1, false);
}

void SpriteChange::CarStaring() {
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayAudio("car_horn_10", false, 1, 1);
}

eng::Routine SpriteChange::Depart() {
  CarStaring();
  co_await eng::WaitSeconds{time};
  // Both services are fetched after the wait, so the scene number is the one stored at that
  // moment. If either is missing, the routine ends and the truck's scene stays.
  MgrData* data = App::GetData(*this);
  MgrLevel* level = App::GetLevel(*this);
  if (!data || !level) co_return;
  LevelChoice choice = LevelFor(data->SelecrScene);
  level->LoadLevel(choice.scene, 0, int(choice.kind), 0, true, true);
}

}  // namespace ft
