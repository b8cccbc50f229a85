/*
 * Switches the skeleton between two looping animations and keeps a sound routine going while the
 * scared state lasts. The two play methods share one flag with that routine, which is how the
 * happy state ends the calls.
 */
#include "src/guides/dragonAnimationSpine.h"

#include "engine/core/Describe.h"
#include "src/core/App.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(dragonAnimationSpine)

void dragonAnimationSpine::Describe(eng::TypeBuilder<dragonAnimationSpine>& t) {
  t.field("Visible", &dragonAnimationSpine::Visible);
  t.field("normalAudio", &dragonAnimationSpine::normalAudio);
  t.field("happySpineName", &dragonAnimationSpine::happySpineName);
  t.field("scareSpineName", &dragonAnimationSpine::scareSpineName);
  t.field("waitTime1", &dragonAnimationSpine::waitTime1);
  t.field("waitTime2", &dragonAnimationSpine::waitTime2);
  t.method("PlaySpineHappy", &dragonAnimationSpine::PlaySpineHappy);
  t.method("PlaySpineScared", &dragonAnimationSpine::PlaySpineScared);
}

void dragonAnimationSpine::Awake() { skeleton_ = GetComponent<eng::SkeletonAnimation>(); }

void dragonAnimationSpine::PlaySpineHappy() {
  if (skeleton_) skeleton_->SetAnimation(happySpineName, true);
  scared_ = false;
}

void dragonAnimationSpine::PlaySpineScared() {
  scared_ = true;
  if (skeleton_) skeleton_->SetAnimation(scareSpineName, true);
  StartRoutine(ScaredSoundLoop(waitTime1, waitTime2, normalAudio));
}

// The clip name is passed by value, so the routine keeps its own copy across the waits, and later
// changes to the fields do not reach a running loop.
eng::Routine dragonAnimationSpine::ScaredSoundLoop(float first, float second, std::string clip) {
  do {
    co_await eng::WaitSeconds{first};
    // Off screen only the sound is skipped; the waits go on, so the rhythm holds.
    if (Visible && Visible->isVisible())
      if (MgrAudio* audio = App::GetAudio()) audio->PlayAudio(clip, false, 0.6f, 1);
    co_await eng::WaitSeconds{second};
  } while (scared_);
}

}  // namespace ft
