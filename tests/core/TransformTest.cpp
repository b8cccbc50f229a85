// World poses are kept between changes; every way a pose can change must reach them.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

using eng::Object;
using eng::Vec3;

class Transforms : public EngineTest {};

// The tolerance is absolute, 1e-4 on each axis, and the label tells which step of a long test
// failed.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Reading the leaf between the changes is the point: each read may leave a kept world pose behind,
// and the next change above must make it stale. Setting everything first and reading once would
// not show a missed update.
TEST_F(Transforms, AChildFollowsEveryChangeAboveItEvenRightAfterBeingAsked) {
  Object* root = Object::Create("Root");
  Object* mid = Object::Create("Mid", root);
  Object* leaf = Object::Create("Leaf", mid);
  mid->transform().setLocalPosition({1, 0, 0});
  leaf->transform().setLocalPosition({1, 0, 0});
  ExpectNear(leaf->transform().position(), {2, 0, 0}, "at rest");

  root->transform().setLocalPosition({0, 5, 0});
  ExpectNear(leaf->transform().position(), {2, 5, 0}, "the root moved");
  // The leaf lies 2 along the root's x axis, so a quarter turn carries (2, 0) to (0, 2); on the
  // root at y 5 that gives y 7.
  root->transform().setLocalEulerAngles({0, 0, 90});
  ExpectNear(leaf->transform().position(), {0, 7, 0}, "the root turned");
  EXPECT_NEAR(leaf->transform().rotation(), 90, 1e-4f);
  // The middle now stands at (0, 6). Its scale stretches the leaf's local offset from 1 to 2,
  // hence y 8.
  mid->transform().setLocalScale({2, 2, 1});
  ExpectNear(leaf->transform().position(), {0, 8, 0}, "the middle grew");
  ExpectNear(leaf->transform().lossyScale(), {2, 2, 1}, "scale is inherited");
  // Scale first, then turn, then shift: (1, 0) becomes (2, 0), then (0, 2), then (0, 10).
  ExpectNear(leaf->transform().TransformPoint({1, 0, 0}), {0, 10, 0}, "a point of the leaf");
  ExpectNear(leaf->transform().InverseTransformPoint({0, 10, 0}), {1, 0, 0}, "and back");
  // Several points at once land where each would one by one (a turned, unevenly scaled leaf).
  leaf->transform().setLocalScale({1, 3, 1});
  leaf->transform().setLocalEulerAngles({0, 0, 30});
  const eng::Vec2 local[] = {{1, 0}, {0, 1}, {-2, 0.5f}};
  eng::Vec2 world[3];
  leaf->transform().TransformPoints(local, world, 3);
  for (int i = 0; i < 3; ++i)
    ExpectNear(Vec3(world[i]), Vec3(leaf->transform().TransformPoint(Vec3(local[i])).xy()), "points at once");
}

TEST_F(Transforms, AReparentedChildTakesItsNewParentsPoseEvenWhenThatParentIsOlder) {
  Object* old = Object::Create("Old Parent");
  Object* settled = Object::Create("Settled Parent");
  settled->transform().setLocalPosition({10, 0, 0});  // changed before everything below
  Object* child = Object::Create("Child", old);
  old->transform().setLocalPosition({3, 0, 0});
  child->transform().setLocalPosition({1, 0, 0});
  ExpectNear(child->transform().position(), {4, 0, 0}, "under the old parent");
  child->SetParent(settled, false);
  ExpectNear(child->transform().position(), {11, 0, 0}, "local pose kept under the new parent");
  child->SetParent(nullptr, false);
  ExpectNear(child->transform().position(), {1, 0, 0}, "at the root");
  // World x stays 1 while the parent stands at 3, so the local x has to become 1 - 3 = -2.
  child->SetParent(old, true);
  ExpectNear(child->transform().position(), {1, 0, 0}, "world pose kept");
  ExpectNear(child->transform().localPosition(), {-2, 0, 0}, "by a new local pose");
}

}  // namespace
}  // namespace ft::test
