#pragma once
// The red truck's scissor lift: the platform rises (drifting a little back), the scissor
// links spread to their points and turn; from the third floor the basket rides along.
#include <vector>

#include "src/firefighting/FireSupportArm.h"

namespace ft {

class RedCarFireSupportMove : public FireSupportArm {
  FT_COMPONENT(RedCarFireSupportMove, FireSupportArm)
  float FirstFloorHight = 0, SecondFloorHight = 0, ThirdFloorHight = 0, FourthFloorHight = 0, FiftyFloorHight = 0,
        SixFloorHight = 0;
  eng::Ref<eng::Object> leftzhijia0, leftzhijia1, leftzhijia2, leftzhijia3, leftzhijia4;
  eng::Ref<eng::Object> righzhijia0, righzhijia1, righzhijia2, righzhijia3, righzhijia4;
  std::vector<eng::Ref<eng::Object>> leftzhijia, rightzhijia;
  eng::Ref<eng::Object> jijia;
  static constexpr float kLiftSpeed = 6;  // the upper floors, per speed step

  void GoToFirstFloor() { BeginMotion(UnfoldScissor(FirstFloorHight)); }
  void GoToSecondFloor() { BeginMotion(UnfoldScissor(SecondFloorHight)); }
  void GoToThirdFloor() { BeginMotion(LiftCarrying(jijia, ThirdFloorHight, kLiftSpeed)); }
  void GoToFourthFloor() { BeginMotion(LiftCarrying(jijia, FourthFloorHight, kLiftSpeed)); }
  void GoToFifthFloor() { BeginMotion(LiftCarrying(jijia, FiftyFloorHight, kLiftSpeed)); }
  void GoToSixthFloor() { BeginMotion(LiftCarrying(jijia, SixFloorHight, kLiftSpeed)); }

  static void Describe(eng::TypeBuilder<RedCarFireSupportMove>& t);

 private:
  eng::Routine UnfoldScissor(float height);
};

}  // namespace ft
