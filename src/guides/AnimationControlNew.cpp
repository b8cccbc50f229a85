/*
 * Plays an entrance, waits a random time and then loops through gestures for as long as the
 * routine runs. Each round starts its own delayed helpers, which return to breathing and sound the
 * call.
 */
#include "src/guides/AnimationControlNew.h"

#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "src/core/App.h"
#include "src/services/MgrAudio.h"

namespace ft {

void AnimationControlNew::Describe(eng::TypeBuilder<AnimationControlNew>& t) {
  t.field("audioName", &AnimationControlNew::audioName);
  t.field("animationNameList", &AnimationControlNew::animationNameList);
}
FT_REGISTER_COMPONENT(AnimationControlNew)

void AnimationControlNew::Start() {
  skeleton_ = GetComponent<eng::SkeletonAnimation>();
  Play("chuxian");
  // The lambda takes its values as parameters because a coroutine keeps copies of those. Captures
  // would live in the temporary lambda, which is gone before the wait ends.
  StartRoutine([](AnimationControlNew* self, float wait) -> eng::Routine {
    co_await eng::WaitSeconds{wait};
    self->StartRoutine(self->IdleActions());
  }(this, eng::Random::Range(1.5f, 5.f)));
}

void AnimationControlNew::Play(const std::string& animation) {
  if (skeleton_ && !animation.empty()) skeleton_->SetAnimation(animation, true);
}

eng::Routine AnimationControlNew::BreatheAfter(float seconds) {
  co_await eng::WaitSeconds{seconds};
  Play("huxi");
}

eng::Routine AnimationControlNew::CallAfter(float seconds) {
  co_await eng::WaitSeconds{seconds};
  if (MgrAudio* audio = App::GetAudio(); audio && !audioName.empty()) audio->PlayAudio(audioName, false, 1, 1);
}

eng::Routine AnimationControlNew::IdleActions() {
  for (;;) {
    // The shortest wait, 2 s, is longer than the 1.333 s before breathing returns, so a late
    // BreatheAfter does not cut into the next gesture.
    nextDelay_ = eng::Random::Range(2.f, 7.f);
    bool first = eng::Random::Range(0, 1) == 0;
    std::size_t pick = first ? 0 : 1;
    if (pick < animationNameList.size()) Play(animationNameList[pick]);
    StartRoutine(BreatheAfter(first ? 1.033f : 1.333f));
    if (first) StartRoutine(CallAfter(0.53f));
    co_await eng::WaitSeconds{nextDelay_};
  }
}

}  // namespace ft
