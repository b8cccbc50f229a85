/*
 * Checks how picture files become sprites and textures, and how often sprites are rasterised. The
 * first tests look up SVG sprites by atlas and name, directly and through a scene file. The next
 * ones feed encoded bytes to Texture2D, intact or damaged, and expect either a texture or an error
 * text. The last ones compare the running raster count before and after frames at several zooms
 * and scales, so they need a first frame drawn before the count is taken.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <random>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/render/RenderFixture.h"

namespace ft::test {
namespace {

class AssetTest : public RenderTest {};

TEST_F(AssetTest, SvgSpritesTakeTheirSizeAndPivotFromTheFile) {
  auto corner = eng::FindSprite("test/corner");
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->size(), (eng::Vec2{2, 1}));  // 100 SVG units per world unit
  EXPECT_EQ(corner->nativeSize(), (eng::Vec2{200, 100}));
  EXPECT_EQ(corner->pivot(), (eng::Vec2{0, 0}));
  EXPECT_EQ(corner->atlasName(), "test");
  EXPECT_EQ(corner->spriteName(), "corner");
  // This one has its pivot in the centre, unlike the corner sprite.
  EXPECT_EQ(eng::FindSprite("test/red")->pivot(), (eng::Vec2{0.5f, 0.5f}));
  // An unknown name in a known atlas and an unknown atlas both give null.
  EXPECT_EQ(eng::FindSprite("test/none"), nullptr);
  EXPECT_EQ(eng::FindSprite("nowhere/red"), nullptr);
}

TEST_F(AssetTest, AtlasListsFramesByPrefixAndReportsBrokenFiles) {
  auto atlas = eng::SpriteAtlas::Find("test");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->Names("frame_"), (std::vector<std::string>{"frame_0", "frame_1", "frame_2"}));
  EXPECT_EQ(atlas->Names("red"), (std::vector<std::string>{"red"}));
  EXPECT_EQ(atlas->Names().size(), 8u);
  // A frame that can't be read gives null, and the log names its file. The log is read after Get,
  // so the test holds whether the file is reported on listing or on first use.
  EXPECT_EQ(atlas->Get("broken"), nullptr);
  EXPECT_TRUE(log_->Contains("broken.svg"));
}

TEST_F(AssetTest, ScenesNameSpritesByAtlasAndName) {
  Open(64, 48);
  ASSERT_TRUE(engine().scenes().LoadSceneNow("sprites")) << engine().scenes().lastError();
  Frames(1);
  EXPECT_PRED2(Near, Pixel(32, 24), (eng::Color{1, 0, 0}));  // red has the higher order
  EXPECT_PRED2(Near, Pixel(41, 24), (eng::Color{0, 1, 0}));  // green shows to its right
  EXPECT_PRED2(Near, Pixel(2, 2), (eng::Color{0, 0, 1}));

  EXPECT_FALSE(engine().scenes().LoadSceneNow("missing_sprite"));
  const std::string& err = engine().scenes().lastError();
  // The message must carry all of these parts, so that the faulty entry can be found in the scene
  // file.
  for (const char* part : {"Ghost", "SpriteRenderer", "sprite", "test/nothing_here"})
    EXPECT_NE(err.find(part), std::string::npos) << part << " not in: " << err;
}

TEST_F(AssetTest, DownloadedPicturesBecomeTextures) {
  std::string error;
  // No bytes and bytes of another format are told apart by their error text. The second sample is
  // how an HTML page begins.
  EXPECT_EQ(eng::Texture2D::FromBytes({}, error), nullptr);
  EXPECT_NE(error.find("empty"), std::string::npos);
  EXPECT_EQ(eng::Texture2D::FromBytes({'<', 'h', 't', 'm', 'l', '>'}, error), nullptr);
  EXPECT_NE(error.find("PNG or JPEG"), std::string::npos);

  // A 3 x 2 orange PNG made in memory, as a server would send it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 128, 0, 255));
  // The buffer is larger than the file needs. The write position after saving gives the real
  // length, and it must be read before SDL_RWclose frees the stream; the 0 passed to the save call
  // keeps it open until then.
  std::vector<unsigned char> png(4096);
  SDL_RWops* rw = SDL_RWFromMem(png.data(), int(png.size()));
  ASSERT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
  png.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  auto tex = eng::Texture2D::FromBytes(png, error);
  ASSERT_NE(tex, nullptr) << error;
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->height(), 2);

  Open(30, 20);
  // 20 pixels show 2 world units, so the picture is about 10 by 6.7 pixels on screen.
  MakeCamera(0, 0, 1);
  auto sprite = eng::Sprite::FromTexture(tex, 3);  // 3 pixels a unit: 1 x 0.67 units
  auto* sr = eng::Object::Create("Picture")->AddComponent<eng::SpriteRenderer>();
  sr->sprite = sprite;
  Frames(1);
  EXPECT_PRED2(Near, Pixel(15, 10), (eng::Color{1, 0.5f, 0}));
}

TEST_F(AssetTest, DamagedPicturesNeverCrash) {
  // A real PNG, then cut short and with bytes flipped, as a broken download would be.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 9, 32, SDL_PIXELFORMAT_ARGB8888);
  // Rows are stepped by pitch, which counts bytes and may include padding. The largest colour
  // value is 15 * 977 + 8 * 131 = 15703, so it never reaches the alpha byte and each pixel stays
  // opaque.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 16; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
          0xFF000000u | Uint32(x * 977 + y * 131);
  std::vector<unsigned char> png(8192);
  SDL_RWops* rw = SDL_RWFromMem(png.data(), int(png.size()));
  ASSERT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
  png.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  std::string error;
  int decoded = 0, refused = 0;
  // Lengths 0, 7, 14 and so on, each shorter than the whole file.
  for (size_t len = 0; len < png.size(); len += 7) {
    eng::Bytes cut(png.begin(), png.begin() + long(len));
    // Cleared before each call, or a message from an earlier round could pass the check.
    error.clear();
    auto t = eng::Texture2D::FromBytes(cut, error);
    (t ? decoded : refused)++;
    if (!t) EXPECT_FALSE(error.empty());
  }
  // A fixed seed gives the same damage on each run, so a failure can be repeated.
  std::mt19937 rng(3);
  for (int i = 0; i < 300; ++i) {
    eng::Bytes bad = png;
    // One to five bytes are changed per round. The XOR value runs from 1 to 255, never 0, so each
    // step does alter its byte.
    for (int k = 0; k < 1 + i % 5; ++k) bad[rng() % bad.size()] ^= Uint8(1 + rng() % 255);
    error.clear();
    auto t = eng::Texture2D::FromBytes(bad, error);
    if (t) {
      EXPECT_GT(t->width(), 0);
      ++decoded;
    } else {
      EXPECT_FALSE(error.empty());
      ++refused;
    }
  }
  // Some damaged files may still decode, so only refusals are required; the empty cut already
  // gives one.
  EXPECT_GT(refused, 0);
}

TEST_F(AssetTest, ARastersCoverIsTheBoxOfItsVisibleTexelsAndATexelMore) {
  Open(64, 64);
  struct Case {
    const char* sprite;
    float least, most;  // the cover's left and top edges (right and bottom mirrored), at 40 pixels
  };
  // frame_1: a circle of 3 in 10, its texels 8..31 of 40 and a texel more each side (7/40);
  // red: a full square.
  for (Case c : {Case{"test/frame_1", 0.12f, 0.18f}, Case{"test/red", 0, 0}}) {
    SCOPED_TRACE(c.sprite);
    auto sprite = eng::FindSprite(c.sprite);
    ASSERT_NE(sprite, nullptr);
    // Starts collapsed at the centre. If TextureFor left it alone, each edge would read 0.5 and
    // fail both cases.
    eng::UvRect cover{0.5f, 0.5f, 0.5f, 0.5f};
    ASSERT_NE(sprite->TextureFor(40, 40, &cover), nullptr);
    // The right and bottom edges are mirrored so that one range fits all four. For the circle each
    // is 7/40 = 0.175, within 0.12 to 0.18.
    for (float edge : {cover.u0, cover.v0, 1 - cover.u1, 1 - cover.v1}) {
      EXPECT_GE(edge, c.least);
      EXPECT_LE(edge, c.most);
    }
  }
}

TEST_F(AssetTest, SpritesRasteriseAgainOnlyWhenTheZoomChangesALot) {
  Open(200, 150);
  eng::Camera* cam = MakeCamera(0, 0, 2);
  MakeSprite("red", {0, 0});
  Frames(1);
  // The count keeps rising over the run, so only differences from this value mean anything.
  int made = eng::Sprite::rasterCount();
  // A unit goes from 150 / 4 = 37.5 pixels to about 36.6.
  cam->orthographicSize = 2.05f;  // a little smaller: within one size step
  Frames(1);
  EXPECT_EQ(eng::Sprite::rasterCount(), made);
  cam->orthographicSize = 1;  // twice as large on screen
  Frames(1);
  EXPECT_EQ(eng::Sprite::rasterCount(), made + 1);
  cam->orthographicSize = 2;  // back: the first raster is still cached
  Frames(1);
  EXPECT_EQ(eng::Sprite::rasterCount(), made + 1);
}

TEST_F(AssetTest, ASpriteShownAtManySizesAtOnceIsNotRasterisedEveryFrame) {
  Open(400, 300);
  MakeCamera(0, 0, 2);
  for (int i = 0; i < 6; ++i) {
    auto* r = MakeSprite("red", {-1.5f + 0.6f * i, 0});
    // The scales run from 0.075 to 2.4.
    float s = 0.3f * float(1 << i) / 4;  // six sizes, each twice the last
    r->transform().setLocalScale({s, s, 1});
  }
  // These frames make the rasters for all six sizes; the 30 that follow must make none.
  Frames(3);
  int made = eng::Sprite::rasterCount();
  Frames(30);
  EXPECT_EQ(eng::Sprite::rasterCount(), made) << "more sizes than kept rasters must not evict and remake them";
}

}  // namespace
}  // namespace ft::test
