#pragma once
// The particle water of the cannons and fountains: a fixed pool of droplets, each a small
// physics body on the water layer (8) whose collider triggers the fires, drawn together by
// the scene's MetaballRenderer as one stream. While running it launches one droplet every
// `delay` seconds from its own position with `initialVelocity`; without `loop` it stops
// once every droplet of the pool has flown. Stopping lets droplets in flight live out
// their `lifetime`.
#include <vector>

#include "engine/core/Component.h"

namespace ft {

class WaterSpawner : public eng::Component {
  FT_COMPONENT(WaterSpawner, eng::Component)
  int poolSize = 60;
  float delay = 0.025f;
  bool loop = true;
  float lifetime = 1.6f;
  float radius = 0.09f;
  float gravityScale = 1;
  /// A droplet is light: a stream hitting a truck must not push it over.
  float mass = 0.02f;
  eng::Color color{0.3f, 0.7f, 1, 1};
  eng::Vec2 initialVelocity{6, 3};

  void StartSpawn();
  void StopSpawn();
  bool running() const { return running_; }
  bool stopped() const { return stopped_; }
  /// Droplets in flight now.
  int liveCount() const;
  /// Every droplet of the pool, in flight or not (created at start).
  std::vector<eng::Object*> droplets() const;

  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(eng::TypeBuilder<WaterSpawner>& t);

 private:
  void CreatePool();
  void Launch();

  struct Drop {
    eng::Ref<eng::Object> obj;
    float age = 0;
    bool live = false;
  };
  std::vector<Drop> pool_;
  std::size_t next_ = 0;
  int launchedThisRun_ = 0;
  float timer_ = 0;
  bool running_ = false;
  bool stopped_ = true;
};

}  // namespace ft
