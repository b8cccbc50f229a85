/*
 * Checks the camera's mapping between world and screen points, and which camera counts as main.
 * The mapping is tested at several screen shapes, positions and one rotation, first against known
 * edges and then by going to the screen and back. The main camera test switches one of two cameras
 * off and on again.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/render/RenderFixture.h"

namespace ft::test {
namespace {

class CameraTest : public RenderTest {};

// The size is half the height of the view in world units, and the rotation is in degrees.
struct ScreenCase {
  int w, h;
  float size;
  eng::Vec2 camPos;
  float camRotation;
};

TEST_F(CameraTest, WorldAndScreenPointsRoundTripAtEveryAspect) {
  const ScreenCase cases[] = {
      {1024, 768, 5, {0, 0}, 0},    {1920, 1080, 5, {3, -2}, 0}, {2400, 1080, 6.5f, {-40, 7}, 0},
      {2960, 1440, 4, {100, 0}, 0}, {768, 1024, 5, {1, 1}, 0},   {1024, 768, 5, {2, 3}, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine().setScreenSize(c.w, c.h);
    eng::Camera* cam = MakeCamera(c.camPos.x, c.camPos.y, c.size);
    cam->transform().setRotation(c.camRotation);

    EXPECT_NEAR(cam->aspect(), float(c.w) / c.h, 1e-5f);
    // The camera's own position is the screen centre, at the depth given.
    eng::Vec3 centre = cam->ScreenToWorldPoint({c.w / 2.f, c.h / 2.f, 10});
    EXPECT_NEAR(centre.x, c.camPos.x, 1e-4f);
    EXPECT_NEAR(centre.y, c.camPos.y, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    // With a turned camera, straight up in the world is no longer the top edge of the screen.
    if (c.camRotation == 0) {
      // The top edge is orthographicSize above, the right edge aspect times that to the side.
      eng::Vec3 top = cam->WorldToScreenPoint({c.camPos.x, c.camPos.y + c.size, 0});
      EXPECT_NEAR(top.y, 0, 1e-2f);
      eng::Vec3 right = cam->WorldToScreenPoint({c.camPos.x + c.size * cam->aspect(), c.camPos.y, 0});
      EXPECT_NEAR(right.x, c.w, 1e-2f);
      EXPECT_NEAR(right.z, 10, 1e-4f);
    }
    // The points differ in z too, since the depth in the screen point must bring z back.
    for (eng::Vec3 p : {eng::Vec3{0, 0, 0}, eng::Vec3{12.5f, -3, 2}, eng::Vec3{-7, 9.25f, -1}}) {
      eng::Vec3 s = cam->WorldToScreenPoint(p);
      eng::Vec3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(back.x, p.x, 1e-3f);
      EXPECT_NEAR(back.y, p.y, 1e-3f);
      EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
    // Otherwise the cameras of earlier cases would pile up in the world.
    eng::Object::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraTest, MainIsTheActiveTaggedCamera) {
  EXPECT_EQ(eng::Camera::main(), nullptr);
  eng::Object* ui = eng::Object::Create("UI Camera");
  ui->AddComponent<eng::Camera>()->depth = 5;
  eng::Camera* main = MakeCamera(0, 0, 5);
  EXPECT_EQ(eng::Camera::main(), main);
  ASSERT_EQ(eng::Camera::allCameras().size(), 2u);
  EXPECT_EQ(eng::Camera::allCameras().front(), main);  // smaller depth draws first
  // The UI camera is still active but does not take over as main.
  main->gameObject()->SetActive(false);
  EXPECT_EQ(eng::Camera::main(), nullptr);
  main->gameObject()->SetActive(true);
  EXPECT_EQ(eng::Camera::main(), main);
}

}  // namespace
}  // namespace ft::test
