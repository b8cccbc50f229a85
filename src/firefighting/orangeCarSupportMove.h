#pragma once
// The orange truck's scissor lift: the links unfold up to `zhijiaShow`; above it the
// rescue platform `jijia` appears and rides along with the lift.
#include "src/firefighting/FireSupportArm.h"

namespace ft {

class orangeCarSupportMove : public FireSupportArm {
  FT_COMPONENT(orangeCarSupportMove, FireSupportArm)
  float FirstFloorHight = 0, SecondFloorHight = 0, ThirdFloorHight = 0, FourthFloorHight = 0,
        FiftyFloorHight = 0, SixFloorHight = 0;
  float zhijiaShow = 6.2f;
  eng::Ref<eng::Object> zhijia1, zhijia2, zhijia3, zhijia4, zhijia5, zhijia6;
  eng::Ref<eng::Object> jijia;

  void GoToFirstFloor() { BeginMotion(UnfoldScissor(FirstFloorHight)); }
  void GoToSecondFloor() { BeginMotion(UnfoldScissor(SecondFloorHight)); }
  void GoToThirdFloor() { BeginMotion(LiftPlatform(ThirdFloorHight)); }
  void GoToFourthFloor() { BeginMotion(LiftPlatform(FourthFloorHight)); }
  void GoToFifthFloor() { BeginMotion(LiftPlatform(FiftyFloorHight)); }
  void GoToSixthFloor() { BeginMotion(LiftPlatform(SixFloorHight)); }

  static void Describe(eng::TypeBuilder<orangeCarSupportMove>& t);

 private:
  eng::Routine UnfoldScissor(float height);
  eng::Routine LiftPlatform(float height);
  bool Reached(float height) const { return transform().localPosition().y >= height; }
};

}  // namespace ft
