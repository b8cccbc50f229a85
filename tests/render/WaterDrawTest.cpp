#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MetaballRenderer.h"
#include "engine/render/WaterParticle.h"
#include "tests/render/RenderFixture.h"

namespace ft::test {
namespace {

// The water drawn by each of its two passes: the GPU one on a real GL renderer (SDL's
// offscreen video driver with Mesa), the CPU one on the software renderer of headless runs.
// 320 x 240 pixels (a window's least size), 24 pixels per unit, world (0, 0) at pixel
// (160, 120), on black.
enum class Pass { Gpu, Cpu };
void PrintTo(Pass p, std::ostream* os) { *os << (p == Pass::Gpu ? "GPU pass" : "CPU pass"); }

class WaterDrawTest : public RenderTest, public ::testing::WithParamInterface<Pass> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (GetParam() == Pass::Gpu) {
      if (!OpenGlWindow(320, 240)) GTEST_SKIP() << "no offscreen GL window: " << SDL_GetError();
    } else {
      Open(320, 240);
    }
    MakeCamera(0, 0, 5, {0, 0, 0, 1});
    water_ = eng::Object::Create("Water")->AddComponent<eng::MetaballRenderer>();
  }
  static eng::Object* Drop(eng::Vec2 at, float radius = 0.2f) {
    eng::Object* o = eng::Object::Create("Drop");
    o->setLayer(8);
    o->transform().setPosition(eng::Vec3(at));
    o->AddComponent<eng::WaterParticle>()->radius = radius;
    return o;
  }
  void Draw() {
    Frames(1);
    EXPECT_EQ(water_->drewOnGpu(), GetParam() == Pass::Gpu);
  }
  bool Wet(int x, int y) { return Pixel(x, y).b > 0.25f; }
  // Lit pixels of the frame within a droplet's reach (10.6 pixels, and 1.5 for the edge's
  // smoothing) of (cx, cy), and lit pixels beyond it.
  std::pair<int, int> LitPixels(float cx, float cy) {
    SDL_Surface* frame = rs().CaptureFrame();
    EXPECT_NE(frame, nullptr);
    if (!frame) return {0, 0};
    int wet = 0, stray = 0;
    for (int y = 0; y < frame->h; ++y)
      for (int x = 0; x < frame->w; ++x) {
        Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch)[x];
        bool lit = (p & 0xFFFFFF) != 0;
        bool near = std::hypot(x + 0.5f - cx, y + 0.5f - cy) < 10.6f + 1.5f;
        wet += lit && near;
        stray += lit && !near;
      }
    SDL_FreeSurface(frame);
    return {wet, stray};
  }
  /// The wet pixels of column x, top and bottom (-1 when dry).
  std::pair<int, int> WetSpan(int x) {
    int top = -1, bottom = -1;
    for (int y = 0; y < 240; ++y)
      if (Wet(x, y)) (top < 0 ? top : bottom) = y, bottom = y;
    return {top, bottom};
  }

  eng::MetaballRenderer* water_ = nullptr;
};

TEST_P(WaterDrawTest, NearbyDropletsJoinFarOnesStayApart) {
  struct Case {
    float apart;  // world units between the two centres
    bool joined;
  };
  for (Case c : {Case{0.3f, true}, Case{0.45f, true}, Case{1.2f, false}, Case{2.f, false}}) {
    SCOPED_TRACE("apart " + std::to_string(c.apart));
    eng::Object* a = Drop({-c.apart / 2, 0});
    eng::Object* b = Drop({c.apart / 2, 0});
    Draw();
    int half = int(std::lround(c.apart / 2 * 24));
    EXPECT_TRUE(Wet(160 - half, 120));
    EXPECT_TRUE(Wet(160 + half, 120));
    int dry = 0;
    for (int x = 160 - half; x <= 160 + half; ++x) dry += !Wet(x, 120);
    if (c.joined)
      EXPECT_EQ(dry, 0) << "the water breaks between the droplets";
    else
      EXPECT_GT(dry, 0) << "far droplets run together";
    eng::Object::DestroyImmediate(a);
    eng::Object::DestroyImmediate(b);
  }
}

TEST_P(WaterDrawTest, NothingIsDrawnBeyondADropletsReach) {
  Drop({0.5f, 0.3f});  // pixel (172, 112.8); reach 0.2 x 2.2 units = 10.6 pixels
  Draw();
  auto [wet, stray] = LitPixels(172, 112.8f);
  EXPECT_EQ(stray, 0);
  EXPECT_GT(wet, 60);  // a round drop of about 5 pixels' radius
  EXPECT_TRUE(Wet(172, 113));
}

// The GPU pass touches only the cells droplets reach; the cells they left must be dry, and
// a droplet across cells' edges whole.
TEST_P(WaterDrawTest, WherePoolsOfWaterWereTheScreenIsDryAgain) {
  water_->motionStretch = 0;  // jumps of whole screens, no trails
  std::vector<eng::Object*> drops;
  for (eng::Vec2 at : {eng::Vec2{-5, -3}, eng::Vec2{-4.6f, -3}, eng::Vec2{-4.2f, -3}}) drops.push_back(Drop(at));
  Draw();
  ASSERT_TRUE(Wet(160 - 110, 120 + 72));
  // Then one droplet at places across cell edges (a cell is 32 screen pixels).
  for (eng::Object* d : drops) eng::Object::DestroyImmediate(d);
  eng::Object* d = Drop({0, 0});
  for (eng::Vec2 at : {eng::Vec2{0, 0}, eng::Vec2{1.35f, 1.35f}, eng::Vec2{4, 2}, eng::Vec2{0, 0}}) {
    SCOPED_TRACE("at " + std::to_string(at.x) + ", " + std::to_string(at.y));
    d->transform().setPosition(eng::Vec3(at));
    Draw();
    float cx = 160 + at.x * 24, cy = 120 - at.y * 24;
    auto [wet, stray] = LitPixels(cx, cy);
    EXPECT_EQ(stray, 0) << "water left where it was";
    EXPECT_GT(wet, 60);
    for (auto [dx, dy] : {std::pair{-4, 0}, {4, 0}, {0, -4}, {0, 4}}) EXPECT_TRUE(Wet(int(cx) + dx, int(cy) + dy));
  }
}

TEST_P(WaterDrawTest, AMovingDropletTrailsBehindAndARecycledOneStartsRound) {
  eng::Object* d = Drop({-1, 0});
  Draw();
  for (int i = 0; i < 5; ++i) {
    d->transform().Translate({0.2f, 0, 0});  // 4.8 pixels a frame to the right
    Draw();
  }  // now at world (0, 0)
  EXPECT_TRUE(Wet(160, 120));
  EXPECT_TRUE(Wet(160 - 9, 120)) << "no trail behind";
  EXPECT_FALSE(Wet(160 + 9, 120)) << "stretched ahead of itself";
  EXPECT_FALSE(Wet(160, 120 - 9));

  // Switched off and on somewhere else, as a pool recycles it: no trail across the screen.
  d->SetActive(false);
  d->transform().setPosition({1.5f, 0, 0});  // pixel 196
  d->SetActive(true);
  Draw();
  EXPECT_TRUE(Wet(196, 120));
  EXPECT_FALSE(Wet(196 - 9, 120));
  EXPECT_FALSE(Wet(160, 120));
}

TEST_P(WaterDrawTest, DarkRimBodyAndAHighlightOnTheLitSide) {
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) Drop({(i - 2) * 0.12f, (j - 2) * 0.12f});
  Draw();
  auto [top, bottom] = WetSpan(160);
  ASSERT_GT(top, 0);
  ASSERT_GT(bottom - top, 20);
  auto brightest = [&](int from, int to) {
    float r = 0;
    for (int y = from; y <= to; ++y) r = std::max(r, Pixel(160, y).r);
    return r;
  };
  int third = (bottom - top) / 3;
  EXPECT_GT(brightest(top, top + third), 0.5f) << "no highlight towards the light";
  EXPECT_LT(brightest(bottom - third, bottom), 0.3f) << "a highlight on the shadow side";
  eng::Color rim = Pixel(160, bottom), body = Pixel(160, (top + bottom) / 2);
  EXPECT_LT(rim.g, body.g - 0.15f) << Describe(rim) << " " << Describe(body);
  EXPECT_PRED3(NearWithin, body, eng::Color(0.25f * 0.92f, 0.66f * 0.92f, 0.96f * 0.92f), 0.1f);
}

TEST_P(WaterDrawTest, WhatIsDrawnAfterTheWaterStillLandsOnTheFrame) {
  Drop({0, 0});
  auto* front = MakeSprite("red", {1.5f, 0});
  front->sortingLayer = "Front";
  auto* over = MakeSprite("red", {0, 0});
  over->sortingLayer = "Front";
  over->transform().setLocalScale({0.2f, 0.2f, 1});
  Draw();
  EXPECT_PRED2(Near, Pixel(196, 120), eng::Color(1, 0, 0));
  EXPECT_PRED2(Near, Pixel(160, 120), eng::Color(1, 0, 0));  // over the water
  EXPECT_TRUE(Wet(160 - 4, 120));                            // the water around it
}

TEST_P(WaterDrawTest, ADropletIsRoundAndOnlyDropletsInReachOfTheScreenAreDrawn) {
  eng::Object* d = Drop({0, 0});
  Draw();
  // Round: as wide as high, and the same on each side of its centre.
  int left = 0, right = 0, up = 0, down = 0;
  for (int k = 1; k < 20; ++k) {
    left += Wet(160 - k, 120), right += Wet(160 + k, 120);
    up += Wet(160, 120 - k), down += Wet(160, 120 + k);
  }
  EXPECT_GT(left, 3);
  EXPECT_NEAR(left, right, 1);
  EXPECT_NEAR(up, down, 1);
  EXPECT_NEAR(left, up, 1);
  eng::Object::DestroyImmediate(d);

  // The screen is 13.3 units wide: x = -6.67 is its left edge; a droplet reaches 0.44.
  struct Case {
    eng::Vec2 at;
    int drawn;
  };
  for (Case c : {Case{{-6.8f, 0}, 1}, Case{{-7.3f, 0}, 0}, Case{{6.8f, 0}, 1}, Case{{7.3f, 0}, 0}, Case{{0, 5.2f}, 1},
                 Case{{0, 5.6f}, 0}, Case{{0, -5.2f}, 1}, Case{{0, -5.6f}, 0}}) {
    SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
    eng::Object* o = Drop(c.at);
    Drop({0, 0});  // one always in sight, so the water is drawn at all
    Frames(1);
    EXPECT_EQ(water_->dropletsDrawn(), 1 + c.drawn);
    eng::Object::DestroyImmediate(o);
    for (auto* w : std::vector<eng::WaterParticle*>(eng::WaterParticle::All()))
      eng::Object::DestroyImmediate(w->gameObject());
  }
}

TEST_P(WaterDrawTest, AfterTheScreenGrowsTheWaterReachesItsNewPart) {
  Drop({0, 0});
  Draw();
  if (GetParam() == Pass::Gpu) {
    SDL_SetWindowSize(SDL_RenderGetWindow(rs().sdl()), 480, 240);
    rs().HandleResize();
  } else {
    Open(480, 240);
  }
  eng::Object* far = Drop({8.5f, 0});  // pixel 240 + 204 = 444, beyond the old width
  Draw();
  ASSERT_EQ(engine().screenWidth(), 480);
  EXPECT_TRUE(Wet(444, 120));
  EXPECT_TRUE(Wet(240, 120));
  eng::Object::DestroyImmediate(far);
}

INSTANTIATE_TEST_SUITE_P(Passes, WaterDrawTest, ::testing::Values(Pass::Gpu, Pass::Cpu),
                         [](const auto& info) { return info.param == Pass::Gpu ? "Gpu" : "Cpu"; });

}  // namespace
}  // namespace ft::test
