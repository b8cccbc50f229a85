/*
 * Starts the title music, books a greeting sound and runs Reveal, which wakes two skeletons and
 * then shows the logo and four dinosaurs in turn.
 */
#include "src/guides/AnimationControl.h"

#include "engine/core/Describe.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/services/MgrAudio.h"

namespace ft {

void AnimationControl::Describe(eng::TypeBuilder<AnimationControl>& t) {
  t.field("PurpleDinasor", &AnimationControl::PurpleDinasor);
  t.field("PrinkDinasor", &AnimationControl::PrinkDinasor);
  t.field("OrangeDinasor", &AnimationControl::OrangeDinasor);
  t.field("RedDinasor", &AnimationControl::RedDinasor);
  t.field("logo", &AnimationControl::logo);
  t.field("GreenDinasor", &AnimationControl::GreenDinasor);
  t.field("meetDinasor", &AnimationControl::meetDinasor);
}
FT_REGISTER_COMPONENT(AnimationControl)

void AnimationControl::Start() {
  if (MgrAudio* audio = App::GetAudio()) audio->PlayAudio("loop6_retro-game", true, 1, 1);
  // The callback captures nothing and fetches the audio service again when it fires, so it does
  // not depend on this component still existing.
  if (MgrTool* tool = App::GetTool())
    tool->DelayCall(1.2f, [] {
      if (MgrAudio* audio = App::GetAudio()) audio->PlayAudio("m_aha_7", false, 1, 1);
    });
  StartRoutine(Reveal());
}

eng::Routine AnimationControl::Reveal() {
  auto show = [](const eng::Ref<eng::Object>& o) {
    if (o) o->SetActive(true);
  };
  // The waits add up: skeletons at 0.1 s, logo and PurpleDinasor at 0.7 s, then one more each 0.1
  // s until RedDinasor at 1.0 s, shortly before the greeting at 1.2 s.
  co_await eng::WaitSeconds{0.1f};
  for (auto* s : {meetDinasor.get(), GreenDinasor.get()})
    if (s) s->timeScale = 1;
  co_await eng::WaitSeconds{0.1f};
  co_await eng::WaitSeconds{0.5f};
  show(logo);
  show(PurpleDinasor);
  co_await eng::WaitSeconds{0.1f};
  show(PrinkDinasor);
  co_await eng::WaitSeconds{0.1f};
  show(OrangeDinasor);
  co_await eng::WaitSeconds{0.1f};
  show(RedDinasor);
}

}  // namespace ft
