#include "src/diagnostics/AnalyticsHook.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Trace.h"

namespace ft {

void AnalyticsHook::Describe(eng::TypeBuilder<AnalyticsHook>& t) {}
FT_REGISTER_COMPONENT(AnalyticsHook)

void AnalyticsHook::SendEvent(const std::string& name) { eng::Trace::Event("analytics", name); }

void AnalyticsHook::OnEnable() {
  // While its scene is still loading, the active scene is the one being left: the entry
  // is named once the new scene is the active one.
  if (!started_) return;
  scene_ = eng::Engine::Get().scenes().activeScene();
  SendEvent("Enter_" + scene_);
}

void AnalyticsHook::Start() {
  started_ = true;
  OnEnable();
}

void AnalyticsHook::OnDestroy() {
  if (started_) SendEvent("Exit_" + scene_);
}

}  // namespace ft
