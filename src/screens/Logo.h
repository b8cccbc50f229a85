#pragma once
// The logo screen: a truck brakes in, sounds its horn, and after 2 s the title follows.
// A press on the screen's touch area goes there at once, after a short lock against the
// touch that may still be down from the splash.
#include "engine/core/Component.h"

namespace ft {

class Logo : public eng::Component {
  FT_COMPONENT(Logo, eng::Component)
  bool screenLocked = true;

  void Start() override;
  void OnPress(bool down) override;
  /// Leaves for the title, once.
  void Finish();

  static void Describe(eng::TypeBuilder<Logo>& t);
};

/// Leaves a logo screen for the title (both logo screens go the same way).
void LeaveLogoForTitle(const eng::Component& from);

}  // namespace ft
