/*
 * Evaluates a curve piecewise: it finds the two keys around a time and blends their values and
 * tangents with the cubic Hermite polynomials. Keys must be in ascending time order, because the
 * search is binary.
 */
#include "engine/tween/AnimationCurve.h"

#include "engine/core/Describe.h"

#include <algorithm>

namespace eng {

float AnimationCurve::Evaluate(float t) const {
  // A curve without keys returns its input, so it acts as a linear 0 to 1 curve.
  if (keys.empty()) return t;
  if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *hi;
  const Keyframe& a = *(hi - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // Tangents are slopes per unit of time, so they are scaled by dt to match `s`, which runs from 0
  // to 1. EaseInOut() at t = 0.25 gives h01 = 0.15625.
  float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return {{{t0, v0, 0, 0}, {t1, v1, 0, 0}}};
}

void Keyframe::Describe(StructBuilder<Keyframe>& b) {
  b.field("time", &Keyframe::time);
  b.field("value", &Keyframe::value);
  b.field("inTangent", &Keyframe::inTangent);
  b.field("outTangent", &Keyframe::outTangent);
}

void AnimationCurve::Describe(StructBuilder<AnimationCurve>& b) { b.field("keys", &AnimationCurve::keys); }

}  // namespace eng
