// The dinosaurs: a rescued one off screen calls only when told to regardless, the passenger
// poses while the truck drives and fidgets every 7 to 9 s once it stands.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "src/driving/CarMove.h"
#include "src/firefighting/DinosaurCalls.h"
#include "tests/firefighting/FireFixture.h"

namespace ft::test {
namespace {

// Covers two behaviours of the dinosaurs with objects built by hand inside the loaded fire scene.
// The caller is tested by counting the sound lines in the trace, first with the call that depends
// on visibility and then with the one that does not. The passenger gets a small animator of its
// own, and the test writes the truck's drive state directly and reads back the animator's
// parameter and state.
TEST_F(FireTest, ADinosaurOffScreenCallsOnlyWhenToldToRegardless) {
  LoadFireTest(TruckColor::RedCar);
  eng::Object* dino = world().CreateObject("far dinosaur");
  // Far outside the camera's view around the truck, so the renderer counts as not visible.
  dino->transform().setPosition({500, 0, 0});
  auto* sprite = dino->AddComponent<eng::SpriteRenderer>();
  sprite->SetSprite("characters/stegosaurus");
  auto* call = dino->AddComponent<SaveDinasourCall>();
  call->render = eng::Ref<eng::Renderer>(sprite);
  Frames(2);
  call->PlayCallIfVisible();
  EXPECT_EQ(TraceCount("audio.play cute_dino_01"), 0);
  call->SaveHappyCall();
  EXPECT_EQ(TraceCount("audio.play cute_dino_01"), 1);
}

TEST_F(FireTest, ThePassengerPosesWhileTheTruckDrivesAndFidgetsWhenItStands) {
  LoadFireTest(TruckColor::RedCar);
  eng::Object* rider = world().CreateObject("passenger");
  auto* animator = rider->AddComponent<eng::Animator>();
  // Idel leads from Sit to Fidget, which plays for half a second and returns by itself. Each
  // fidget therefore shows up as a separate visit to that state.
  animator->controller = eng::AnimatorController::Parse(
      R"({"parameters": {"Driving": "Bool", "Idel": "Trigger"}, "entry": "Sit",
          "states": [{"name": "Sit", "length": 1, "loop": true,
                      "transitions": [{"to": "Fidget", "conditions": [{"param": "Idel"}]}]},
                     {"name": "Fidget", "length": 0.5, "loop": false, "transitions": [{"to": "Sit", "exitTime": 1}]}]})",
      "passenger");
  rider->AddComponent<Stegosaurus>();
  CarMove& car = *CarMove::_instacne;
  for (DriveState s : {DriveState::RightMove, DriveState::LeftMove, DriveState::NormalMove, DriveState::CantMove,
                       DriveState::SkyRightMove, DriveState::AutoRightMove, DriveState::DrafCar, DriveState::Idel}) {
    car.carmovestate = s;
    Frames(1, 0.0005f);  // no physics step: the truck keeps the state written
    bool posing = s != DriveState::DrafCar && s != DriveState::Idel;
    EXPECT_EQ(animator->GetBool("Driving"), posing) << int(s);
  }
  car.carmovestate = DriveState::RightMove;
  // The state still says RightMove here, so only the disabled component can end the pose.
  car.setEnabled(false);
  Frames(1);
  EXPECT_FALSE(animator->GetBool("Driving")) << "a disabled truck does not drive";
  std::vector<float> fidgets;
  bool was = false;
  // Twenty seconds hold exactly two fidgets: with gaps of 7 to 9 s the second comes after 14 to 18
  // s and a third no earlier than 21 s.
  for (int i = 1; i <= 60 * 20; ++i) {
    Frames(1);
    bool now = animator->IsInState("Fidget");
    // Only the change into the state is recorded; a fidget lasts about 30 frames and would
    // otherwise be counted in each of them.
    if (now && !was) fidgets.push_back(float(i) / 60);
    was = now;
  }
  ASSERT_EQ(fidgets.size(), 2u);
  EXPECT_GE(fidgets[0], 6.9f);
  EXPECT_LE(fidgets[0], 9.1f);
  EXPECT_GE(fidgets[1] - fidgets[0], 6.9f);
  EXPECT_LE(fidgets[1] - fidgets[0], 9.1f);
}

}  // namespace
}  // namespace ft::test
