#pragma once
// Marks an object as a droplet of water: the MetaballRenderer of the scene draws every live
// one together as a continuous stream. `radius` is the droplet's size in world units.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class WaterParticle : public Component {
  FT_COMPONENT(WaterParticle, Component)
  float radius = 0.12f;
  Color color{0.25f, 0.66f, 0.96f, 1};

  /// Droplets that are active and enabled now.
  static const std::vector<WaterParticle*>& All();

  ~WaterParticle() override;

  /// World units the droplet travelled per frame, over the frames since it was last asked
  /// (zero right after it was switched on). Frames where it stood still (no game time, no
  /// physics step) keep the last travel, so a stream does not flicker between shapes.
  Vec2 motion();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<WaterParticle>& t);

 private:
  int slot_ = -1;
  Vec2 last_;
  Vec2 motion_;
  std::uint64_t lastFrame_ = 0;
};

}  // namespace eng
