#pragma once
// The pink truck's water tower: the boom unfolds about its two joints, then for each floor
// the mast tilts (the platform joint turning back by as much, so the platform stays level)
// and extends, the boom's joint riding on the mast's tip.
#include "src/firefighting/FireSupportArm.h"

namespace ft {

class PinkCarFireSupportMove : public FireSupportArm {
  FT_COMPONENT(PinkCarFireSupportMove, FireSupportArm)
  float SecondFloorHight = 0, SecondFloorAngle = 0, ThirdFloorHight = 0, ThirdFloorAngle = 0, FourthFloorHight = 0,
        FourthFloorAngle = 0, FiftyFloorHight = 0, FiftyFloorAngle = 0, SixFloorHight = 0, SixFloorAngle = 0;
  float moveSmooth = 10;
  eng::Ref<eng::Object> Cover, pivot, pivot2, supportDrag, pivot2Position;

  PinkCarFireSupportMove() { Smooth = 2; }

  void GoToFirstFloor() { BeginMotion(UnfoldBoom(false)); }
  /// With the stage's first-floor flag cleared the boom unfolds here first.
  void GoToSecondFloor(bool isFirstFloor) {
    if (isFirstFloor)
      BeginMotion(TiltAndExtend(SecondFloorAngle, SecondFloorHight));
    else
      BeginMotion(UnfoldBoom(true));
  }
  void GoToThirdFloor() { BeginMotion(TiltAndExtend(ThirdFloorAngle, ThirdFloorHight)); }
  void GoToFourthFloor() { BeginMotion(TiltAndExtend(FourthFloorAngle, FourthFloorHight)); }
  void GoToFifthFloor() { BeginMotion(TiltAndExtend(FiftyFloorAngle, FiftyFloorHight)); }
  void GoToSixthFloor() { BeginMotion(TiltAndExtend(SixFloorAngle, SixFloorHight)); }

  static void Describe(eng::TypeBuilder<PinkCarFireSupportMove>& t);

 private:
  eng::Routine UnfoldBoom(bool thenSecondFloor);
  eng::Routine TiltAndExtend(float angle, float length);
};

}  // namespace ft
