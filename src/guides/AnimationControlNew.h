#pragma once
// An idle icon character: it appears ("chuxian"), then every 2 to 7 s plays one of its two
// gestures and returns to breathing ("huxi"); the first gesture has a call.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"

namespace ft {

class AnimationControlNew : public eng::Component {
  FT_COMPONENT(AnimationControlNew, eng::Component)
  std::string audioName;
  std::vector<std::string> animationNameList;

  void Start() override;

  static void Describe(eng::TypeBuilder<AnimationControlNew>& t);

 private:
  eng::Routine IdleActions();
  void Play(const std::string& animation);
  eng::Routine BreatheAfter(float seconds);
  eng::Routine CallAfter(float seconds);

  eng::SkeletonAnimation* skeleton_ = nullptr;
  float nextDelay_ = 0;
};

}  // namespace ft
