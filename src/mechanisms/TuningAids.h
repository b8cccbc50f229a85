#pragma once
// Two aids for tuning a scene: SpringTest holds a spring joint at a set distance, and
// MyWdsCompoment writes which of the first seven bits of its layer mask are set.
#include "engine/core/Component.h"
#include "engine/physics/SpringJoint2D.h"

namespace ft {

class SpringTest : public eng::Component {
  FT_COMPONENT(SpringTest, eng::Component)
  eng::Ref<eng::SpringJoint2D> dc;
  float dx = 1;
  void Update() override {
    if (dc) dc->setDistance(dx);
  }
  static void Describe(eng::TypeBuilder<SpringTest>& t);
};

class MyWdsCompoment : public eng::Component {
  FT_COMPONENT(MyWdsCompoment, eng::Component)
  int layer = 0;  // bit mask
  bool HasLayer(int n) const { return n >= 0 && n < 32 && (layer >> n & 1) != 0; }
  void Start() override;
  static void Describe(eng::TypeBuilder<MyWdsCompoment>& t);
};

}  // namespace ft
