#pragma once
// The longer logo screen with a spoken welcome: leaves for the title after 6 s, or at
// once when a finger touches anywhere after the first second.
#include "engine/core/Component.h"

namespace ft {

class LogoNew : public eng::Component {
  FT_COMPONENT(LogoNew, eng::Component)
  bool screenLocked = true;

  void Start() override;
  void Update() override;
  void Finish();

  static void Describe(eng::TypeBuilder<LogoNew>& t);
};

}  // namespace ft
