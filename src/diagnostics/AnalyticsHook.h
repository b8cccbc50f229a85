#pragma once
// Names the scene's analytics events, "Enter_<scene>" when enabled and "Exit_<scene>"
// when destroyed. Nothing is sent anywhere: the names go to the trace as
// "analytics NAME" so that testers can see them.
#include <string>

#include "engine/core/Component.h"

namespace ft {

class AnalyticsHook : public eng::Component {
  FT_COMPONENT(AnalyticsHook, eng::Component)
  /// The one way the game names an analytics event.
  static void SendEvent(const std::string& name);

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  static void Describe(eng::TypeBuilder<AnalyticsHook>& t);

 private:
  std::string scene_;  // the scene it entered, so the exit names the same one
  bool started_ = false;
};

}  // namespace ft
