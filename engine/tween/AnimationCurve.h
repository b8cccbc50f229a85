#pragma once
// A curve of keyframes with tangents (cubic Hermite between keys), as content writes it:
//   "animationCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
//                               {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}
// Outside the first and last key the curve holds their values.
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace eng {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
  static void Describe(StructBuilder<Keyframe>& b);
};

struct AnimationCurve {
  std::vector<Keyframe> keys;

  float Evaluate(float t) const;

  /// Straight from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  /// Flat tangents at both ends: slow in, slow out.
  static AnimationCurve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);

  static void Describe(StructBuilder<AnimationCurve>& b);
};

}  // namespace eng
