// The UI demo scene played through scripted input on the manual clock, as the game
// program would feed it: the button pops and makes the character happy, the list scrolls
// under a drag, the truck slides with its ease.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIScrollView.h"
#include "tests/input/InputFixture.h"

namespace ft::test {
namespace {

// Uses the program's own content folders in place of the fixture's test data, so a change to the
// demo scene's names, positions or timing shows up here.
class DemoUIScene : public InputTest {
 protected:
  eng::EngineConfig Config() override {
    auto c = InputTest::Config();
    c.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources"};
    c.scenesDir = std::string(FT_CONTENT_DIR) + "/scenes";
    return c;
  }
  void SetUp() override {
    InputTest::SetUp();
    // The size fixes the touch coordinates used below. The UI has its origin at the screen's
    // centre, (512, 384), with y pointing up, so UI (x, y) is screen (512 + x, 384 - y).
    ASSERT_TRUE(engine().Service<eng::RenderSystem>().OpenHeadless(1024, 768));
    Load("demo_ui");
  }
  void Shot(const std::string& name) {
    auto path = std::filesystem::temp_directory_path() / name;
    engine().Service<eng::RenderSystem>().SaveScreenshot(path.string());
    std::printf("screenshot: %s\n", path.c_str());
  }
  // Puts the missing path into the failure message, which a bare null pointer would not tell.
  eng::Object* Find(const std::string& p) {
    eng::Object* o = world().Find(p);
    EXPECT_NE(o, nullptr) << p;
    return o;
  }
};

TEST_F(DemoUIScene, TheButtonPopsAndTheCharacterCheers) {
  eng::Object* button = Find("UI Root/Play Button");
  eng::Object* dino = Find("Allosaurus");
  auto* animator = dino->GetComponent<eng::Animator>();
  auto* skeleton = dino->GetComponent<eng::SkeletonAnimation>();
  Frames(5);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(skeleton->current()->name, "huxi");
  Shot("demo_ui_start.png");

  // UI (-380, 150) is screen (132, 234).
  Down(132, 234);
  Frames(10);
  EXPECT_NEAR(button->transform().localScale().x, 1.2f, 0.01f) << "held down, the button stays big";
  Up(132, 234);
  Frames(6);
  EXPECT_TRUE(animator->IsInState("Happy"));
  EXPECT_EQ(skeleton->current()->name, "happy") << "the state's event switched the skeleton";
  auto* head = dino->Find("Body/Head")->GetComponent<eng::SpriteRenderer>();
  EXPECT_EQ(head->sprite->spriteName(), "allosaurus_head_happy");
  Shot("demo_ui_happy.png");
  Frames(30);
  EXPECT_NEAR(button->transform().localScale().x, 1.0f, 0.01f) << "and pops back after the release";
  // Long enough for the happy state to run out. The return to Idle has to restore both the
  // skeleton's animation and the head's sprite.
  RunSeconds(2);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(skeleton->current()->name, "huxi");
  EXPECT_EQ(head->sprite->spriteName(), "allosaurus_head");
}

TEST_F(DemoUIScene, TheClippedListScrollsUnderADrag) {
  eng::Object* clip = Find("UI Root/Scene List/Clip");
  float x0 = clip->transform().localPosition().x;
  // The clip region is centred at UI (180, 132): screen (692, 252).
  Down(800, 252);
  Frames(1);
  // Ten steps of 30 px, a frame each, take the finger from 800 to 500, where it is lifted.
  // Spreading the path over frames makes it a drag and not one jump.
  for (int i = 1; i <= 10; ++i) {
    Move(800 - 30.f * i, 252);
    Frames(1);
  }
  Up(500, 252);
  Frames(1);
  float dragged = clip->transform().localPosition().x - x0;
  // The finger went 300 px to the left, and the bound leaves 50 px of slack.
  EXPECT_LT(dragged, -250) << "the content followed the finger to the left";
  EXPECT_NEAR(clip->transform().localPosition().y, 132 - 150, 1e-3f) << "a horizontal list does not move up or down";
  RunSeconds(1);
  Shot("demo_ui_scrolled.png");
  // Left is negative, so "less or equal" means at least as far along as when the finger was
  // lifted.
  EXPECT_LE(clip->transform().localPosition().x - x0, dragged) << "momentum carries it on, never back past the drag";
}

// The truck runs from -3.2 to 3.2 in 3.5 s. The checks fall at 0.35 s, at 1.75 s in the middle, at
// 3.5 s at the far end, and at 5.25 s in the middle again on the way back.
TEST_F(DemoUIScene, TheTruckSlidesWithItsEase) {
  eng::Object* truck = Find("Truck");
  float start = truck->transform().position().x;
  EXPECT_NEAR(start, -3.2f, 0.05f);
  RunSeconds(0.35f);
  float early = truck->transform().position().x - start;
  RunSeconds(1.4f);  // half of the 3.5 s slide (after the starting frame)
  EXPECT_NEAR(truck->transform().position().x, 0, 0.1f);
  // At an even speed the truck would have covered 6.4 * 0.35 / 3.5 = 0.64 by then, so a limit of
  // 0.2 tells the ease from a linear slide.
  EXPECT_LT(early, 0.2f) << "an in-out ease starts slowly: " << early;
  RunSeconds(1.75f);
  EXPECT_NEAR(truck->transform().position().x, 3.2f, 0.05f);
  RunSeconds(1.75f);
  EXPECT_NEAR(truck->transform().position().x, 0, 0.1f) << "and comes back (ping-pong)";
}

}  // namespace
}  // namespace ft::test
