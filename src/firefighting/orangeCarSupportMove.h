#pragma once
// The orange truck's scissor lift: the links unfold up to `zhijiaShow`; above it the
// rescue platform `jijia` appears and rides along with the lift.
#include "src/firefighting/FireSupportArm.h"

namespace ft {

class orangeCarSupportMove : public FireSupportArm {
  FT_COMPONENT(orangeCarSupportMove, FireSupportArm)
  float FirstFloorHight = 0, SecondFloorHight = 0, ThirdFloorHight = 0, FourthFloorHight = 0, FiftyFloorHight = 0,
        SixFloorHight = 0;
  float zhijiaShow = 6.2f;
  eng::Ref<eng::Object> zhijia1, zhijia2, zhijia3, zhijia4, zhijia5, zhijia6;
  eng::Ref<eng::Object> jijia;
  static constexpr float kLiftSpeed = 6;  // the upper floors, per speed step

  void GoToFirstFloor() { BeginMotion(UnfoldScissor(FirstFloorHight)); }
  void GoToSecondFloor() { BeginMotion(UnfoldScissor(SecondFloorHight)); }
  void GoToThirdFloor() { BeginMotion(LiftCarrying(jijia, ThirdFloorHight, kLiftSpeed)); }
  void GoToFourthFloor() { BeginMotion(LiftCarrying(jijia, FourthFloorHight, kLiftSpeed)); }
  void GoToFifthFloor() { BeginMotion(LiftCarrying(jijia, FiftyFloorHight, kLiftSpeed)); }
  void GoToSixthFloor() { BeginMotion(LiftCarrying(jijia, SixFloorHight, kLiftSpeed)); }

  static void Describe(eng::TypeBuilder<orangeCarSupportMove>& t);

 private:
  eng::Routine UnfoldScissor(float height);
};

}  // namespace ft
