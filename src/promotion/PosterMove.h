#pragma once
// The poster strip of the promotion panel: steps one poster sideways every 5 s or when
// swiped, and wraps the poster that left one end round to the other. Two posters or fewer
// never move.
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace ft {

class PosterMove : public eng::Component {
  FT_COMPONENT(PosterMove, eng::Component)
 public:
  eng::AnimationCurve _AniCurve = eng::AnimationCurve::EaseInOut();
  std::vector<eng::Ref<eng::Object>> _PosterLists;
  int MoveDis = 532;
  float MoveTime = 1;
  bool isMove = false;

  /// Requests one step: -1 moves the posters right, +1 left.
  void Step(int direction);

  void Update() override;

  static void Describe(eng::TypeBuilder<PosterMove>& t);

 private:
  eng::Routine StepRoutine(int direction);
  float interval_ = 5;
  float elapsed_ = 0;
};

}  // namespace ft
