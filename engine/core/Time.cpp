/*
 * Answers clock queries straight from the TimeState held by Engine; nothing is cached here, so a
 * change shows on the next call.
 */
#include "engine/core/Time.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"

namespace eng {

namespace {
TimeState& Clock() { return Engine::Get().time(); }
}  // namespace

float Time::deltaTime() { return Clock().inFixedStep ? Clock().fixedDeltaTime : Clock().deltaTime; }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
// Gives 0 before the engine exists, so Trace::Event can stamp lines that early; the other getters
// go straight to Engine::Get().
double Time::time() { return Engine::Exists() ? (Clock().inFixedStep ? Clock().fixedTime : Clock().time) : 0.0; }
double Time::unscaledTime() { return Clock().unscaledTime; }
std::uint64_t Time::frameCount() { return Clock().frameCount; }
std::uint64_t Time::fixedStepCount() { return Clock().fixedStepCount; }
float Time::timeScale() { return Clock().timeScale; }

void Time::setTimeScale(float scale) {
  if (scale < 0) scale = 0;
  Clock().timeScale = scale;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", scale);
  Trace::Event("timescale", buf);
}

// Zero or negative steps are ignored and the previous step stays.
void Time::setFixedDeltaTime(float seconds) {
  if (seconds > 0) Clock().fixedDeltaTime = seconds;
}

}  // namespace eng
