#include "src/screens/SelectShadow.h"

#include "engine/core/Describe.h"

#include <algorithm>

namespace ft {

void SelectShadow::Describe(eng::TypeBuilder<SelectShadow>& t) {
  t.field("Shadowparent", &SelectShadow::Shadowparent)
      .field("distance", &SelectShadow::distance)
      .field("smooth", &SelectShadow::smooth);
}
FT_REGISTER_COMPONENT(SelectShadow)

float SelectShadow::WidthFor(float a) {
  smooth = a > distance ? std::min(a - distance + 1, 2.f) : 1.f;
  // A parent at or below the shadow would divide by zero or mirror it: widest instead.
  if (a <= 0) return kWidest;
  return std::min(smooth * distance / a, kWidest);
}

void SelectShadow::FixedUpdate() {
  if (!Shadowparent) return;
  float a = Shadowparent->transform().position().y - transform().position().y;
  transform().setLocalScale({WidthFor(a), 1, 1});
}

}  // namespace ft
