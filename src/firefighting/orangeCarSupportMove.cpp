/*
 * Opens the orange truck's scissor for the first and second floors; the higher floors use
 * LiftCarrying instead. Each fixed step raises the lift, then either unfolds the links or, above
 * zhijiaShow, attaches jijia.
 */
#include "src/firefighting/orangeCarSupportMove.h"

#include "engine/core/Describe.h"

namespace ft {

FT_REGISTER_COMPONENT(orangeCarSupportMove)

void orangeCarSupportMove::Describe(eng::TypeBuilder<orangeCarSupportMove>& t) {
  t.field("FirstFloorHight", &orangeCarSupportMove::FirstFloorHight);
  t.field("SecondFloorHight", &orangeCarSupportMove::SecondFloorHight);
  t.field("ThirdFloorHight", &orangeCarSupportMove::ThirdFloorHight);
  t.field("FourthFloorHight", &orangeCarSupportMove::FourthFloorHight);
  t.field("FiftyFloorHight", &orangeCarSupportMove::FiftyFloorHight);
  t.field("SixFloorHight", &orangeCarSupportMove::SixFloorHight);
  t.field("zhijiaShow", &orangeCarSupportMove::zhijiaShow);
  t.field("zhijia1", &orangeCarSupportMove::zhijia1);
  t.field("zhijia2", &orangeCarSupportMove::zhijia2);
  t.field("zhijia3", &orangeCarSupportMove::zhijia3);
  t.field("zhijia4", &orangeCarSupportMove::zhijia4);
  t.field("zhijia5", &orangeCarSupportMove::zhijia5);
  t.field("zhijia6", &orangeCarSupportMove::zhijia6);
  t.field("jijia", &orangeCarSupportMove::jijia);
  t.method("GoToFirstFloor", &orangeCarSupportMove::GoToFirstFloor);
  t.method("GoToSecondFloor", &orangeCarSupportMove::GoToSecondFloor);
  t.method("GoToThirdFloor", &orangeCarSupportMove::GoToThirdFloor);
  t.method("GoToFourthFloor", &orangeCarSupportMove::GoToFourthFloor);
  t.method("GoToFifthFloor", &orangeCarSupportMove::GoToFifthFloor);
  t.method("GoToSixthFloor", &orangeCarSupportMove::GoToSixthFloor);
}

eng::Routine orangeCarSupportMove::UnfoldScissor(float height) {
  do {
    co_await eng::WaitFixedStep{};
    float k = Pace();
    MoveSelf(gameObject(), {0, 6 * k, 0});
    // Tests the height after this step's rise. Above the limit the links get no further motion of
    // their own.
    if (transform().localPosition().y <= zhijiaShow) {
      // The end points are evenly spaced: links 1, 3 and 5 end 1.8 apart in height, as do 2 and 4.
      // The speeds fall from 5 to 1 because the lower links have less far to go.
      MoveLocalTowards(zhijia1.get(), {-1.24f, 14.05f}, 5 * k);
      MoveLocalTowards(zhijia2.get(), {-3.81f, 12.85f}, 4 * k);
      MoveLocalTowards(zhijia3.get(), {-1.17f, 12.25f}, 3 * k);
      MoveLocalTowards(zhijia4.get(), {-3.73f, 11.05f}, 2 * k);
      MoveLocalTowards(zhijia5.get(), {-1.12f, 10.45f}, 1 * k);
      // Odd and even links turn opposite ways, which keeps the crossings symmetrical. No target
      // angle limits the turn, only the height: a rise from 0 to 6.2 at 6 * k per step adds up to
      // k = 1.033, about 22.1 each way.
      for (auto* l : {zhijia1.get(), zhijia3.get(), zhijia5.get()}) TurnBy(l, -21.43f * k);
      for (auto* l : {zhijia2.get(), zhijia4.get(), zhijia6.get()}) TurnBy(l, 21.43f * k);
    } else if (jijia) {
      jijia->SetActive(true);
      jijia->SetParent(gameObject(), true);
    }
  } while (!Reached(height));
  co_await Arrive(true);
}

}  // namespace ft
