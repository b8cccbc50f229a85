#pragma once
// A loose prop (a pool's floating crate) knocked farther than Reach from where the scene
// put it comes back there, at rest, once no other body stands there. A crate flung out of its pool
// would otherwise be pushed along the road in front of the truck and wedge it at the next
// bridge or see-saw.
#include "engine/core/Component.h"

namespace ft {

class ReturnToStart : public eng::Component {
  FT_COMPONENT(ReturnToStart, eng::Component)
  float Reach = 9;  // units from the start

  void Start() override;
  void FixedUpdate() override;
  static void Describe(eng::TypeBuilder<ReturnToStart>& t);

 private:
  bool StartIsFree() const;
  float Radius() const;
  eng::Vec2 start_;
  float startRotation_ = 0;
  float radius_ = -1;  // of the circle round it that must be free
};

}  // namespace ft
