#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace ft::test {
namespace {

class DrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Open(64, 48);
    MakeCamera(0, 0, 2);  // 12 pixels per unit, origin at (32, 24)
  }
};

TEST_F(DrawTest, RedSpriteOverBlueIsRedWhereItShouldBe) {
  MakeSprite("red", {0, 0});
  Frames(1);
  EXPECT_PRED2(Near, Pixel(32, 24), kRed);
  EXPECT_PRED2(Near, Pixel(27, 19), kRed);  // inside the 12 x 12 square
  EXPECT_PRED2(Near, Pixel(24, 24), kBlue);
  EXPECT_PRED2(Near, Pixel(2, 2), kBlue);
  EXPECT_PRED2(Near, Pixel(32, 33), kBlue);
}

TEST_F(DrawTest, SortingLayerThenOrderThenDistanceThenCreation) {
  struct Case {
    const char* what;
    std::string redLayer, greenLayer;
    int redOrder, greenOrder;
    float redZ, greenZ;
    eng::Color top;
  };
  const Case cases[] = {
      {"higher order on top", "Default", "Default", 1, 0, 0, 0, kRed},
      {"layer beats order", "Default", "Foreground", 10, -5, 0, 0, kGreen},
      {"background layer below", "Background", "Default", 10, 0, 0, 0, kGreen},
      {"nearer z on top", "Default", "Default", 0, 0, -1, 0, kRed},
      {"later one on top", "Default", "Default", 0, 0, 0, 0, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* red = MakeSprite("red", {0, 0}, c.redOrder);
    auto* green = MakeSprite("green", {0, 0}, c.greenOrder);
    red->sortingLayer = c.redLayer;
    green->sortingLayer = c.greenLayer;
    red->transform().setPosition({0, 0, c.redZ});
    green->transform().setPosition({0, 0, c.greenZ});
    Frames(1);
    EXPECT_PRED2(Near, Pixel(32, 24), c.top);
    eng::Object::DestroyImmediate(red->gameObject());
    eng::Object::DestroyImmediate(green->gameObject());
  }
}

TEST_F(DrawTest, CamerasDrawInDepthOrderWithTheirOwnLayers) {
  eng::Camera* world = eng::Camera::main();
  world->cullingMask = ~(1 << 5);
  eng::Object* o = eng::Object::Create("Overlay Camera");
  o->transform().setPosition({10, 0, -10});
  auto* overlay = o->AddComponent<eng::Camera>();
  overlay->depth = 1;
  overlay->clearFlags = eng::CameraClearFlags::Nothing;
  overlay->cullingMask = 1 << 5;
  overlay->orthographicSize = 2;
  MakeSprite("red", {-1, 0});                               // world layer, seen by the main camera only
  MakeSprite("green", {10, 0})->gameObject()->setLayer(5);  // seen by the overlay camera only
  MakeSprite("green", {1, 0})->gameObject()->setLayer(5);   // in the main camera's view, but not its layer
  Frames(1);
  EXPECT_PRED2(Near, Pixel(32, 24), kGreen);  // the overlay camera's sprite, drawn last
  EXPECT_PRED2(Near, Pixel(20, 24), kRed);    // the main camera's picture shows through
  EXPECT_PRED2(Near, Pixel(46, 24), kBlue);   // layer 5 at x = 1 is not drawn by the main camera
}

TEST_F(DrawTest, PivotFlipAndRotation) {
  // corner.svg: 2 x 1 units, pivot at its bottom-left corner.
  auto* s = MakeSprite("corner", {0, 0});
  Frames(1);
  EXPECT_PRED2(Near, Pixel(44, 18), kYellow);
  EXPECT_PRED2(Near, Pixel(28, 18), kBlue);
  s->flipX = true;  // mirrored about the pivot: now to the left
  Frames(1);
  EXPECT_PRED2(Near, Pixel(20, 18), kYellow);
  EXPECT_PRED2(Near, Pixel(44, 18), kBlue);
  s->flipX = false;
  s->transform().setRotation(90);  // counter-clockwise: the long side points up
  Frames(1);
  EXPECT_PRED2(Near, Pixel(26, 6), kYellow);
  EXPECT_PRED2(Near, Pixel(44, 18), kBlue);
  s->color = {1, 1, 1, 0.5f};
  Frames(1);
  EXPECT_PRED2(Near, Pixel(26, 6), (eng::Color{0.5f, 0.5f, 0.5f}));
}

TEST_F(DrawTest, TiledSpriteCoversItsWholeArea) {
  // corner.svg is 2 x 1 units with its pivot bottom-left; tile it over 4.5 x 1.5 units.
  auto* ground = MakeSprite("corner", {-2.5f, -1.5f});
  ground->drawMode = eng::SpriteDrawMode::Tiled;
  ground->size = {4.5f, 1.5f};
  Frames(1);
  // The area spans x -2.5 .. 2, y -1.5 .. 0: screen x 2 .. 56, y 24 .. 42.
  EXPECT_PRED2(Near, Pixel(4, 40), kYellow);   // first tile
  EXPECT_PRED2(Near, Pixel(50, 40), kYellow);  // third tile, cut short
  EXPECT_PRED2(Near, Pixel(32, 26), kYellow);  // second row, cut short
  EXPECT_PRED2(Near, Pixel(32, 20), kBlue);    // above the area
  EXPECT_PRED2(Near, Pixel(60, 40), kBlue);    // right of it
}

TEST_F(DrawTest, TiledStripFarWiderThanTheScreenCoversAllOfItInSight) {
  // The ground of a level: hundreds of tiles, only a few on screen, starting far to the left and below.
  struct Case {
    const char* what;
    eng::Vec2 corner, size;
  };
  const Case cases[] = {
      {"starts far left, ends far right", {-401.3f, -1.5f}, {800, 1.5f}},
      {"starts far below", {-3, -300.7f}, {6, 300.7f}},
      {"ends exactly at the right edge", {-500, -1.5f}, {502.6667f, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* ground = MakeSprite("corner", c.corner);
    ground->drawMode = eng::SpriteDrawMode::Tiled;
    ground->size = c.size;
    Frames(1);
    EXPECT_PRED2(Near, Pixel(1, 23 + 2), kYellow);   // left edge of the screen
    EXPECT_PRED2(Near, Pixel(62, 23 + 2), kYellow);  // right edge, several tiles on
    EXPECT_PRED2(Near, Pixel(32, 20), kBlue);        // above the area
    eng::Object::DestroyImmediate(ground->gameObject());
  }
}

TEST_F(DrawTest, TiledSpriteTurnsWithItsObjectAsOnePiece) {
  auto* strip = MakeSprite("corner", {0, 0});
  strip->drawMode = eng::SpriteDrawMode::Tiled;
  strip->size = {3.5f, 0.5f};  // two tiles, the second cut short
  strip->transform().setRotation(90);
  Frames(1);
  // Turned about its pivot (the origin, screen 32 24): it now stands x -0.5 .. 0, y 0 .. 3.5.
  EXPECT_PRED2(Near, Pixel(29, 21), kYellow);  // first tile
  EXPECT_PRED2(Near, Pixel(29, 2), kYellow);   // second tile, still on the same line
  EXPECT_PRED2(Near, Pixel(44, 21), kBlue);    // where it would lie unturned
  EXPECT_PRED2(Near, Pixel(36, 10), kBlue);    // right of the turned strip
}

TEST_F(DrawTest, MeshStripAndLineDrawTheirColours) {
  eng::Object* water = eng::Object::Create("Water");
  auto* filter = water->AddComponent<eng::MeshFilter>();
  water->AddComponent<eng::MeshRenderer>();
  eng::Mesh& m = *filter->mesh;
  m.MakeStrip(3);
  m.vertices = {{-2, -2, 0}, {-2, -1, 0}, {0, -2, 0}, {0, -1, 0}, {2, -2, 0}, {2, -1, 0}};
  m.colors.assign(6, kRed);
  eng::Object* rope = eng::Object::Create("Rope");
  auto* line = rope->AddComponent<eng::LineRenderer>();
  line->positions = {{-1, 1, 0}, {0, 1.2f, 0}, {1, 1, 0}};
  line->startWidth = line->endWidth = 0.4f;
  line->startColor = line->endColor = kGreen;
  Frames(1);
  EXPECT_PRED2(Near, Pixel(32, 42), kRed);    // world (0, -1.5)
  EXPECT_PRED2(Near, Pixel(32, 24), kBlue);   // between them
  EXPECT_PRED2(Near, Pixel(32, 10), kGreen);  // world (0, 1.2)
  EXPECT_PRED2(Near, Pixel(3, 10), kBlue);    // beyond the line's end
}

// A line's sharp bend is round on its outer side.
TEST_F(DrawTest, ALinesBendIsRoundOnItsOuterSide) {
  eng::Object* rope = eng::Object::Create("Rope");
  auto* line = rope->AddComponent<eng::LineRenderer>();
  // Right along y = 0, then straight up: the bend's outer corner is down and to the right.
  line->positions = {{-1.5f, 0, 0}, {0, 0, 0}, {0, 1.5f, 0}};
  line->startWidth = line->endWidth = 0.6f;
  line->startColor = line->endColor = kGreen;
  Frames(1);
  // The line is 7.2 pixels wide; the bend is at pixel (32, 24).
  EXPECT_PRED2(Near, Pixel(33, 25), kGreen);  // in the round of the outer corner, past both segments' ends
  EXPECT_PRED2(Near, Pixel(34, 26), kBlue);   // beyond the round, though inside the square corner
  EXPECT_PRED2(Near, Pixel(30, 22), kGreen);  // the inner side, where the two segments overlap
  EXPECT_PRED2(Near, Pixel(20, 26), kGreen);  // the first segment, inside its half width
  EXPECT_PRED2(Near, Pixel(20, 29), kBlue);   // and just beyond it
}

TEST_F(DrawTest, ScreenshotIsThePngOfTheLastFrame) {
  std::string path = dataDir_ + "/shot.png";
  EXPECT_FALSE(rs().SaveScreenshot(path));  // nothing drawn yet
  MakeSprite("red", {0, 0});
  Frames(2);
  ASSERT_TRUE(rs().SaveScreenshot(path));
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 64);
  EXPECT_EQ(png->h, 48);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  auto at = [&](int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch)[x];
  };
  EXPECT_EQ(at(32, 24) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(at(2, 2) & 0xFFFFFF, 0x0000FFu);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  EXPECT_FALSE(rs().SaveScreenshot(dataDir_ + "/no/such/folder/shot.png"));
}

}  // namespace
}  // namespace ft::test
