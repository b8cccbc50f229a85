#pragma once
// The intro of a title scene: music, a greeting call and the dinosaurs popping in one by one.
#include "engine/anim/SkeletonAnimation.h"

namespace ft {

class AnimationControl : public eng::Component {
  FT_COMPONENT(AnimationControl, eng::Component)
  eng::Ref<eng::Object> PurpleDinasor, PrinkDinasor, OrangeDinasor, RedDinasor, logo;
  eng::Ref<eng::SkeletonAnimation> GreenDinasor, meetDinasor;

  void Start() override;

  static void Describe(eng::TypeBuilder<AnimationControl>& t);

 private:
  eng::Routine Reveal();
};

}  // namespace ft
