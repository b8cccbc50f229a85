/*
 * Runs the welcome screen on two delayed calls and a touch check in each frame, which share
 * screenLocked. The flag is true at first, opens after 1 s and closes again on whichever exit
 * comes first, so the timer and a touch cannot both ask for the title.
 */
#include "src/screens/LogoNew.h"

#include "engine/core/Describe.h"
#include "engine/input/FingerGestures.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/screens/Logo.h"
#include "src/services/MgrAudio.h"

namespace ft {

void LogoNew::Describe(eng::TypeBuilder<LogoNew>& t) {
  t.field("screenLocked", &LogoNew::screenLocked);
  t.method("Finish", &LogoNew::Finish);
}
FT_REGISTER_COMPONENT(LogoNew)

void LogoNew::Start() {
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayAudio("welcome", false, 1, 1);
  MgrTool* tool = App::GetTool(*this);
  if (!tool) {
    screenLocked = false;  // without the timer the lock opens at once, and a touch leads on
    return;
  }
  eng::Ref<LogoNew> self(this);
  tool->DelayCall(1.0f, [self] {
    if (self) self->screenLocked = false;
  });
  // By 6.067 s the lock is open, so Finish gets through unless a touch has closed it again.
  tool->DelayCall(6.067f, [self] {
    if (self) self->Finish();
  });
}

void LogoNew::Finish() {
  if (screenLocked) return;
  screenLocked = true;
  LeaveLogoForTitle(*this);
}

void LogoNew::Update() {
  if (screenLocked || eng::FingerGestures::touchCount() < 1) return;
  screenLocked = true;
  StopAllRoutines();
  LeaveLogoForTitle(*this);
}

}  // namespace ft
