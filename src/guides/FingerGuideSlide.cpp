/*
 * Plays a press, a ripple and a sideways slide for each hand, puts everything back and begins
 * again. The loop has no end of its own: it runs until dismissal stops the routines. ResetSlide
 * restores the pose that each round starts from.
 */
#include "src/guides/FingerGuideSlide.h"

#include "engine/core/Describe.h"
#include "src/guides/FingerGuideClick.h"

namespace ft {

FT_REGISTER_COMPONENT(FingerGuideSlide)

void FingerGuideSlide::Describe(eng::TypeBuilder<FingerGuideSlide>& t) {
  t.field("length", &FingerGuideSlide::length);
  t.field("depth", &FingerGuideSlide::depth);
  t.field("duration", &FingerGuideSlide::duration);
  t.field("myFinger", &FingerGuideSlide::myFinger);
  t.method("ShowGuide", &FingerGuideSlide::ShowGuide);
  t.method("DismissGuide", &FingerGuideSlide::DismissGuide);
}

void FingerGuideSlide::Start() {
  for (auto& f : myFinger) {
    if (f.hand) f.hand->transform().setLocalScale({0, 0, 0});
    if (f.finger && f.finger->parent()) f.finger->parent()->transform().setLocalEulerAngles({0, 0, 0});
  }
  Invoke("ShowGuide", 1);
}

void FingerGuideSlide::ShowGuide() {
  for (auto& f : myFinger) {
    if (f.hand) eng::TweenScale::Begin(f.hand.get(), 0.5f, {1, 1, 1})->ease = eng::Ease::InOutQuad;
    if (f.depthTween) {
      // The scene's own end point and time are overwritten, so that the lift lasts exactly as long
      // as the sideways slide.
      f.depthTween->to = {0, depth, 0};
      f.depthTween->duration = duration;
    }
  }
  StartRoutine(SlideLoop());
}

eng::Routine FingerGuideSlide::SlideLoop() {
  for (;;) {
    // In the first round this covers the 0.5 s pop-in; in later rounds it is the rest between
    // slides.
    co_await eng::WaitSeconds{0.5f};
    for (auto& f : myFinger)
      if (f.finger) eng::TweenScale::Begin(f.finger.get(), 0.2f, {0.85f, 0.85f, 0.85f});
    // Shorter than the 0.2 s press, so the finger point starts to grow while the finger is still
    // shrinking.
    co_await eng::WaitSeconds{0.1f};
    for (auto& f : myFinger)
      if (f.fingerPoint) eng::TweenScale::Begin(f.fingerPoint.get(), 0.2f, {1, 1, 1});
    co_await eng::WaitSeconds{0.3f};
    for (std::size_t i = 0; i < myFinger.size(); ++i) {
      MyFinger& f = myFinger[i];
      if (f.hand) eng::TweenPosition::Begin(f.hand.get(), duration, {length, 0, 0})->ease = eng::Ease::InOutQuad;
      if (f.depthTween) f.depthTween->PlayForward();
      // The last hand adds no gap. With two hands and a duration of 1, a round takes 0.5 + 0.1 +
      // 0.3 + 0.2 + 1 = 2.1 s.
      if (i + 1 < myFinger.size()) co_await eng::WaitSeconds{0.2f};
    }
    // Counted from the start of the last hand, so that one also finishes its slide before the
    // reset.
    co_await eng::WaitSeconds{duration};
    ResetSlide();
  }
}

void FingerGuideSlide::ResetSlide() {
  for (auto& f : myFinger) {
    if (f.hand) {
      // The tween goes off first, since one still running would move the hand away from the origin
      // again.
      if (auto* slide = f.hand->GetComponent<eng::TweenPosition>()) slide->setEnabled(false);
      f.hand->transform().setLocalPosition({0, 0, 0});
    }
    if (f.depthTween) f.depthTween->ResetToBeginning();
    if (f.finger) f.finger->transform().setLocalScale({1, 1, 1});
    if (f.fingerPoint) f.fingerPoint->transform().setLocalScale({0, 0, 0});
  }
}

void FingerGuideSlide::DismissGuide() {
  CancelInvoke("ShowGuide");
  StopAllRoutines();
  FadeAndDestroyGuide(*gameObject());
}

void MyFinger::Describe(eng::StructBuilder<MyFinger>& b) {
  b.field("hand", &MyFinger::hand);
  b.field("depthTween", &MyFinger::depthTween);
  b.field("finger", &MyFinger::finger);
  b.field("fingerPoint", &MyFinger::fingerPoint);
}

}  // namespace ft
