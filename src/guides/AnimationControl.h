#pragma once
// The intro of a title scene: music, a greeting call and the dinosaurs popping in one by one.
#include "engine/anim/SkeletonAnimation.h"

namespace ft {

class AnimationControl : public eng::Component {
  FT_COMPONENT(AnimationControl, eng::Component)
  eng::Ref<eng::Object> PurpleDinasor, PrinkDinasor, OrangeDinasor, RedDinasor, logo;
  eng::Ref<eng::SkeletonAnimation> GreenDinasor, meetDinasor;

  void Start() override;

  static void Describe(eng::TypeBuilder<AnimationControl>& t) {
    t.field("PurpleDinasor", &AnimationControl::PurpleDinasor);
    t.field("PrinkDinasor", &AnimationControl::PrinkDinasor);
    t.field("OrangeDinasor", &AnimationControl::OrangeDinasor);
    t.field("RedDinasor", &AnimationControl::RedDinasor);
    t.field("logo", &AnimationControl::logo);
    t.field("GreenDinasor", &AnimationControl::GreenDinasor);
    t.field("meetDinasor", &AnimationControl::meetDinasor);
  }

 private:
  eng::Routine Reveal();
};

}  // namespace ft
