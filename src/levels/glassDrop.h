#pragma once
// A window pane: the first droplet shatters it. The pane's own collider goes, each glass
// piece is nudged sideways a little and, half a second later, falls on a body of its own.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Collider2D;
}

namespace ft {

class glassDrop : public eng::Component {
  FT_COMPONENT(glassDrop, eng::Component)
  std::vector<eng::Ref<eng::Collider2D>> GlassBodys;
  bool broken = false;

  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  static void Describe(eng::TypeBuilder<glassDrop>& t);

 private:
  eng::Routine DropPieces();
};

}  // namespace ft
