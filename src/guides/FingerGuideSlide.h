#pragma once
// One or more hands sliding sideways again and again, each lifted by its own tween while it
// slides; the hands start 0.2 s apart.
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/UITweens.h"

namespace ft {

struct MyFinger {
  eng::Ref<eng::Object> hand;
  eng::Ref<eng::TweenPosition> depthTween;
  eng::Ref<eng::Object> finger, fingerPoint;
  static void Describe(eng::StructBuilder<MyFinger>& b);
};

class FingerGuideSlide : public eng::Component {
  FT_COMPONENT(FingerGuideSlide, eng::Component)
  float length = 10;
  float depth = 3;
  float duration = 1;
  std::vector<MyFinger> myFinger;

  void Start() override;
  void ShowGuide();
  void DismissGuide();

  static void Describe(eng::TypeBuilder<FingerGuideSlide>& t);

 private:
  eng::Routine SlideLoop();
  void ResetSlide();
};

}  // namespace ft
