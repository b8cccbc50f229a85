/*
 * Starts a looping sound with the screen and locks its button for 0.3 s after an accepted press.
 */
#include "tests/game/TestScreen.h"

#include "engine/core/Describe.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/services/MgrAudio.h"

namespace ft::test {

void TestScreen::Describe(eng::TypeBuilder<TestScreen>& t) { t.field("loop", &TestScreen::loop); }
FT_REGISTER_COMPONENT(TestScreen)

void TestScreen::Start() { App::GetAudio()->PlayAudio(loop, true, 1.f, 1.f); }

bool TestScreen::Press() {
  if (locked) return false;
  locked = true;
  // Captures a Ref, not a bare this: the screen may be destroyed before the call comes due.
  App::GetTool()->DelayCall(0.3f, [self = eng::Ref<TestScreen>(this)] {
    if (self) self->locked = false;
  });
  return true;
}

}  // namespace ft::test
