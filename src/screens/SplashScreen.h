#pragma once
// The brand splash of the first scene: five sounds while the brand appears, a short
// drop, then the logo scene. It cannot be skipped. Its first use of a service brings
// up the application root and every service.
#include "engine/core/Component.h"

namespace ft {

class SplashScreen : public eng::Component {
  FT_COMPONENT(SplashScreen, eng::Component)
  /// The brand; inactive until the sequence shows it.
  eng::Ref<eng::Object> _Kolva;

  /// How far the brand drops at the end, world units: out of sight below the screen.
  static constexpr float kDrop = 15;

  void Start() override;

  static void Describe(eng::TypeBuilder<SplashScreen>& t);

 private:
  eng::Routine Sequence();
};

}  // namespace ft
