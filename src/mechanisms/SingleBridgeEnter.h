#pragma once
// A hanging bridge held by drag until the truck arrives: then it swings freely under it.
// The collider object it watches creaks whenever a wheel hits it.
#include "engine/core/Component.h"

namespace ft {

class SingleBridgeEnter : public eng::Component {
  FT_COMPONENT(SingleBridgeEnter, eng::Component)
  eng::Ref<eng::Object> SingleBridge;  // carries the bridge's rigid body
  eng::Ref<eng::Object> gmCollider;    // watched through its contact relay

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeBuilder<SingleBridgeEnter>& t);
};

}  // namespace ft
