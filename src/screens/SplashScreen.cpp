/*
 * Plays the splash as one coroutine in which each step waits and then starts a sound or a
 * movement. The waits alone set the pace, since no step asks whether a clip has ended: together
 * they put the level request 4.6 s after the start.
 */
#include "src/screens/SplashScreen.h"

#include "engine/core/Describe.h"
#include "engine/tween/UITweens.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/services/MgrAudio.h"

namespace ft {

void SplashScreen::Describe(eng::TypeBuilder<SplashScreen>& t) { t.field("_Kolva", &SplashScreen::_Kolva); }
FT_REGISTER_COMPONENT(SplashScreen)

void SplashScreen::Start() { StartRoutine(Sequence()); }

eng::Routine SplashScreen::Sequence() {
  // Looks the audio service up for each clip; without it the sequence keeps its timing and runs
  // silently.
  auto play = [this](const char* clip) {
    if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayAudio(clip, false, 1, 1);
  };
  co_await eng::WaitSeconds{0.5f};
  if (_Kolva) _Kolva->SetActive(true);
  play("kolvanir_idea");
  co_await eng::WaitSeconds{0.7f};
  play("kolvanir_aha");
  co_await eng::WaitSeconds{0.6f};
  play("kolvanir_water");
  co_await eng::WaitSeconds{0.5f};
  play("kolvanir_new_brand");
  co_await eng::WaitSeconds{1.5f};
  play("kolvanir_end");
  co_await eng::WaitSeconds{0.3f};
  if (_Kolva) {
    // The drop is measured in the world, so it is the same whatever the brand hangs under.
    eng::Vec3 p = _Kolva->transform().position();
    auto* drop = eng::TweenPosition::Begin(_Kolva, 0.5f, {p.x, p.y - kDrop, p.z}, true);
    drop->ignoreTimeScale = false;
    drop->ease = eng::Ease::InBack;
  }
  // As long as the drop's 0.5 s; a longer drop needs a longer wait here, or the scene change
  // starts before it ends.
  co_await eng::WaitSeconds{0.5f};
  if (MgrLevel* level = App::GetLevel(*this))
    level->LoadLevel("logo", 0.1f, int(TransitionKind::StreamAsync), 0, true, true);
}

}  // namespace ft
