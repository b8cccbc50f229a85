#include "engine/core/Time.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"

namespace eng {

namespace {
TimeState& S() { return Engine::Get().time(); }
}  // namespace

float Time::deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
double Time::time() { return Engine::Exists() ? (S().inFixedStep ? S().fixedTime : S().time) : 0.0; }
double Time::unscaledTime() { return S().unscaledTime; }
std::uint64_t Time::frameCount() { return S().frameCount; }
std::uint64_t Time::fixedStepCount() { return S().fixedStepCount; }
float Time::timeScale() { return S().timeScale; }

void Time::setTimeScale(float scale) {
  if (scale < 0) scale = 0;
  S().timeScale = scale;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", scale);
  Trace::Event("timescale", buf);
}

void Time::setFixedDeltaTime(float seconds) {
  if (seconds > 0) S().fixedDeltaTime = seconds;
}

}  // namespace eng
