/*
 * Plays the two motions of the pink truck's arm as coroutines that advance one fixed step at a
 * time. UnfoldBoom turns both joints to fixed angles, and TiltAndExtend brings the mast to one
 * floor's angle and then to its length. The GoTo operations hand one of them to BeginMotion; for
 * the second floor UnfoldBoom may itself begin the other. Turning is paced by Pace(), while the
 * extension runs on moveSmooth.
 */
#include "src/firefighting/PinkCarFireSupportMove.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"

namespace ft {

FT_REGISTER_COMPONENT(PinkCarFireSupportMove)

void PinkCarFireSupportMove::Describe(eng::TypeBuilder<PinkCarFireSupportMove>& t) {
  t.field("SecondFloorHight", &PinkCarFireSupportMove::SecondFloorHight);
  t.field("SecondFloorAngle", &PinkCarFireSupportMove::SecondFloorAngle);
  t.field("ThirdFloorHight", &PinkCarFireSupportMove::ThirdFloorHight);
  t.field("ThirdFloorAngle", &PinkCarFireSupportMove::ThirdFloorAngle);
  // The FiftyFloor pair belongs to the fifth floor: GoToFifthFloor reads it.
  t.field("FourthFloorHight", &PinkCarFireSupportMove::FourthFloorHight);
  t.field("FourthFloorAngle", &PinkCarFireSupportMove::FourthFloorAngle);
  t.field("FiftyFloorHight", &PinkCarFireSupportMove::FiftyFloorHight);
  t.field("FiftyFloorAngle", &PinkCarFireSupportMove::FiftyFloorAngle);
  t.field("SixFloorHight", &PinkCarFireSupportMove::SixFloorHight);
  t.field("SixFloorAngle", &PinkCarFireSupportMove::SixFloorAngle);
  t.field("moveSmooth", &PinkCarFireSupportMove::moveSmooth);
  t.field("Cover", &PinkCarFireSupportMove::Cover);
  t.field("pivot", &PinkCarFireSupportMove::pivot);
  t.field("pivot2", &PinkCarFireSupportMove::pivot2);
  t.field("supportDrag", &PinkCarFireSupportMove::supportDrag);
  t.field("pivot2Position", &PinkCarFireSupportMove::pivot2Position);
  t.method("GoToFirstFloor", &PinkCarFireSupportMove::GoToFirstFloor);
  t.method("GoToSecondFloor", &PinkCarFireSupportMove::GoToSecondFloor);
  t.method("GoToThirdFloor", &PinkCarFireSupportMove::GoToThirdFloor);
  t.method("GoToFourthFloor", &PinkCarFireSupportMove::GoToFourthFloor);
  t.method("GoToFifthFloor", &PinkCarFireSupportMove::GoToFifthFloor);
  t.method("GoToSixthFloor", &PinkCarFireSupportMove::GoToSixthFloor);
}

eng::Routine PinkCarFireSupportMove::UnfoldBoom(bool thenSecondFloor) {
  const float pivotTarget = 115, pivot2Target = 295;
  // The wait comes first, so at least one step runs even when the joints already stand at their
  // targets. The closing test on pivot and pivot2 ends the loop when either joint is missing.
  do {
    co_await eng::WaitFixedStep{};
    float k = Pace();
    TurnTowards(pivot.get(), pivotTarget, k);
    TurnTowards(pivot2.get(), pivot2Target, k);
  } while (!(AngleNear(pivot.get(), pivotTarget) && AngleNear(pivot2.get(), pivot2Target)) && pivot && pivot2);
  Arrived();
  // The second floor's tilt follows at once; the water still comes on 2.5 s after the unfold.
  if (thenSecondFloor) BeginMotion(TiltAndExtend(SecondFloorAngle, SecondFloorHight));
  co_await SwitchWaterOnLater();
}

eng::Routine PinkCarFireSupportMove::TiltAndExtend(float angle, float length) {
  // Without one of these three the motion ends here, before Arrive. pivot2 and pivot2Position are
  // optional and are tested where they are used.
  if (!Cover || !pivot || !supportDrag) co_return;
  float tilt = Cover->transform().localEulerAngles().z;
  // Brings the tilt into 0 to 360 and then to a signed angle, so a mast leaning slightly the other
  // way counts as a small negative tilt: 350 becomes -10.
  tilt = std::fmod(tilt, 360.f);
  if (tilt < 0) tilt += 360;
  float signedTilt = tilt > 180 ? tilt - 360 : tilt;
  // Keeps the sum of the two angles constant, which holds the platform level. With Cover at 350,
  // pivot at 115 and a wanted angle of 20, the target is 115 - 10 - 20 = 85; the sum is 105 before
  // (465 less a full turn) and after.
  float pivotTarget = pivot->transform().localEulerAngles().z + signedTilt - angle;
  do {
    co_await eng::WaitFixedStep{};
    float k = Pace();
    TurnTowards(Cover.get(), angle, k);
    TurnTowards(pivot.get(), pivotTarget, k);
  } while (!(AngleNear(Cover.get(), angle) && AngleNear(pivot.get(), pivotTarget)));
  for (;;) {
    eng::Vec3 s = supportDrag->transform().localScale();
    // moveSmooth is scale units per second: at 10, a 0.02 s step adds at most 0.2, and MoveTowards
    // stops at the length without passing it.
    float y = eng::mathf::MoveTowards(s.y, length, moveSmooth * eng::Time::fixedDeltaTime());
    supportDrag->transform().setLocalScale({s.x, y, s.z});
    // Placed after the scale is set, so the joint takes the tip's position for this step's length,
    // and before the break, so the last step moves it too.
    if (pivot2 && pivot2Position) pivot2->transform().setPosition(pivot2Position->transform().position());
    if (std::abs(y - length) <= 0.01f) break;
    co_await eng::WaitFixedStep{};
  }
  co_await Arrive(false);
}

}  // namespace ft
