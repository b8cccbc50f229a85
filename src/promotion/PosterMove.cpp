/*
 * Steps the strip by tweening every poster by the same distance, then moving the end poster across
 * to the far side. Update's timer and outside callers both go through Step, which refuses a
 * request while `isMove` is set. StepRoutine clears that flag once the wrap is done, so steps
 * never overlap.
 */
#include "src/promotion/PosterMove.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/tween/UITweens.h"

namespace ft {

FT_REGISTER_COMPONENT(PosterMove)

void PosterMove::Describe(eng::TypeBuilder<PosterMove>& t) {
  t.field("_AniCurve", &PosterMove::_AniCurve)
      .field("_PosterLists", &PosterMove::_PosterLists)
      .field("MoveDis", &PosterMove::MoveDis)
      .field("MoveTime", &PosterMove::MoveTime)
      .field("isMove", &PosterMove::isMove);
}

void PosterMove::Update() {
  if (elapsed_ > interval_) {
    elapsed_ = 0;
    if (!isMove) Step(-1);
  } else {
    elapsed_ += eng::Time::deltaTime();
  }
}

void PosterMove::Step(int direction) {
  // Reset before the `isMove` test, so even a refused swipe puts off the next automatic step by a
  // full interval.
  elapsed_ = 0;
  if (isMove) return;
  // Dead references go first, so the size test below counts live posters.
  std::erase_if(_PosterLists, [](const eng::Ref<eng::Object>& p) { return !p; });
  if (_PosterLists.size() <= 2) return;
  isMove = true;
  StartRoutine(StepRoutine(direction));
}

eng::Routine PosterMove::StepRoutine(int d) {
  for (auto& poster : _PosterLists) {
    if (!poster) continue;
    eng::Vec3 p = poster->transform().localPosition();
    auto* tween = eng::TweenPosition::Begin(poster.get(), MoveTime, {p.x - d * MoveDis, p.y, p.z});
    tween->animationCurve = _AniCurve;
    tween->ignoreTimeScale = false;
  }
  // The extra 0.2 s lets the tweens finish; a tween still running would overwrite the wrapped
  // position.
  co_await eng::WaitSeconds{MoveTime + 0.2f};
  eng::Object *leftmost = nullptr, *rightmost = nullptr;
  for (auto& poster : _PosterLists) {
    if (!poster) continue;
    float x = poster->transform().localPosition().x;
    if (!leftmost || x < leftmost->transform().localPosition().x) leftmost = poster.get();
    if (!rightmost || x > rightmost->transform().localPosition().x) rightmost = poster.get();
  }
  if (leftmost && rightmost && leftmost != rightmost) {
    eng::Vec3 l = leftmost->transform().localPosition(), r = rightmost->transform().localPosition();
    // With posters at -532, 0 and 532, d = 1 brings them to -1064, -532 and 0; the leftmost then
    // goes to 0 + 532.
    if (d > 0)
      leftmost->transform().setLocalPosition({r.x + MoveDis, r.y, r.z});
    else
      rightmost->transform().setLocalPosition({l.x - MoveDis, l.y, l.z});
  }
  isMove = false;
}

}  // namespace ft
