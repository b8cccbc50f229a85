#pragma once
// The green truck's rising nozzle: the nozzle assembly climbs straight up to each floor's
// height (a world height); at the first floor the second support swings out instead.
#include "src/firefighting/FireSupportArm.h"

namespace ft {

class GreenCarFireSupportMove : public FireSupportArm {
  FT_COMPONENT(GreenCarFireSupportMove, FireSupportArm)
  float SencondFloorHeight = 0, ThirdFloorHeight = 0, FourthFloorHeight = 0, FiftyFloorHeight = 0, SixFloorHeight = 0;
  eng::Ref<eng::Object> otherSupport, fireAll;

  void GoToFirstFloor() {
    if (otherSupport) otherSupport->SetActive(true);
  }
  void GoToSecondFloor() { BeginMotion(RaiseNozzle(SencondFloorHeight)); }
  void GoToThirdFloor() { BeginMotion(RaiseNozzle(ThirdFloorHeight)); }
  void GoToFourthFloor() { BeginMotion(RaiseNozzle(FourthFloorHeight)); }
  void GoToFifthFloor() { BeginMotion(RaiseNozzle(FiftyFloorHeight)); }
  void GoToSixthFloor() { BeginMotion(RaiseNozzle(SixFloorHeight)); }

  static void Describe(eng::TypeBuilder<GreenCarFireSupportMove>& t);

 private:
  eng::Routine RaiseNozzle(float height);
};

}  // namespace ft
