#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/render/Draw.h"
#include "engine/render/Texture2D.h"
#include "tests/render/RenderFixture.h"

namespace ft::test {
namespace {

// Particles' quads, batched: one geometry call on a GL renderer, one turned copy each on the
// software renderer. Both must put the same quad in the same place.
class QuadBatchTest : public RenderTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (GetParam()) {
      if (!OpenGlWindow(320, 240)) GTEST_SKIP() << "no offscreen GL window: " << SDL_GetError();
    } else {
      Open(320, 240);
    }
    MakeCamera(0, 0, 5, {0, 0, 0, 1});
    Frames(1);
  }
  /// Draws the batch over a black frame and reads it back.
  void DrawOnBlack(eng::draw::QuadBatch& batch) {
    SDL_Renderer* r = rs().sdl();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    batch.Draw(r, eng::Texture2D::White()->Get(), SDL_BLENDMODE_BLEND);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch), 0) << SDL_GetError();
    frame_.assign(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + 320 * 240);
    SDL_FreeSurface(s);
  }
  Uint32 At(int x, int y) const { return frame_[size_t(y) * 320 + x] & 0xFFFFFF; }
  std::vector<Uint32> frame_;
};

TEST_P(QuadBatchTest, TurnedTintedQuadsLandWhereTheyShould) {
  struct Case {
    float degrees;
    int litX, litY;    // inside the turned 60 x 8 bar about (160, 120)
    int darkX, darkY;  // inside it only if it were turned the other way or not at all
  };
  for (Case c : {Case{0, 185, 120, 160, 140}, Case{90, 160, 95, 185, 120}, Case{45, 177, 103, 177, 137},
                 Case{-45, 177, 137, 177, 103}}) {
    SCOPED_TRACE("degrees " + std::to_string(c.degrees));
    eng::draw::QuadBatch batch;
    batch.Add(160, 120, 60, 8, c.degrees, {1, 0, 0, 1});
    batch.Add(40, 40, 10, 10, 0, {0, 1, 0, 1});
    batch.Add(280, 40, 10, 10, 0, {0, 0, 1, 0});  // invisible: left out
    DrawOnBlack(batch);
    EXPECT_EQ(At(c.litX, c.litY), 0xFF0000u);
    EXPECT_EQ(At(c.darkX, c.darkY), 0u);
    EXPECT_EQ(At(40, 40), 0x00FF00u);  // each quad its own tint
    EXPECT_EQ(At(280, 40), 0u);
    EXPECT_TRUE(batch.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, QuadBatchTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Gl" : "Software"; });

}  // namespace
}  // namespace ft::test
