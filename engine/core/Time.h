#pragma once
// Game time advances by real time x time scale; real (unscaled) time ignores the scale.
// Inside FixedUpdate and physics callbacks deltaTime() is the fixed step.
// Everything outside the loop itself reads the clock here, never through the engine's TimeState.
#include <cstdint>

namespace eng {

struct TimeState {
  double time = 0;                     // game seconds since start
  double unscaledTime = 0;             // real seconds since start (frame-based)
  double fixedTime = 0;                // game time of the last physics step
  float deltaTime = 0;                 // game seconds of this frame
  float unscaledDeltaTime = 0;         // real seconds of this frame
  float fixedDeltaTime = 0.02f;        // physics step, seconds
  float maximumDeltaTime = 1.f / 3.f;  // a frame never moves game time by more than this
  float timeScale = 1;
  std::uint64_t frameCount = 0;
  std::uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();
  static double unscaledTime();
  static std::uint64_t frameCount();
  /// Physics steps run since start.
  static std::uint64_t fixedStepCount();
  static float timeScale();
  /// Negative values are clamped to 0. Emits "timescale VALUE" to the trace.
  static void setTimeScale(float scale);
  static void setFixedDeltaTime(float seconds);
};

}  // namespace eng
