#include "src/screens/Logo.h"

#include "engine/core/Describe.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/core/MgrTool.h"
#include "src/services/MgrAudio.h"

namespace ft {

void Logo::Describe(eng::TypeBuilder<Logo>& t) {
  t.field("screenLocked", &Logo::screenLocked);
  t.method("Finish", &Logo::Finish);
}
FT_REGISTER_COMPONENT(Logo)

void LeaveLogoForTitle(const eng::Component& from) {
  if (MgrLevel* level = App::GetLevel(from))
    level->LoadLevel("title", 0, int(TransitionKind::StreamFadeAsync), 0, true, true);
}

void Logo::Start() {
  // The delayed calls belong to the tool service: the scene change drops those still due.
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayAudio("logo_braking", false, 1, 1);
  MgrTool* tool = App::GetTool(*this);
  if (!tool) {
    screenLocked = false;  // without the timer the lock opens at once, and a touch leads on
    return;
  }
  eng::Ref<Logo> self(this);
  tool->DelayCall(0.3f, [self] {
    if (self) self->screenLocked = false;
  });
  tool->DelayCall(1.5f, [self] {
    if (MgrAudio* audio = self ? App::GetAudio(*self) : nullptr) audio->PlayAudio("logo_horn", false, 1, 1);
  });
  tool->DelayCall(2.0f, [self] {
    if (self) self->Finish();
  });
}

void Logo::Finish() {
  if (screenLocked) return;
  screenLocked = true;
  LeaveLogoForTitle(*this);
}

void Logo::OnPress(bool down) {
  if (!down || screenLocked) return;
  screenLocked = true;
  StopAllRoutines();
  LeaveLogoForTitle(*this);
}

}  // namespace ft
