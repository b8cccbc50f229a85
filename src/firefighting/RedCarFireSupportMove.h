#pragma once
// The red truck's scissor lift: the platform rises (drifting a little back), the scissor
// links spread to their points and turn; from the third floor the basket rides along.
#include <vector>

#include "src/firefighting/FireSupportArm.h"

namespace ft {

class RedCarFireSupportMove : public FireSupportArm {
  FT_COMPONENT(RedCarFireSupportMove, FireSupportArm)
  float FirstFloorHight = 0, SecondFloorHight = 0, ThirdFloorHight = 0, FourthFloorHight = 0,
        FiftyFloorHight = 0, SixFloorHight = 0;
  eng::Ref<eng::Object> leftzhijia0, leftzhijia1, leftzhijia2, leftzhijia3, leftzhijia4;
  eng::Ref<eng::Object> righzhijia0, righzhijia1, righzhijia2, righzhijia3, righzhijia4;
  std::vector<eng::Ref<eng::Object>> leftzhijia, rightzhijia;
  eng::Ref<eng::Object> jijia;

  void GoToFirstFloor() { BeginMotion(UnfoldScissor(FirstFloorHight)); }
  void GoToSecondFloor() { BeginMotion(UnfoldScissor(SecondFloorHight)); }
  void GoToThirdFloor() { BeginMotion(LiftPlatform(ThirdFloorHight)); }
  void GoToFourthFloor() { BeginMotion(LiftPlatform(FourthFloorHight)); }
  void GoToFifthFloor() { BeginMotion(LiftPlatform(FiftyFloorHight)); }
  void GoToSixthFloor() { BeginMotion(LiftPlatform(SixFloorHight)); }

  static void Describe(eng::TypeBuilder<RedCarFireSupportMove>& t);

 private:
  eng::Routine UnfoldScissor(float height);
  eng::Routine LiftPlatform(float height);
  bool Reached(float height) const { return transform().localPosition().y >= height; }
};

}  // namespace ft
