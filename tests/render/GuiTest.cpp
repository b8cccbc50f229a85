/*
 * Checks the immediate-mode GUI by drawing it from a probe component and posting finger events.
 * Each test gives the probe a function, which runs in the GUI pass of each frame, so state such as
 * clicks or the scroll position lives in the test and is captured by reference. Posted events take
 * effect in the frame that follows, so the tests run a frame after each one before they look at
 * the result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/Texture2D.h"
#include "tests/render/RenderFixture.h"

namespace ft::test {
namespace {

class GuiProbe : public eng::Component {
  FT_COMPONENT(GuiProbe, eng::Component)
  std::function<void()> draw;
  void OnGUI() override {
    // A probe without a function draws nothing, as in the input test.
    if (draw) draw();
  }
};
FT_REGISTER_COMPONENT(GuiProbe)

class GuiTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Open(200, 150);
    MakeCamera(0, 0, 5);
    probe_ = eng::Object::Create("GUI")->AddComponent<GuiProbe>();
    // The colour is shared by all GUI drawing, so it is reset here and again in TearDown to keep
    // one test's tint out of the next.
    eng::GUI::color = eng::Color::White();
  }
  void TearDown() override {
    eng::GUI::color = eng::Color::White();
    RenderTest::TearDown();
  }
  void Post(eng::InputEvent::Kind k, float x, float y) { engine().PostInput({k, 0, x, y, ""}); }
  GuiProbe* probe_ = nullptr;
};

TEST_F(GuiTest, ButtonClicksWhenPressAndReleaseAreInside) {
  int clicks = 0;
  probe_->draw = [&] {
    // The button is drawn anew in each pass and returns true in the pass that sees the click.
    if (eng::GUI::Button({50, 50, 100, 40}, "Go")) ++clicks;
  };
  struct Step {
    eng::InputEvent::Kind kind;
    float x, y;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int clicks;
  };
  using K = eng::InputEvent;
  // In the last case the finger stays inside the button, which spans x 50 to 150, but the 80-pixel
  // move to 140 still cancels the click.
  const Case cases[] = {
      {"tap inside", {{K::FingerDown, 60, 60}, {K::FingerUp, 60, 60}}, 1},
      {"press outside, release inside", {{K::FingerDown, 10, 10}, {K::FingerMove, 60, 60}, {K::FingerUp, 60, 60}}, 0},
      {"press inside, release outside",
       {{K::FingerDown, 60, 60}, {K::FingerMove, 190, 140}, {K::FingerUp, 190, 140}},
       0},
      {"dragged away and back",
       {{K::FingerDown, 60, 60}, {K::FingerMove, 140, 60}, {K::FingerMove, 60, 60}, {K::FingerUp, 60, 60}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    for (const Step& s : c.steps) {
      Post(s.kind, s.x, s.y);
      Frames(1);
    }
    // Two more frames would show a click that comes late or is counted twice.
    Frames(2);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(GuiTest, UndrawnHeadlessFramesAreDrawnWhenCaptured) {
  rs().setDrawEveryFrame(false);
  int guiPasses = 0;
  probe_->draw = [&] {
    ++guiPasses;
    eng::GUI::DrawTexture({0, 0, 20, 20}, eng::Texture2D::White());
  };
  auto* sprite = MakeSprite("red", {-3, 0});
  Frames(3);
  EXPECT_EQ(guiPasses, 3);  // the GUI pass runs every frame, without drawing
  sprite->transform().setPosition({0, 0, 0});
  Frames(1);
  // A capture draws the last frame's state now, the GUI on top.
  EXPECT_PRED2(Near, Pixel(100, 75), (eng::Color{1, 0, 0}));
  EXPECT_PRED2(Near, Pixel(5, 5), (eng::Color{1, 1, 1}));
  // At 15 pixels a unit, x = -3 is pixel 55, so the old square covered this one.
  EXPECT_PRED2(Near, Pixel(60, 75), (eng::Color{0, 0, 1}));  // where the sprite was before
  // Three frames, one more after the move, and one pass for the capture.
  EXPECT_EQ(guiPasses, 5);
  EXPECT_PRED2(Near, Pixel(100, 75), (eng::Color{1, 0, 0}));  // captured again: no new drawing
  EXPECT_EQ(guiPasses, 5);
}

TEST_F(GuiTest, TheInputServiceStillGetsTheEvents) {
  Post(eng::InputEvent::FingerDown, 5, 5);
  // FrameBegin gives the GUI its look at the events; they must still be in the queue for
  // TakeInput.
  rs().FrameBegin(0);
  auto events = engine().TakeInput();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, eng::InputEvent::FingerDown);
}

TEST_F(GuiTest, FadeOverlayAndScrollViewClip) {
  eng::Vec2 scroll;
  probe_->draw = [&] {
    eng::GUI::color = {1, 1, 1, 0.5f};
    eng::GUI::DrawTexture({0, 0, 100, 150}, eng::Texture2D::White());
    eng::GUI::color = eng::Color::White();
    // The view keeps no position for the caller: the returned value has to be stored and passed in
    // again in the next pass.
    scroll = eng::GUI::BeginScrollView({100, 0, 100, 100}, scroll, {0, 0, 100, 300});
    // Static, so the texture is made once and not in each pass.
    static auto green = eng::Texture2D::Solid({0, 1, 0, 1});
    eng::GUI::DrawTexture({0, 0, 100, 120}, green);  // content taller than the view
    eng::GUI::EndScrollView();
  };
  Frames(1);
  EXPECT_PRED3(NearWithin, Pixel(50, 75), (eng::Color{0.5f, 0.5f, 1}), 0.05f);  // half white over blue
  EXPECT_PRED2(Near, Pixel(150, 50), (eng::Color{0, 1, 0}));
  EXPECT_FALSE(Near(Pixel(150, 110), {0, 1, 0}));  // below the view: clipped
  // Dragging up inside the view scrolls its content up.
  Post(eng::InputEvent::FingerDown, 150, 80);
  Frames(1);
  Post(eng::InputEvent::FingerMove, 150, 20);
  Frames(1);
  // The finger went from y 80 to 20, so the content moved by 60.
  EXPECT_NEAR(scroll.y, 60, 1e-3f);
  EXPECT_PRED2(Near, Pixel(150, 50), (eng::Color{0, 1, 0}));
  EXPECT_FALSE(Near(Pixel(150, 70), {0, 1, 0}));  // content ends at 120 - 60
}

}  // namespace
}  // namespace ft::test
