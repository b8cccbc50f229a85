#pragma once
// The zone in front of the burning building. When the truck's cab drives in, the truck
// stops for good, the camera tours the building (white flash, frightened dinosaur), the
// truck's water is switched on, the tap guide shows and the stage starts its floors.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/tween/UITweens.h"

namespace ft {

class CarMove;
class dragonAnimationSpine;

class ViewToSpwanWater : public eng::Component {
  FT_COMPONENT(ViewToSpwanWater, eng::Component)
  eng::Ref<eng::TweenAlpha> WitheSprite;
  eng::Ref<eng::Object> _FingerClick;
  eng::Ref<eng::Animator> dinasorAniamtor;
  eng::Ref<dragonAnimationSpine> ads;
  eng::Ref<eng::Object> Cameraparrent;
  float Speed = 10;
  eng::Vec3 TargetPos, DownPos, CameraNewPos, NewHightCamera;

  eng::Ref<eng::Object> stageObject, driverObject, truckBody;
  eng::Ref<CarMove> truckMove;

  /// The live arrival zone (read by the victory sequence).
  static eng::Ref<ViewToSpwanWater> _instance;

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void ShowHighCameraAndCheer();
  void EnableTruckWater();

  static void Describe(eng::TypeBuilder<ViewToSpwanWater>& t);

 private:
  eng::Routine ArriveAtFire(eng::Ref<eng::Object> collider);
  eng::Routine Glide(eng::Vec3 point, float speed);
  eng::Routine LimitBodyHinge(eng::Ref<eng::Object> collider);
  eng::Routine CheerFromHigh();
  eng::Routine WaitForFirstTouch();
  void StopTruck();
  eng::Animator* DriverAnimator() const;
  eng::Object* SpawnerUnder(const char* path) const;
};

}  // namespace ft
