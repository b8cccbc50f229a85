/*
 * Unfolds the red truck's scissor lift in one coroutine, which serves both the first and the
 * second floor with different heights. A single pace value per fixed step drives the platform's
 * rise, the links' travel to their points and their turning, so the parts stay in time with each
 * other. The platform's height alone decides when it ends; the floors above use LiftCarrying
 * instead.
 */
#include "src/firefighting/RedCarFireSupportMove.h"

#include "engine/core/Describe.h"

namespace ft {

FT_REGISTER_COMPONENT(RedCarFireSupportMove)

void RedCarFireSupportMove::Describe(eng::TypeBuilder<RedCarFireSupportMove>& t) {
  t.field("FirstFloorHight", &RedCarFireSupportMove::FirstFloorHight);
  t.field("SecondFloorHight", &RedCarFireSupportMove::SecondFloorHight);
  t.field("ThirdFloorHight", &RedCarFireSupportMove::ThirdFloorHight);
  t.field("FourthFloorHight", &RedCarFireSupportMove::FourthFloorHight);
  t.field("FiftyFloorHight", &RedCarFireSupportMove::FiftyFloorHight);
  t.field("SixFloorHight", &RedCarFireSupportMove::SixFloorHight);
  t.field("leftzhijia0", &RedCarFireSupportMove::leftzhijia0);
  t.field("leftzhijia1", &RedCarFireSupportMove::leftzhijia1);
  t.field("leftzhijia2", &RedCarFireSupportMove::leftzhijia2);
  t.field("leftzhijia3", &RedCarFireSupportMove::leftzhijia3);
  t.field("leftzhijia4", &RedCarFireSupportMove::leftzhijia4);
  t.field("righzhijia0", &RedCarFireSupportMove::righzhijia0);
  t.field("righzhijia1", &RedCarFireSupportMove::righzhijia1);
  t.field("righzhijia2", &RedCarFireSupportMove::righzhijia2);
  t.field("righzhijia3", &RedCarFireSupportMove::righzhijia3);
  t.field("righzhijia4", &RedCarFireSupportMove::righzhijia4);
  t.field("leftzhijia", &RedCarFireSupportMove::leftzhijia);
  t.field("rightzhijia", &RedCarFireSupportMove::rightzhijia);
  t.field("jijia", &RedCarFireSupportMove::jijia);
  t.method("GoToFirstFloor", &RedCarFireSupportMove::GoToFirstFloor);
  t.method("GoToSecondFloor", &RedCarFireSupportMove::GoToSecondFloor);
  t.method("GoToThirdFloor", &RedCarFireSupportMove::GoToThirdFloor);
  t.method("GoToFourthFloor", &RedCarFireSupportMove::GoToFourthFloor);
  t.method("GoToFifthFloor", &RedCarFireSupportMove::GoToFifthFloor);
  t.method("GoToSixthFloor", &RedCarFireSupportMove::GoToSixthFloor);
}

// Runs at least one step, since the height is tested after the move. The points are absolute but
// the turns are relative, so a run for the second floor goes on turning from where the first left
// the links.
eng::Routine RedCarFireSupportMove::UnfoldScissor(float height) {
  struct LinkPoint {
    eng::Ref<eng::Object>* link;
    eng::Vec2 point;
    float factor;
  };
  // The factor grows with the link's height, because higher links have farther to go in the same
  // time: the left points at 1.95, 3.16, 4.39 and 5.62 get factors 1, 2, 3 and 4.
  const LinkPoint points[] = {
      {&leftzhijia1, {-1.2f, 1.95f}, 1}, {&righzhijia1, {1.4f, 1.95f}, 1.1f}, {&righzhijia0, {1.4f, 0.75f}, 0.5f},
      {&leftzhijia2, {-1.2f, 3.16f}, 2}, {&righzhijia2, {1.4f, 3.16f}, 2},    {&leftzhijia3, {-1.2f, 4.39f}, 3},
      {&righzhijia3, {1.4f, 4.39f}, 3},  {&leftzhijia4, {-1.2f, 5.62f}, 4},   {&righzhijia4, {1.4f, 5.62f}, 4},
  };
  do {
    co_await eng::WaitFixedStep{};
    float k = Pace();
    // Both parts scale with k, so the path is the same straight line at any pace: a rise of 2.5
    // brings a drift of 0.1.
    MoveSelf(gameObject(), {-0.2f * k, 5 * k, 0});
    for (const LinkPoint& p : points) MoveLocalTowards(p.link->get(), p.point, p.factor * k);
    // Nothing limits the turn except the end of the loop. It is tied to the rise by 24.6 / 5 =
    // 4.92 for each unit of height, so a rise of 2 turns the left links by 9.84 and the right ones
    // by as much the other way.
    for (auto& l : leftzhijia) TurnBy(l.get(), 24.6f * k);
    for (auto& r : rightzhijia) TurnBy(r.get(), -24.6f * k);
  } while (!Reached(height));
  co_await Arrive(true);
}

}  // namespace ft
