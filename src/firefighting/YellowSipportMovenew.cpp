/*
 * Raises the yellow truck's platform in two manners. For the second floor UnfoldScissor spreads
 * five pairs of segments below the platform; for the floors above, LiftPlatform moves the platform
 * with the side rails attached to it. Both work in fixed steps scaled by Pace, stretch the mast as
 * they go, and finish through Arrive once Reached accepts the height.
 */
#include "src/firefighting/YellowSipportMovenew.h"

#include "engine/core/Describe.h"

namespace ft {

FT_REGISTER_COMPONENT(YellowSipportMovenew)

void YellowSipportMovenew::Describe(eng::TypeBuilder<YellowSipportMovenew>& t) {
  // The keys are plain strings, separate from the C++ names: renaming a member does not rename its
  // key.
  t.field("SceondFloorHight", &YellowSipportMovenew::SceondFloorHight);
  t.field("ThirdFloorHight", &YellowSipportMovenew::ThirdFloorHight);
  t.field("FourthFloorHight", &YellowSipportMovenew::FourthFloorHight);
  t.field("FiftyFloorHight", &YellowSipportMovenew::FiftyFloorHight);
  t.field("SixFloorHight", &YellowSipportMovenew::SixFloorHight);
  t.field("rightZhijia1", &YellowSipportMovenew::rightZhijia1);
  t.field("rightZhijia2", &YellowSipportMovenew::rightZhijia2);
  t.field("rightZhijia3", &YellowSipportMovenew::rightZhijia3);
  t.field("rightZhijia4", &YellowSipportMovenew::rightZhijia4);
  t.field("rightZhijia5", &YellowSipportMovenew::rightZhijia5);
  t.field("leftZhijia1", &YellowSipportMovenew::leftZhijia1);
  t.field("lefttZhijia2", &YellowSipportMovenew::lefttZhijia2);
  t.field("leftZhijia3", &YellowSipportMovenew::leftZhijia3);
  t.field("leftZhijia4", &YellowSipportMovenew::leftZhijia4);
  t.field("leftZhijia5", &YellowSipportMovenew::leftZhijia5);
  t.field("DragSupport", &YellowSipportMovenew::DragSupport);
  t.field("RightZhijia", &YellowSipportMovenew::RightZhijia);
  t.field("LeftZhijia", &YellowSipportMovenew::LeftZhijia);
  t.field("Zhijiashow", &YellowSipportMovenew::Zhijiashow);
  t.method("GoToSecondFloor", &YellowSipportMovenew::GoToSecondFloor);
  t.method("GoToThirdFloor", &YellowSipportMovenew::GoToThirdFloor);
  t.method("GoToFourthFloor", &YellowSipportMovenew::GoToFourthFloor);
  t.method("GoToFifthFloor", &YellowSipportMovenew::GoToFifthFloor);
  t.method("GoToSixthFloor", &YellowSipportMovenew::GoToSixthFloor);
}

eng::Routine YellowSipportMovenew::UnfoldScissor(float height) {
  // The height is tested after the move, so even a call at the target height makes one step.
  do {
    co_await eng::WaitFixedStep{};
    float k = Pace();
    // Each segment lower in the stack rises one step slower than the one above it.
    MoveSelf(gameObject(), {0, 5 * k, 0});
    // The first pair keeps level with the platform and each later pair falls behind by k per step.
    // At k = 0.02 the platform is moved by 0.1 and the fifth pair by 0.02, which opens the stack
    // evenly.
    for (auto* s : {rightZhijia1.get(), leftZhijia1.get()}) MoveSelf(s, {0, 5 * k, 0});
    for (auto* s : {rightZhijia2.get(), lefttZhijia2.get()}) MoveSelf(s, {0, 4 * k, 0});
    for (auto* s : {rightZhijia3.get(), leftZhijia3.get()}) MoveSelf(s, {0, 3 * k, 0});
    for (auto* s : {rightZhijia4.get(), leftZhijia4.get()}) MoveSelf(s, {0, 2 * k, 0});
    for (auto* s : {rightZhijia5.get(), leftZhijia5.get()}) MoveSelf(s, {0, 1 * k, 0});
    // The mast grows by 15.2 for every 5 of rise, about 3.04 per unit. LiftPlatform uses the same
    // two numbers; changing one place alone would make the mast stretch differently between
    // floors.
    GrowScaleY(DragSupport.get(), 15.2f * k);
  } while (!Reached(height));
  co_await Arrive(true);
}

eng::Routine YellowSipportMovenew::LiftPlatform(float height) {
  if (Zhijiashow) Zhijiashow->SetActive(true);
  // As children of the platform the rails follow its motion and need no move of their own below.
  // On the higher floors this runs again with the rails already attached.
  if (RightZhijia) RightZhijia->SetParent(gameObject(), true);
  if (LeftZhijia) LeftZhijia->SetParent(gameObject(), true);
  do {
    co_await eng::WaitFixedStep{};
    float k = Pace();
    MoveSelf(gameObject(), {0, 5 * k, 0});
    GrowScaleY(DragSupport.get(), 15.2f * k);
  } while (!Reached(height));
  co_await Arrive(true);
}

}  // namespace ft
