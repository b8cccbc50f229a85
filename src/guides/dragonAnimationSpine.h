#pragma once
// The skeletal dinosaur waiting in the burning building: scared (looping, calling out now
// and then while it is on screen) during the arrival tour, happy at the victory.
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Renderer.h"

namespace ft {

class dragonAnimationSpine : public eng::Component {
  FT_COMPONENT(dragonAnimationSpine, eng::Component)
  eng::Ref<eng::Renderer> Visible;
  std::string normalAudio;
  std::string happySpineName;
  std::string scareSpineName = "jinghuang5";
  float waitTime1 = 1, waitTime2 = 1;

  void Awake() override;
  void PlaySpineHappy();
  void PlaySpineScared();
  bool scared() const { return scared_; }

  static void Describe(eng::TypeBuilder<dragonAnimationSpine>& t);

 private:
  eng::Routine ScaredSoundLoop(float first, float second, std::string clip);

  eng::SkeletonAnimation* skeleton_ = nullptr;
  bool scared_ = false;
};

}  // namespace ft
