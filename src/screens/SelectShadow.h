#pragma once
// A truck's shadow on the bay floor: widest (1.4) while the truck is down, narrower as
// it rises above its rest height `distance`.
#include "engine/core/Component.h"

namespace ft {

class SelectShadow : public eng::Component {
  FT_COMPONENT(SelectShadow, eng::Component)
  eng::Ref<eng::Object> Shadowparent;
  float distance = 0.9f;  // rest height of the parent above the shadow, world units
  float smooth = 1;       // current stretch factor

  static constexpr float kWidest = 1.4f;

  void FixedUpdate() override;
  /// The x scale for the parent `height` above the shadow (updates `smooth`).
  float WidthFor(float height);

  static void Describe(eng::TypeBuilder<SelectShadow>& t);
};

}  // namespace ft
