#include "src/diagnostics/AnalyticsHook.h"

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"

namespace ft {

FT_REGISTER_COMPONENT(AnalyticsHook)

void AnalyticsHook::SendEvent(const std::string& name) { eng::Trace::Event("analytics", name); }

void AnalyticsHook::OnEnable() {
  scene_ = eng::Engine::Get().scenes().activeScene();
  SendEvent("Enter_" + scene_);
}

void AnalyticsHook::OnDestroy() { SendEvent("Exit_" + scene_); }

}  // namespace ft
