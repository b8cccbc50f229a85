#pragma once
// The parts every two-body truck controller shares: the skid effects, the bodies, the
// wheels, the mass-centre markers and the extra collider mechanisms switch while they
// carry the truck. The drive state is the interface the level mechanisms write.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"

namespace ft {

enum class DriveState {
  RightMove = 0,
  LeftMove = 1,
  DrafCar = 2,     // braking, or held while a mechanism carries the truck
  NormalMove = 3,  // coasting after the finger is lifted
  Idel = 4,
  CantMove = 5,
  SkyRightMove = 6,  // launched by a springboard
  AutoRightMove = 7
};

class CarParrentBody : public eng::Component {
  FT_COMPONENT(CarParrentBody, eng::Component)
  // Skid dust shown when braking out of rightward (Right...) or leftward (Left...) motion;
  // "Be" at the front wheel, "Bh" at the rear wheel.
  eng::Ref<eng::Object> RightDragBeAnimator, RightDragBhAnimator;
  eng::Ref<eng::Object> LeftDragBeAnimator, LeftDragBhAnimator;
  DriveState carmovestate = DriveState::Idel;
  eng::Ref<eng::Object> Carbody, CarBehind;
  /// Front and rear wheel objects (each with a BeWheel sensor and a body).
  eng::Ref<eng::Object> BeWheel, BhWheel;
  std::vector<eng::Ref<eng::Rigidbody2D>> Wheels;
  eng::Ref<eng::Object> CarBodyMassCenter, CarBehindMassCenter;
  eng::Ref<eng::Object> ToughCollider;

  void Start() override;

  void ActivateToughCollider();
  void DeactivateToughCollider();
  void ShowRightSkid();
  void ShowLeftSkid();
  void HideAllSkids();
  /// True while any of the four skid effects shows.
  bool AnySkidShown() const;

  static void Describe(eng::TypeBuilder<CarParrentBody>& t);

 protected:
  static void SetShown(const eng::Ref<eng::Object>& o, bool on);
  void FreezeWheels(bool freeze);
};

}  // namespace ft

#include "engine/core/FieldEnum.h"
FT_ENUM(ft::DriveState, {"RightMove", 0}, {"LeftMove", 1}, {"DrafCar", 2}, {"NormalMove", 3}, {"Idel", 4},
        {"CantMove", 5}, {"SkyRightMove", 6}, {"AutoRightMove", 7})
