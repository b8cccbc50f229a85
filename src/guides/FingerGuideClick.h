#pragma once
// A tapping finger with two ripple rings: it pops in after `_Duration` seconds and pulses
// with the tweens the scene set on its parts; dismissed, it fades out and goes away.
#include "engine/core/Component.h"

namespace ft {

class FingerGuideClick : public eng::Component {
  FT_COMPONENT(FingerGuideClick, eng::Component)
  eng::Ref<eng::Object> finger, fingerPoint, circular1, circular2;
  float _Duration = 0;

  void Start() override;
  void ShowGuide();
  void DismissGuide();

  static void Describe(eng::TypeBuilder<FingerGuideClick>& t);

 private:
  eng::Routine PulseGuide();
};

/// Fades every sprite of `guide` and its children out in 0.3 s and destroys it 0.3 s later.
void FadeAndDestroyGuide(eng::Object& guide);

}  // namespace ft
