#pragma once
// The truck's two ground sensors (trigger colliders): DragShowRight at the front wheel,
// DragShowLeft at the rear wheel. A landing after having left the ground plays a thud.
#include "engine/core/Component.h"

namespace ft {

class GroundSensor : public eng::Component {
  FT_COMPONENT(GroundSensor, eng::Component)
  bool Stay = true;      // touching something
  bool hasLeft = false;  // lost contact at least once

  void OnTriggerEnter2D(eng::Collider2D&) override;
  void OnTriggerStay2D(eng::Collider2D&) override { Stay = true; }
  void OnTriggerExit2D(eng::Collider2D&) override {
    Stay = false;
    hasLeft = true;
  }

  static void Describe(eng::TypeBuilder<GroundSensor>& t);
};

class DragShowLeft : public GroundSensor {
  FT_COMPONENT(DragShowLeft, GroundSensor)
  static eng::Ref<DragShowLeft> _instance;
  void Awake() override { _instance = eng::Ref<DragShowLeft>(this); }
};

class DragShowRight : public GroundSensor {
  FT_COMPONENT(DragShowRight, GroundSensor)
  static eng::Ref<DragShowRight> _instance;
  void Awake() override { _instance = eng::Ref<DragShowRight>(this); }
};

}  // namespace ft
