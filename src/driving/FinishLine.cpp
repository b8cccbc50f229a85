#include "src/driving/FinishLine.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "src/driving/Recognition.h"

namespace ft {

FT_REGISTER_COMPONENT(FinishLine)

void FinishLine::OnTriggerEnter2D(eng::Collider2D& other) {
  if (reached || other.gameObject()->name() != recognition::kCarBodyName) return;
  reached = true;
  eng::Log::Info("FinishLine: the truck reached the finish");
  if (quitAfter >= 0) StartRoutine(QuitLater());
}

eng::Routine FinishLine::QuitLater() {
  co_await eng::WaitSeconds{quitAfter};
  eng::Application::Quit();
}

}  // namespace ft
