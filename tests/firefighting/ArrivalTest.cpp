// The arrival at the fire: the cab stops the truck for good, the camera tours the building
// and the water comes on with the first floor.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/driving/CarMove.h"
#include "src/driving/FollowTarget.h"
#include "src/firefighting/ViewToSpwanWater.h"
#include "tests/firefighting/FireFixture.h"

namespace ft::test {
namespace {

// Checks what happens between the truck's entry into the arrival zone and the start of the water.
// The tests hand a truck part's collider straight to the zone's trigger handler, so no driving is
// needed, and then step the scene while the zone runs its camera tour. The tap guide becoming
// active marks the tour's end, and TourSeconds measures the time up to it in physics steps.
class ArrivalTest : public FireTest {
 protected:
  ViewToSpwanWater& zone() { return *ViewToSpwanWater::_instance; }
  void Enter(const std::string& part) { zone().OnTriggerEnter2D(*Named(part).GetComponent<eng::Collider2D>()); }
  /// Seconds from the cab's entry until the water mode starts (the tap guide shows).
  float TourSeconds() {
    Enter("CarBody");
    float t = 0;
    // The 30 s limit keeps a tour that never ends from hanging the test; the callers' checks then
    // fail instead.
    while (!Named("Tap Guide").activeSelf() && t < 30) {
      Steps(1);
      t += 0.02f;
    }
    return t;
  }
};

TEST_F(ArrivalTest, OnlyTheCabStopsTheTruck) {
  LoadFireTest(TruckColor::RedCar);
  // The rear body goes first and must change nothing, so the effects checked further down can only
  // come from the cab.
  Enter("CarBehind");
  Frames(2);
  EXPECT_TRUE(CarMove::_instacne->enabled());
  EXPECT_TRUE(Named("Camera Rig").GetComponent<FollowTarget>()->enabled());
  EXPECT_EQ(TraceCount("audio.play car_brake"), 0);
  // The wheels need some speed beforehand, or the later check for zero velocity would pass even if
  // nothing stopped them.
  for (auto& wheel : CarMove::_instacne->Wheels) wheel->setVelocity({4, 0});
  Enter("CarBody");
  CarMove& car = *CarMove::_instacne;
  EXPECT_FALSE(car.enabled());
  EXPECT_EQ(car.carmovestate, DriveState::DrafCar);
  EXPECT_FALSE(Named("Camera Rig").GetComponent<FollowTarget>()->enabled());
  EXPECT_FLOAT_EQ(Named("CarBody").GetComponent<eng::Rigidbody2D>()->drag(), 10);
  for (auto& wheel : car.Wheels) {
    EXPECT_TRUE(wheel->freezeRotation());
    EXPECT_FLOAT_EQ(wheel->velocity().x, 0);
  }
  EXPECT_EQ(TraceCount("audio.play car_brake"), 1);
  EXPECT_TRUE(stage().House3Fires[0]->activeSelf()) << "the upper fires burn during the tour";
}

TEST_F(ArrivalTest, TheTourTakesItsWaitsWithOrWithoutTheCharactersAndOneStepGlides) {
  float withCharacters = 0;
  for (bool characters : {true, false}) {
    SCOPED_TRACE(characters);
    LoadFireTest(TruckColor::YellowCar);
    // The zone belongs to the scene just loaded, so it is fetched again on each pass.
    ViewToSpwanWater& z = zone();
    // A glide to the point the rig stands at ends after one physics step.
    for (eng::Vec3* p : {&z.TargetPos, &z.NewHightCamera, &z.DownPos, &z.CameraNewPos})
      *p = Named("Camera Rig").transform().position();
    if (!characters) {
      z.dinasorAniamtor = {};
      z.ads = {};
    }
    float t = TourSeconds();
    // The waits add up to 5.3 s and the three glides take one 0.02 s step each, 5.36 s in all. The
    // tolerance of 0.05 s covers about two steps, so an extra wait of even 0.3 s would show.
    EXPECT_NEAR(t, 0.5f + 0.5f + 1 + 0.3f + 1 + 1.5f + 0.5f + 3 * 0.02f, 0.05f);
    if (characters)
      withCharacters = t;
    else
      EXPECT_FLOAT_EQ(t, withCharacters);
    // The same fire burns during the tour, as the test above checks, so it has to be put back to
    // inactive by the end.
    EXPECT_FALSE(stage().House3Fires[0]->activeSelf()) << "the upper fires wait for their floors again";
    EXPECT_TRUE(Named("SpwanWater").activeSelf());
  }
}

TEST_F(ArrivalTest, RedAndOrangeShowTheirSupportAndWaterWhenTheTourEndsBeforeTheArmMoves) {
  for (auto [color, support] : {std::pair{TruckColor::RedCar, "zhijia"}, std::pair{TruckColor::OrangeCar, "Zhijia"}}) {
    SCOPED_TRACE(support);
    LoadFireTest(color);
    eng::Object& lift = *stage().fireSupport;
    float before = lift.transform().localPosition().y;
    // Inactive before the tour, so finding it active afterwards shows that the tour did it.
    EXPECT_FALSE(Named(std::string("CarBehind/") + support).activeSelf());
    TourSeconds();
    EXPECT_TRUE(Named(std::string("CarBehind/") + support).activeSelf());
    EXPECT_TRUE(Named("SpwanWater").activeSelf());
    // A rise under 0.1 means the arm has hardly begun to move, so the support and water cannot
    // have waited for it to arrive.
    EXPECT_LT(lift.transform().localPosition().y - before, 0.1f);
    EXPECT_FALSE(stage().allosaurusAnimator->IsInState("Water")) << "their arm gives the driver the water cue";
  }
}

}  // namespace
}  // namespace ft::test
