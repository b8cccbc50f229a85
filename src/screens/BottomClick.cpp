/*
 * Runs one bay from the truck's drop to the departure for the scene choice. OnClick filters input
 * and ChooseTruck starts two routines side by side: BringToFront handles the drawing order, Leave
 * the hop and the level load. The bays share `IsSelectCar` in MgrData, which is how a choice in
 * one blocks the others.
 */
#include "src/screens/BottomClick.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/UITweens.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/core/MgrTool.h"
#include "src/screens/PickOne.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrData.h"

namespace ft {

FT_REGISTER_COMPONENT(BottomClick)

void BottomClick::Describe(eng::TypeBuilder<BottomClick>& t) {
  t.field("CarBody", &BottomClick::CarBody)
      .field("clickCar", &BottomClick::clickCar)
      .field("ShadowTween", &BottomClick::ShadowTween)
      .field("inputLocked", &BottomClick::inputLocked)
      .field("HornNames", &BottomClick::HornNames);
  t.method("ChooseTruck", &BottomClick::ChooseTruck);
  t.method("ReleaseBody", &BottomClick::ReleaseBody);
}

void BottomClick::Start() {
  drive_ = gameObject()->GetComponent<eng::TweenPosition>();
  if (drive_) drive_->PlayForward();
  // Without the timer the lock opens at once rather than never.
  if (MgrTool* tool = App::GetTool(*this))
    tool->DelayCall(1.5f, [self = eng::Ref<BottomClick>(this)] {
      if (self) self->inputLocked = false;
    });
  else
    inputLocked = false;
}

void BottomClick::OnClick() {
  MgrData* data = App::GetData(*this);
  // `inputLocked` covers this bay, `IsSelectCar` all of them. Without the data service just the
  // bay's own lock applies.
  if (inputLocked || (data && data->IsSelectCar)) return;
  if (MgrAudio* audio = App::GetAudio(*this); audio && !HornNames.empty())
    audio->PlayMultAudio(PickOne(HornNames), 1, 1, false);
  ChooseTruck();
}

// Also callable by name from the scene; that path skips the lock test and the horn of OnClick.
void BottomClick::ChooseTruck() {
  StartRoutine(BringToFront());
  if (MgrData* data = App::GetData(*this)) data->SelectCarType = clickCar;
  eng::Log::Info("SelectCarType " + TruckColorName(clickCar));
  StartRoutine(Leave());
}

// The body sprite and the sprites below it get separate orders, so the parts stay above the body.
// The loop skips the body object itself, or its order would be overwritten with `parts`.
void BottomClick::SetOrders(int body, int parts) {
  if (!CarBody) return;
  eng::Object* bodyObject = CarBody->gameObject();
  if (auto* own = bodyObject->GetComponent<eng::SpriteRenderer>()) own->sortingOrder = body;
  for (auto* sprite : bodyObject->GetComponentsInChildren<eng::SpriteRenderer>(true))
    if (sprite->gameObject() != bodyObject) sprite->sortingOrder = parts;
}

// Raises the truck for one second, then lowers it by 20. Both pairs keep the parts 10 above the
// body.
eng::Routine BottomClick::BringToFront() {
  SetOrders(180, 190);
  co_await eng::WaitSeconds{1};
  SetOrders(160, 170);
}

eng::Routine BottomClick::Leave() {
  if (MgrData* data = App::GetData(*this)) data->IsSelectCar = true;
  inputLocked = true;
  if (MgrTool* tool = App::GetTool(*this); tool && CarBody) tool->PopLarge(CarBody->gameObject(), 0, false);
  // A squat and a hop: both tweens run back to a lower, narrower start and forward again.
  if (drive_) {
    // Reverse play heads for `from`, so the old start of the drop is replaced by a point 0.3 below
    // the resting place: with to.y = 1 the truck dips to 0.7 and comes back, instead of rising out
    // of the bay.
    drive_->from = {drive_->from.x, drive_->to.y - 0.3f, drive_->from.z};
    drive_->delay = 0;
    drive_->duration = 0.4f;
    drive_->PlayReverse();
  }
  if (ShadowTween) {
    // Narrows the start relative to its present value: a from.x of 1 becomes 0.6.
    ShadowTween->from.x -= 0.4f;
    ShadowTween->delay = 0;
    ShadowTween->duration = 0.4f;
    ShadowTween->PlayReverse();
  }
  // Matches the 0.4 s duration set above, so the dip is complete before the way back starts.
  co_await eng::WaitSeconds{0.4f};
  if (drive_) drive_->PlayForward();
  if (ShadowTween) ShadowTween->PlayForward();
  // Covers the 0.4 s return. The load comes 1.4 s after the squat began, when BringToFront has had
  // its full second.
  co_await eng::WaitSeconds{1};
  if (MgrLevel* level = App::GetLevel(*this))
    level->LoadLevel("selectscene", 0, int(TransitionKind::LoadingStreamFadeAsync), 0, true, true);
}

// Clears the shared flag, so the bays accept a choice on the next visit.
void BottomClick::OnDestroy() {
  if (MgrData* data = App::GetData(); data && data->IsSelectCar) data->IsSelectCar = false;
}

void BottomClick::ReleaseBody() {
  if (CarBody) CarBody->setIsKinematic(false);
}

}  // namespace ft
