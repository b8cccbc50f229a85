#include "engine/render/WaterParticle.h"

#include "engine/core/Describe.h"

namespace eng {

void WaterParticle::Describe(TypeBuilder<WaterParticle>& t) {
  t.field("radius", &WaterParticle::radius);
  t.field("color", &WaterParticle::color);
}
FT_REGISTER_COMPONENT(WaterParticle)

namespace {
std::vector<WaterParticle*>& Live() {
  static std::vector<WaterParticle*> live;
  return live;
}
}  // namespace

const std::vector<WaterParticle*>& WaterParticle::All() { return Live(); }

void WaterParticle::OnEnable() {
  if (slot_ >= 0) return;
  slot_ = int(Live().size());
  Live().push_back(this);
}

void WaterParticle::OnDisable() {
  if (slot_ < 0) return;
  auto& l = Live();
  l[size_t(slot_)] = l.back();
  l[size_t(slot_)]->slot_ = slot_;
  l.pop_back();
  slot_ = -1;
}

}  // namespace eng
