/*
 * Lists the easing curves, declares the function that evaluates them, and ties each to the name
 * used for it as text.
 */
#pragma once
// Easing functions: t in 0..1 to progress (0 at t = 0, 1 at t = 1; back and elastic overshoot).
#include "engine/core/FieldEnum.h"

namespace eng {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

float Evaluate(Ease ease, float t);

}  // namespace eng

// The numbers must match the enumerators' positions, which are implicit: inserting one in the
// middle shifts all later ones, so add new ones at the end.
FT_ENUM(eng::Ease, {"Linear", 0}, {"InQuad", 1}, {"OutQuad", 2}, {"InOutQuad", 3}, {"InCubic", 4}, {"OutCubic", 5},
        {"InOutCubic", 6}, {"InQuint", 7}, {"OutQuint", 8}, {"InOutQuint", 9}, {"InSine", 10}, {"OutSine", 11},
        {"InOutSine", 12}, {"InBack", 13}, {"OutBack", 14}, {"InOutBack", 15}, {"InBounce", 16}, {"OutBounce", 17},
        {"InOutBounce", 18}, {"InElastic", 19}, {"OutElastic", 20}, {"InOutElastic", 21})
