#pragma once
// A decorative stream of water droplets that fly on a ballistic path without physics
// (fountains, demos). It keeps a pool of droplet objects (layer 8, each a WaterParticle)
// and launches `rate` per second from its position with `initialVelocity` (world units per
// second) plus a little random `jitter`; each lives `lifetime` seconds.
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class DropletStream : public Component {
  FT_COMPONENT(DropletStream, Component)
  Vec2 initialVelocity{6, 4};
  Vec2 jitter{0.3f, 0.3f};
  float rate = 60;
  float lifetime = 1.2f;
  float gravityScale = 1;
  float radius = 0.12f;
  Color color{0.25f, 0.66f, 0.96f, 1};
  int poolSize = 120;
  /// More droplets than this are never made (each is an object with a body).
  static constexpr int kMaxPool = 4096;
  bool playOnStart = true;

  void Play() { emitting_ = true; }
  void Stop() { emitting_ = false; }
  bool isEmitting() const { return emitting_; }
  int liveCount() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<DropletStream>& t);

 private:
  struct Drop {
    Ref<Object> obj;
    Vec2 velocity;
    float age = 0;
    bool live = false;
  };
  std::vector<Drop> pool_;
  float debt_ = 0;
  bool emitting_ = false;
};

}  // namespace eng
