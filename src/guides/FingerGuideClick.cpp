/*
 * Pops the guide in from zero scale after a delay, then starts the tweens already placed on its
 * parts. Showing runs in two stages, a delayed call and then a routine, so dismissal stops both
 * before it starts the fade. The fade is a free function because the sliding guide ends the same
 * way.
 */
#include "src/guides/FingerGuideClick.h"

#include "engine/core/Describe.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/UITweens.h"

namespace ft {

FT_REGISTER_COMPONENT(FingerGuideClick)

void FingerGuideClick::Describe(eng::TypeBuilder<FingerGuideClick>& t) {
  t.field("finger", &FingerGuideClick::finger);
  t.field("fingerPoint", &FingerGuideClick::fingerPoint);
  t.field("circular1", &FingerGuideClick::circular1);
  t.field("circular2", &FingerGuideClick::circular2);
  t.field("_Duration", &FingerGuideClick::_Duration);
  t.method("ShowGuide", &FingerGuideClick::ShowGuide);
  t.method("DismissGuide", &FingerGuideClick::DismissGuide);
}

void FingerGuideClick::Start() {
  transform().setLocalScale({0, 0, 0});
  Invoke("ShowGuide", _Duration);
}

void FingerGuideClick::ShowGuide() {
  eng::TweenScale::Begin(gameObject(), 0.5f, {1, 1, 1})->ease = eng::Ease::InOutQuad;
  StartRoutine(PulseGuide());
}

eng::Routine FingerGuideClick::PulseGuide() {
  // Waits out the 0.5 s pop-in, so the parts start to pulse only once the guide has its full size.
  co_await eng::WaitSeconds{0.5f};
  for (auto* part : {finger.get(), fingerPoint.get(), circular1.get(), circular2.get()})
    if (auto* scale = part ? part->GetComponent<eng::TweenScale>() : nullptr) scale->PlayForward();
  // The finger is left out here: it pulses in size but keeps its alpha.
  for (auto* part : {fingerPoint.get(), circular1.get(), circular2.get()})
    if (auto* alpha = part ? part->GetComponent<eng::TweenAlpha>() : nullptr) alpha->PlayForward();
}

void FingerGuideClick::DismissGuide() {
  // Dismissed before it showed: it never pops in.
  CancelInvoke("ShowGuide");
  StopAllRoutines();
  FadeAndDestroyGuide(*gameObject());
}

void FadeAndDestroyGuide(eng::Object& guide) {
  for (auto* sprite : guide.GetComponentsInChildren<eng::SpriteRenderer>(true)) {
    // The pulse tweens would bring the alpha back.
    for (auto* tween : sprite->gameObject()->GetComponents<eng::UITweener>()) tween->setEnabled(false);
    eng::TweenAlpha::Begin(sprite->gameObject(), 0.3f, 0);
  }
  // The delay equals the fade time; a shorter one would cut the fade off.
  eng::Object::Destroy(&guide, 0.3f);
}

}  // namespace ft
