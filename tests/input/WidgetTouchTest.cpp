// The UI camera, tweens and animators together with the real widgets, sprites and camera.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/input/UICamera.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "tests/input/InputFixture.h"

namespace ft::test {
namespace {

// Screen 1024 x 768 at scale 1: UI (x, y) is screen (512 + x, 384 - y).
class WidgetTouch : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    Load("widgets");
  }
};

TEST_F(WidgetTouch, WidgetDepthDecidesTheTopmostHit) {
  Tap(532, 384);  // where High (depth 5) and Low (depth 2, collider depth 50) overlap
  EXPECT_EQ(Probe("UI Root/High")->got, (Got{"press", "release", "click"}));
  EXPECT_EQ(Probe("UI Root/Low")->got, Got{}) << "a widget's depth wins over the collider's own";
}

TEST_F(WidgetTouch, PanelsOrderFirstAndClippedItemsCannotBeTouched) {
  Tap(512, 634);  // Inside, in the panel's clip region
  EXPECT_EQ(Probe("UI Root/List/Inside")->got, (Got{"press", "release", "click"}));
  Tap(692, 634);  // Outside sits beyond the clip region: the widget under it gets the touch
  EXPECT_EQ(Probe("UI Root/List/Outside")->got, Got{});
  EXPECT_EQ(Probe("UI Root/Under")->got, (Got{"press", "release", "click"}));
  // Scrolled into the region, the item is above Under: its panel's depth counts first.
  world().Find("UI Root/List/Outside")->transform().setLocalPosition({60, 0, 0});
  Tap(572, 634);
  EXPECT_EQ(Probe("UI Root/List/Outside")->got, (Got{"press", "release", "click"}));
}

TEST_F(WidgetTouch, TheLastWorldPointComesThroughTheMainCamera) {
  Tap(768, 384);
  eng::Vec3 p = eng::UICamera::lastWorldPosition();
  EXPECT_NEAR(p.x, 256.f / 384.f * 5, 1e-3f);
  EXPECT_NEAR(p.y, 0, 1e-3f);
  Tap(532, 404);  // on a widget: the world point under it all the same
  EXPECT_NEAR(eng::UICamera::lastWorldPosition().x, 20 / 76.8f, 1e-3f);
  EXPECT_NEAR(eng::UICamera::lastWorldPosition().y, -20 / 76.8f, 1e-3f);
  EXPECT_EQ(Probe("UI Root/High")->got.size(), 3u);
}

TEST_F(WidgetTouch, WorldCollidersUnderATouchGetItsMessages) {
  // The crate, a 1 x 1 box at world (-3, 2) on layer 9: screen (281.6, 230.4).
  Tap(290, 222);
  EXPECT_EQ(Probe("Crate")->got, (Got{"press", "release", "click"}));
  EXPECT_NEAR(eng::UICamera::lastWorldPosition().x, -3 + 8.4f / 76.8f, 1e-3f);
  EXPECT_NEAR(eng::UICamera::lastWorldPosition().y, 2 + 8.4f / 76.8f, 1e-3f);
  Tap(236, 230);  // beside it
  EXPECT_EQ(Probe("Crate")->got.size(), 3u);
  eng::Object* crate = world().Find("Crate");
  ASSERT_EQ(crate->layer(), 9);
  EXPECT_EQ(eng::Physics2D::OverlapPoint({-3, 2}, ~(1u << 9)), nullptr)
      << "physics does not see the crate on the layer its scene gave it";
  eng::UICamera::current()->eventReceiverMask = ~(1 << 9);
  Tap(290, 222);
  EXPECT_EQ(Probe("Crate")->got.size(), 3u) << "layers outside the event mask are not touched";
  eng::UICamera::current()->eventReceiverMask = -1;
  eng::UICamera::current()->useWorldColliders = false;
  Tap(290, 222);
  EXPECT_EQ(Probe("Crate")->got.size(), 3u);
}

TEST_F(WidgetTouch, TweensAndAnimatorsReachWidgetsAndSprites) {
  eng::Object* high = world().Find("UI Root/High");
  auto* fade = eng::TweenAlpha::Begin(high, 1, 0);
  fade->ignoreTimeScale = false;
  eng::Object* truck = world().Find("Truck");
  eng::Tween::Fade(truck, 0, 1);
  Frames(31);
  EXPECT_NEAR(high->GetComponent<eng::UIWidget>()->alpha(), 0.5f, 0.02f);
  auto* sr = truck->GetComponent<eng::SpriteRenderer>();
  EXPECT_NEAR(sr->color.a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(sr->color.r, 1) << "a fade leaves the colour alone";
  EXPECT_EQ(sr->sprite->spriteName(), "star_empty") << "the animator's sprite curve switched it";
  EXPECT_NEAR(sr->color.g, 32 / 60.f, 1e-3f) << "the animator has played since the load frame";

  eng::Object* inside = world().Find("UI Root/List/Inside");
  eng::Tween::Color(inside, eng::Color{0, 0, 1, 1}, 0.5f);
  Frames(40);
  EXPECT_EQ(inside->GetComponent<eng::UISprite>()->color, (eng::Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace ft::test
