#pragma once
// The title screen's promotion button: shows the title picture of one of the maker's other
// apps, slides out and back in with another one every few seconds, and opens the promotion
// panel when touched. It fetches the panel catalogue once per run; offline it removes itself.
#include "engine/core/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace ft {

class AdButton : public eng::Component {
  FT_COMPONENT(AdButton, eng::Component)
 public:
  eng::Ref<eng::Object> _Button;  // shows the picture, takes the touches
  eng::Ref<eng::Object> _Ad;      // moved on wide screens
  eng::Ref<eng::Object> _Tween;   // its TweenPosition slides the button in and out
  eng::AnimationCurve _UpAni = eng::AnimationCurve::EaseInOut();
  eng::AnimationCurve _DownAni = eng::AnimationCurve::EaseInOut();
  bool _LoopShow = true;
  bool isShow = false;

  void HideButton();
  void AllowShow() { isShow = true; }
  void ShowIfAllowed();
  /// Starts the fetch routine again (the panel closing without cycling).
  void Refetch();
  /// The app whose title picture the button shows now (0 = none).
  int shownAppId() const { return shownAppId_; }

  void Start() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<AdButton>& t);

 private:
  eng::Routine Fetch();
  void RegisterTouch();
  void OnTouched();
  void Slide(bool in, const eng::AnimationCurve& curve);
  /// Calls `then` on this button once its slide is over (0.3 s of real time), if it is still
  /// there; false when there is no timer to wait with.
  bool AfterSlide(void (AdButton::*then)());
  float showTime_ = 5.6f;
  float elapsed_ = 0;
  bool firstFetch_ = true;
  int shownAppId_ = 0;
  int touchId_ = 0;
};

}  // namespace ft
