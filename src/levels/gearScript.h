#pragma once
// A water wheel on the third and fourth floors: while droplets keep hitting it, the gear
// speeds up (turning clockwise) and lifts the door beside it; without water both run
// down. `CancelHit` ends a hit 0.2 s after the last droplet.
#include "engine/core/Component.h"
#include "src/levels/StageFloor.h"

namespace eng {
class Rigidbody2D;
}

namespace ft {

class gearScript : public eng::Component {
  FT_COMPONENT(gearScript, eng::Component)
  eng::Ref<eng::Rigidbody2D> rig_gear;
  eng::Ref<eng::Rigidbody2D> rig_door;

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  void CancelHit() { hit = false; }
  static void Describe(eng::TypeBuilder<gearScript>& t);
  bool isHit() const { return hit; }
  float currentGearSpeed() const { return gearSpeed; }
  float currentDoorSpeed() const { return doorSpeed; }

 private:
  static constexpr float kDoorTop = -1.5f;

  StageLink stage;
  float gearSpeed = 0;
  float doorSpeed = 0;
  bool hit = false;
};

}  // namespace ft
