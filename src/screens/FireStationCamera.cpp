/*
 * Moves the camera in two legs and sets the chosen colour off on the trucks and characters. Start
 * launches MoveToPointA, which enables both animators on arrival and then starts MoveToPointB.
 * Both legs advance through StepTowards, once per physics step.
 */
#include "src/screens/FireStationCamera.h"

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/tween/UITweens.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrData.h"

namespace ft {

FT_REGISTER_COMPONENT(FireStationCamera)

void FireStationCamera::Describe(eng::TypeBuilder<FireStationCamera>& t) {
  t.field("Cars", &FireStationCamera::Cars)
      .field("ZudoredoAnimator", &FireStationCamera::ZudoredoAnimator)
      .field("logoCharacter", &FireStationCamera::logoCharacter)
      .field("Ts", &FireStationCamera::Ts)
      .field("pointA", &FireStationCamera::pointA)
      .field("pointB", &FireStationCamera::pointB);
  t.method("ShowChosenTruck", &FireStationCamera::ShowChosenTruck);
}

void FireStationCamera::Start() {
  if (MgrAudio* audio = App::GetAudio(*this)) {
    audio->PlayAudio("fire_station_ring_short", false, 1, 1);
    audio->PlayAudio("short_retro-game_0015", false, 1, 1);
  }
  // Must precede ShowChosenTruck, which sets the trigger through `logoAnimator_`.
  if (logoCharacter) logoAnimator_ = logoCharacter->GetComponent<eng::Animator>();
  StartRoutine(MoveToPointA());
  ShowChosenTruck();
  if (MgrTool* tool = App::GetTool(*this))
    tool->DelayCall(4.0f, [ts = Ts] {
      if (ts) ts->setEnabled(false);
    });
}

void FireStationCamera::ShowChosenTruck() {
  MgrData* data = App::GetData(*this);
  std::string colour = data ? TruckColorName(data->SelectCarType) : std::string();
  // Without the data service there is no colour. An empty text would be found in every name and
  // activate all the trucks, so the method stops here.
  if (colour.empty()) return;
  for (auto& car : Cars)
    if (car && car->name().find(colour) != std::string::npos) car->SetActive(true);
  if (logoAnimator_) logoAnimator_->SetTrigger(colour);
  if (ZudoredoAnimator) ZudoredoAnimator->SetTrigger(colour);
}

bool FireStationCamera::StepTowards(eng::Vec3 target, float speed) {
  eng::Vec3 p = transform().position();
  eng::Vec3 to = target - p;
  float step = speed * eng::Time::fixedDeltaTime();
  float left = to.Length();
  // At speed 5 and a physics step of 0.02 s a move covers 0.1: with 2 units left it goes 1/20 of
  // the way, with 0.05 left it lands on the target. Landing this way prevents overshoot, and a
  // distance of 0 is never divided by.
  transform().setPosition(left <= step ? target : p + to * (step / left));
  return eng::Vec3::Distance(transform().position(), target) < kArrived;
}

eng::Routine FireStationCamera::MoveToPointA() {
  for (;;) {
    co_await eng::WaitFixedStep{};
    if (StepTowards(pointA, kSpeedToA)) break;
  }
  if (logoAnimator_) logoAnimator_->setEnabled(true);
  if (ZudoredoAnimator) ZudoredoAnimator->setEnabled(true);
  StartRoutine(MoveToPointB());
}

eng::Routine FireStationCamera::MoveToPointB() {
  for (;;) {
    // Waiting at the top of the loop means the `continue` below still gives up a physics step
    // instead of spinning.
    co_await eng::WaitFixedStep{};
    // The camera waits for the logo character to come down before it follows the road.
    if (logoCharacter && logoCharacter->transform().position().y > 0) continue;
    if (StepTowards(pointB, kSpeedToB)) break;
  }
}

}  // namespace ft
