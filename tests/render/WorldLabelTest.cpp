// Text in the world: where each alignment puts it, its bounds, its colour and its scale.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/WorldLabel.h"
#include "tests/render/RenderFixture.h"

namespace ft::test {
namespace {

// Puts one red label of four capitals in a small window, so that the bounds it reports in world
// units can be compared with the pixels it paints.
class WorldLabelTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test meets a null
    // label_.
    if (!eng::TextRenderer::FontsAvailable()) GTEST_SKIP() << "no fonts installed";
    Open(200, 80);
    MakeCamera(0, 0, 2);  // 20 pixels per unit, origin at (100, 40)
    label_ = eng::Object::Create("Label")->AddComponent<eng::WorldLabel>();
    label_->text = "HHHH";
    label_->fontSize = 1;
    label_->color = kRed;
  }
  /// The leftmost and rightmost red columns on the label's middle row (-1 when none).
  std::pair<int, int> RedColumns() {
    int first = -1, last = -1;
    // Only the outermost red columns are kept, so gaps between and inside the letters do not
    // matter.
    for (int x = 0; x < 200; ++x)
      if (Near(Pixel(x, 40), kRed) || Near(Pixel(x, 36), kRed)) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }
  eng::WorldLabel* label_ = nullptr;
};

TEST_F(WorldLabelTest, EachAlignmentPutsTheTextAroundItsObjectWithinItsBounds) {
  struct Case {
    eng::TextAlign align;
    float left;  // the bounds' left edge, in text widths from the object
  } cases[] = {{eng::TextAlign::Center, -0.5f}, {eng::TextAlign::Left, 0.f}, {eng::TextAlign::Right, -1.f}};
  for (auto& c : cases) {
    SCOPED_TRACE(int(c.align));
    label_->alignment = c.align;
    Frames(1);
    eng::Bounds2D b = label_->bounds();
    float width = b.max.x - b.min.x;
    EXPECT_GT(width, 2.f) << "four capitals of one unit";
    EXPECT_LT(width, 5.f);
    // For a text 3 units wide the left edge is expected at -1.5, 0 and -3 in turn.
    EXPECT_NEAR(b.min.x, c.left * width, 1e-3f);
    EXPECT_GT(b.max.y - b.min.y, 0.9f) << "a line is at least its font size high";
    EXPECT_LT(b.max.y - b.min.y, 1.6f);
    EXPECT_NEAR(b.min.y + b.max.y, 0.f, 1e-3f) << "centred in height on the object";
    auto [first, last] = RedColumns();
    ASSERT_GE(first, 0) << "the text is drawn";
    // Bounds become pixel columns at 20 to the unit from column 100. A left edge of -1.5 gives 70,
    // and a pixel of slack lets the red begin at 69.
    EXPECT_GE(first, 100 + int(std::floor(b.min.x * 20)) - 1);
    EXPECT_LE(last, 100 + int(std::ceil(b.max.x * 20)) + 1);
    EXPECT_GT(last - first, int(width * 20 * 0.8f)) << "the drawing fills its bounds";
  }
}

TEST_F(WorldLabelTest, ScaleAndMaxWidthSizeTheTextAndItsBoundsAndAnEmptyTextDrawsNothing) {
  Frames(1);
  eng::Bounds2D one = label_->bounds();
  auto [first1, last1] = RedColumns();
  label_->transform().setLocalScale({1.5f, 1.5f, 1});
  Frames(1);
  eng::Bounds2D big = label_->bounds();
  auto [first2, last2] = RedColumns();
  EXPECT_NEAR(big.max.x - big.min.x, 1.5f * (one.max.x - one.min.x), 1e-3f);
  // Columns are whole pixels, so the drawing gets 4 pixels of slack where the bounds get a
  // thousandth of a unit.
  EXPECT_NEAR(double(last2 - first2), 1.5 * (last1 - first1), 4);
  label_->maxWidth = 0.5f * (one.max.x - one.min.x);
  Frames(1);
  eng::Bounds2D fitted = label_->bounds();
  auto [first3, last3] = RedColumns();
  // maxWidth, like fontSize, is before the transform's scale of 1.5.
  EXPECT_NEAR(fitted.max.x - fitted.min.x, 0.75f * (one.max.x - one.min.x), 1e-3f);
  EXPECT_NEAR(fitted.max.y - fitted.min.y, 0.75f * (one.max.y - one.min.y), 1e-3f) << "fitted as a whole";
  EXPECT_NEAR(double(last3 - first3), 0.75 * (last1 - first1), 4);
  label_->maxWidth = 100;
  Frames(1);
  // The scale of 1.5 is still set, so the size to return to is big and not one.
  EXPECT_NEAR(label_->bounds().max.x - label_->bounds().min.x, big.max.x - big.min.x, 1e-3f)
      << "room to spare: no change";
  label_->color = {1, 0, 0, 0};
  Frames(1);
  EXPECT_EQ(RedColumns().first, -1) << "a transparent colour hides it";
  // The colour comes back first, so that the last check depends on the empty text and not on
  // transparency.
  label_->color = kRed;
  label_->text.clear();
  Frames(1);
  EXPECT_TRUE(label_->bounds().empty());
  EXPECT_EQ(RedColumns().first, -1);
}

TEST_F(WorldLabelTest, AnOutlineRingsTheTextInItsOwnColour) {
  const eng::Color green{0, 1, 0};
  auto greenPixels = [&] {
    int n = 0;
    // Rows 20 to 59 reach one world unit above and below the label's centre.
    for (int y = 20; y < 60; ++y)
      for (int x = 0; x < 200; ++x) n += Near(Pixel(x, y), green);
    return n;
  };
  // Colour and distance are set while the effect is still off, to show that they draw nothing by
  // themselves.
  label_->effectColor = {0, 1, 0, 1};
  label_->effectDistance = 0.1f;
  Frames(1);
  EXPECT_EQ(greenPixels(), 0) << "no effect asked for";
  label_->effect = eng::TextEffect::Outline;
  Frames(1);
  int thin = greenPixels();
  EXPECT_GT(thin, 40);
  EXPECT_GE(RedColumns().first, 0) << "the text itself stays in front";
  // At 20 pixels per unit the ring goes from 2 pixels to 4.
  label_->effectDistance = 0.2f;
  Frames(1);
  EXPECT_GT(greenPixels(), thin) << "the distance is in world units";
}

}  // namespace
}  // namespace ft::test
