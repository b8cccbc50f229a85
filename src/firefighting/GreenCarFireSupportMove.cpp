/*
 * Moves the green truck's nozzle straight up to a world height, one Pace per physics step, and
 * then gives the shared arrival cue. Each floor operation in the header runs this same routine
 * with its own height.
 */
#include "src/firefighting/GreenCarFireSupportMove.h"

#include "engine/core/Describe.h"

namespace ft {

FT_REGISTER_COMPONENT(GreenCarFireSupportMove)

void GreenCarFireSupportMove::Describe(eng::TypeBuilder<GreenCarFireSupportMove>& t) {
  t.field("SencondFloorHeight", &GreenCarFireSupportMove::SencondFloorHeight);
  t.field("ThirdFloorHeight", &GreenCarFireSupportMove::ThirdFloorHeight);
  t.field("FourthFloorHeight", &GreenCarFireSupportMove::FourthFloorHeight);
  t.field("FiftyFloorHeight", &GreenCarFireSupportMove::FiftyFloorHeight);
  t.field("SixFloorHeight", &GreenCarFireSupportMove::SixFloorHeight);
  t.field("otherSupport", &GreenCarFireSupportMove::otherSupport);
  t.field("fireAll", &GreenCarFireSupportMove::fireAll);
  t.method("GoToFirstFloor", &GreenCarFireSupportMove::GoToFirstFloor);
  t.method("GoToSecondFloor", &GreenCarFireSupportMove::GoToSecondFloor);
  t.method("GoToThirdFloor", &GreenCarFireSupportMove::GoToThirdFloor);
  t.method("GoToFourthFloor", &GreenCarFireSupportMove::GoToFourthFloor);
  t.method("GoToFifthFloor", &GreenCarFireSupportMove::GoToFifthFloor);
  t.method("GoToSixthFloor", &GreenCarFireSupportMove::GoToSixthFloor);
}

eng::Routine GreenCarFireSupportMove::RaiseNozzle(float height) {
  if (!fireAll) co_return;
  do {
    co_await eng::WaitFixedStep{};
    eng::Vec3 p = fireAll->transform().position();
    // Keeps the nozzle's x and pulls z to 0, so only the height is meant to change. With Smooth 10
    // and a physics step of 0.02 it rises 0.2 at a time, 3 units in 15 steps.
    eng::Vec3 target{p.x, height, 0};
    eng::Vec3 to = target - p;
    float dist = to.Length(), step = Pace();
    // Close to the target it is set exactly there; this also avoids dividing by a zero distance.
    fireAll->transform().setPosition(dist <= step || dist == 0 ? target : p + to * (step / dist));
  } while (fireAll && fireAll->transform().position().y < height - 0.02f);
  // Takes the arrival without the spawner, so SpwanWaterGreen isn't switched on from here.
  co_await Arrive(false);
}

}  // namespace ft
