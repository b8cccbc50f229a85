// Lets the UI camera hit world colliders under a touch.
#include "engine/input/UICamera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include "engine/input/InputModule.h"

namespace eng {

void ConnectInputToPhysics() {
  UICamera::hooks().overlapPoint = [](Vec2 world, int layerMask) {
    std::vector<Object*> out;
    for (Collider2D* c : Physics2D::OverlapPointAll(world, std::uint32_t(layerMask)))
      if (c && c->isActiveAndEnabled()) out.push_back(c->gameObject());
    return out;
  };
}

}  // namespace eng
