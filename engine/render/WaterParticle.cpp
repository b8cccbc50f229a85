#include "engine/render/WaterParticle.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"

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

// A droplet freed without its disable callback (a whole scene torn down at once) must still
// leave the list, or the next scene's water drawing reads freed memory.
WaterParticle::~WaterParticle() { OnDisable(); }

Vec2 WaterParticle::motion() {
  std::uint64_t frame = Time::frameCount();
  if (frame == lastFrame_) return motion_;
  Vec2 now = transform().position().xy();
  if (now.x != last_.x || now.y != last_.y) motion_ = (now - last_) / float(frame - lastFrame_);
  last_ = now;
  lastFrame_ = frame;
  return motion_;
}

void WaterParticle::OnEnable() {
  // A droplet switched on starts a new flight: no travel from where it was before.
  last_ = transform().position().xy();
  motion_ = {};
  lastFrame_ = Time::frameCount();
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
