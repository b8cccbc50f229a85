#pragma once
// The yellow truck's telescopic stack: the platform and its segments rise at stepped
// speeds while the mast stretches under them; from the third floor the side rails ride
// along with the platform. It has no first-floor movement.
#include "src/firefighting/FireSupportArm.h"

namespace ft {

class YellowSipportMovenew : public FireSupportArm {
  FT_COMPONENT(YellowSipportMovenew, FireSupportArm)
  float SceondFloorHight = 0, ThirdFloorHight = 0, FourthFloorHight = 0, FiftyFloorHight = 0, SixFloorHight = 0;
  eng::Ref<eng::Object> rightZhijia1, rightZhijia2, rightZhijia3, rightZhijia4, rightZhijia5;
  eng::Ref<eng::Object> leftZhijia1, lefttZhijia2, leftZhijia3, leftZhijia4, leftZhijia5;
  eng::Ref<eng::Object> DragSupport, RightZhijia, LeftZhijia, Zhijiashow;

  void GoToSecondFloor() { BeginMotion(UnfoldScissor(SceondFloorHight)); }
  void GoToThirdFloor() { BeginMotion(LiftPlatform(ThirdFloorHight)); }
  void GoToFourthFloor() { BeginMotion(LiftPlatform(FourthFloorHight)); }
  void GoToFifthFloor() { BeginMotion(LiftPlatform(FiftyFloorHight)); }
  void GoToSixthFloor() { BeginMotion(LiftPlatform(SixFloorHight)); }

  static void Describe(eng::TypeBuilder<YellowSipportMovenew>& t);

 private:
  eng::Routine UnfoldScissor(float height);
  eng::Routine LiftPlatform(float height);
};

}  // namespace ft
