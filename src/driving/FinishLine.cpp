/*
 * Ends a run when the cab enters the trigger, either by quitting the application or by celebrating
 * and fetching the truck back. The reached flag blocks repeat entries while an ending is under
 * way. Both endings wait in a routine, so the game keeps running meanwhile.
 */
#include "src/driving/FinishLine.h"

#include "engine/core/Application.h"
#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/driving/CarMove.h"
#include "src/driving/Recognition.h"
#include "src/driving/TruckRecovery.h"
#include "src/services/MgrAudio.h"

namespace ft {

void FinishLine::Describe(eng::TypeBuilder<FinishLine>& t) {
  t.field("quitAfter", &FinishLine::quitAfter);
  t.field("backAfter", &FinishLine::backAfter);
  t.field("reached", &FinishLine::reached);
}
FT_REGISTER_COMPONENT(FinishLine)

bool FinishLine::scriptedRun = false;

void FinishLine::OnTriggerEnter2D(eng::Collider2D& other) {
  if (reached || other.gameObject()->name() != recognition::kCarBodyName) return;
  reached = true;
  eng::Log::Info("FinishLine: the truck reached the finish");
  // A scripted run returns before the cheer, and its reached flag stays set until the quit.
  if (scriptedRun) {
    StartRoutine(QuitLater());
    return;
  }
  if (auto* audio = App::GetAudio()) audio->PlayMultAudio("end_cheers", 1, 1);
  if (CarMove* car = CarMove::_instacne.get()) car->Honk();
  if (auto* tool = App::GetTool()) tool->PopLarge(gameObject());
  StartRoutine(BackToStartLater());
}

eng::Routine FinishLine::BackToStartLater() {
  co_await eng::WaitSeconds{backAfter};
  // Re-armed before the fetch so that the next crossing counts again, even when no truck is found.
  reached = false;
  if (CarMove* car = CarMove::_instacne.get())
    if (auto* recovery = car->GetComponentInParent<TruckRecovery>()) recovery->FetchToStart();
}

eng::Routine FinishLine::QuitLater() {
  co_await eng::WaitSeconds{quitAfter};
  eng::Application::Quit();
}

}  // namespace ft
