#pragma once
// The water cannon, on each truck's water spawner object (its parent is the gun, which
// turns; the gun's parent is the arm's platform). A finger right of the nozzle sprays
// and aims, dragging re-aims; the launch speed grows with the distance of the finger from
// the gun, up to 15. Lifting any finger ends the spray.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace ft {

class WaterSpawner;

class WaterControl : public eng::Component {
  FT_COMPONENT(WaterControl, eng::Component)
  eng::Ref<eng::Object> Allosaurus;
  eng::Ref<eng::Camera> TrsCamera;
  float gravity = 8;
  float offset = 5;
  eng::Vec2 spawnerDirection;
  eng::Vec3 mspeed;
  eng::Ref<eng::Object> aimMarker;
  bool spraying = false;
  float dragTimer = 0;
  int cheerDelay = 0;
  eng::Vec3 aimTarget;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnFingerDown(int finger, eng::Vec2 screen);
  void OnFingerUp(int finger);
  void OnDrag(int finger, eng::Vec2 screen);
  /// Turns the gun towards `aimTarget` and sets the water's launch velocity.
  void AimAt();
  /// Screen x of the nozzle (through `TrsCamera`).
  float NozzleScreenX() const;

  static void Describe(eng::TypeBuilder<WaterControl>& t);

 private:
  eng::Routine AimBurst(eng::Vec2 screen);
  eng::Vec3 WorldPoint(eng::Vec2 screen) const;
  void Cue(const char* trigger) const;

  WaterSpawner* spawner_ = nullptr;
};

}  // namespace ft
