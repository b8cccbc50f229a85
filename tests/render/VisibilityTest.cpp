/*
 * Checks when a sprite counts as visible, by moving a camera past it and by disabling the sprite
 * or masking its layer. A component on the sprite's own object logs the two visibility callbacks,
 * so each test can compare the renderer's current state with the order of the events sent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "tests/render/RenderFixture.h"

namespace ft::test {
namespace {

class VisibilityLog : public eng::Component {
  FT_COMPONENT(VisibilityLog, eng::Component)
  std::vector<std::string> events;
  void OnBecameVisible() override { events.push_back("visible"); }
  void OnBecameInvisible() override { events.push_back("invisible"); }
};
FT_REGISTER_COMPONENT(VisibilityLog)

class VisibilityTest : public RenderTest {};

TEST_F(VisibilityTest, CameraPassingASpriteSendsOneOfEach) {
  engine().setScreenSize(400, 300);          // no target: visibility works without drawing
  eng::Camera* cam = MakeCamera(-20, 0, 2);  // sees x in [-22.67, -17.33]
  eng::SpriteRenderer* sprite = MakeSprite("red", {0, 0});
  auto* log = sprite->gameObject()->AddComponent<VisibilityLog>();
  Frames(1);
  // A sprite that starts out of view sends no event: the log compared below begins with "visible".
  EXPECT_FALSE(sprite->isVisible());
  std::vector<bool> seen;
  // Steps of 0.5 are exact in a float, so no rounding builds up over the 81 positions.
  for (float x = -20; x <= 20; x += 0.5f) {
    cam->transform().setPosition({x, 0, -10});
    Frames(1);
    seen.push_back(sprite->isVisible());
  }
  EXPECT_EQ(log->events, (std::vector<std::string>{"visible", "invisible"}));
  // Visible exactly while the 1-unit sprite overlaps the 5.33-unit view: |x| <= 3.17.
  int visibleFrames = 0;
  for (bool v : seen) visibleFrames += v;
  EXPECT_EQ(visibleFrames, 13);  // x = -3.0 ... 3.0
}

TEST_F(VisibilityTest, DisablingOrCullingHidesASprite) {
  engine().setScreenSize(400, 300);
  eng::Camera* cam = MakeCamera(0, 0, 2);
  eng::SpriteRenderer* sprite = MakeSprite("red", {0, 0});
  auto* log = sprite->gameObject()->AddComponent<VisibilityLog>();
  Frames(1);
  ASSERT_TRUE(sprite->isVisible());
  EXPECT_TRUE(sprite->IsVisibleFrom(cam));
  sprite->setEnabled(false);
  // No frame runs in between: disabling has to take effect at once.
  EXPECT_FALSE(sprite->isVisible());
  sprite->setEnabled(true);
  Frames(1);
  // A camera that does not draw the sprite's layer does not see it.
  cam->cullingMask = ~(1 << 8);
  sprite->gameObject()->setLayer(8);
  Frames(1);
  EXPECT_FALSE(sprite->isVisible());
  // Disabling sends the first "invisible", enabling the second "visible", the culled layer the
  // last event.
  EXPECT_EQ(log->events, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

}  // namespace
}  // namespace ft::test
