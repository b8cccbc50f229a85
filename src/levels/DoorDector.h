#pragma once
// A door that swings open when the water first reaches it: its animator starts, its
// collider goes so the water passes.
#include "engine/core/Component.h"

namespace ft {

class DoorDector : public eng::Component {
  FT_COMPONENT(DoorDector, eng::Component)
  bool fired = false;

  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  static void Describe(eng::TypeBuilder<DoorDector>& t);
};

}  // namespace ft
