#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/CoverTriangle.h"
#include "engine/render/Draw.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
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
  void DrawOnBlack(eng::draw::QuadBatch& batch, SDL_Texture* tex = eng::Texture2D::White()->Get()) {
    SDL_Renderer* r = rs().sdl();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    batch.Draw(r, tex, SDL_BLENDMODE_BLEND);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch), 0) << SDL_GetError();
    frame_.assign(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + 320 * 240);
    SDL_FreeSurface(s);
  }
  Uint32 At(int x, int y) const { return frame_[size_t(y) * 320 + x] & 0xFFFFFF; }
  /// A sprite read from SVG text; null, and a failure saying why, when it does not read.
  static std::shared_ptr<eng::Sprite> SvgSprite(const std::string& svg) {
    std::string error;
    auto sprite = eng::Sprite::FromSvg("picture", eng::Bytes(svg.begin(), svg.end()), error);
    if (!sprite) ADD_FAILURE() << error;
    return sprite;
  }
  /// A particle system that keeps the particles it is told to emit where they start, for long:
  /// a still picture to look at.
  static eng::ParticleSystem* StillParticles() {
    auto* ps = eng::Object::Create("Particles")->AddComponent<eng::ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = {0, 0};
    ps->startLifetime = {10, 10};
    ps->radius = 0;
    return ps;
  }
  /// The lit pixels of frame `a`, and the channels where `b` differs from it by more than 1.
  static std::pair<int, int> LitAndDiffering(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int lit = 0, differ = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      lit += (a[i] & 0xFFFFFF) != 0;
      for (int shift : {0, 8, 16}) differ += std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)) > 1;
    }
    return {lit, differ};
  }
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

TEST_P(QuadBatchTest, AQuadCutToItsTexturesCoverDrawsTheSamePicture) {
  // A white circle of 3 in 10, rasterised at 40 pixels: clear beyond 8..32 on both axes.
  auto sprite = eng::FindSprite("test/frame_1");
  ASSERT_NE(sprite, nullptr);
  eng::UvRect cover;
  SDL_Texture* tex = sprite->TextureFor(40, 40, &cover);
  ASSERT_NE(tex, nullptr);
  ASSERT_LT(cover.u1 - cover.u0, 0.8f);
  for (float degrees : {0.f, 30.f, -75.f}) {
    SCOPED_TRACE("degrees " + std::to_string(degrees));
    std::vector<Uint32> frames[2];
    for (int cut = 0; cut < 2; ++cut) {
      eng::draw::QuadBatch batch;
      batch.Add(150.5f, 110.25f, 120, 80, degrees, {1, 0.5f, 0.25f, 1}, cut ? cover : eng::UvRect{});
      DrawOnBlack(batch, tex);
      frames[cut] = frame_;
    }
    auto [lit, differ] = LitAndDiffering(frames[0], frames[1]);
    EXPECT_GT(lit, 2000);  // an ellipse of about 72 x 48 pixels
    EXPECT_EQ(differ, 0);
  }
}

TEST_P(QuadBatchTest, AQuadDrawnAsTheTriangleAroundItsPictureDrawsTheSamePicture) {
  // A flame: wide and round below, a point above; its triangle is smaller than its box.
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="140" viewBox="0 0 100 140">)"
      R"(<path d="M50,10 C60,50 95,80 92,110 C90,135 10,135 8,110 C5,80 40,50 50,10 Z" fill="#ffffff"/></svg>)";
  auto flame = SvgSprite(svg);
  ASSERT_NE(flame, nullptr);
  eng::UvRect box;
  SDL_Texture* boxed = flame->TextureFor(70, 98, &box);
  eng::TriangleCover triangle;
  SDL_Texture* padded = flame->TriangleTextureFor(70, 98, &triangle);
  ASSERT_NE(boxed, nullptr);
  ASSERT_NE(padded, nullptr);
  for (float degrees : {0.f, 20.f, -110.f}) {
    SCOPED_TRACE("degrees " + std::to_string(degrees));
    std::vector<Uint32> frames[2];
    for (int asTriangle = 0; asTriangle < 2; ++asTriangle) {
      eng::draw::QuadBatch batch;
      if (asTriangle)
        batch.AddTriangle(150.5f, 110.25f, 70, 98, degrees, {1, 0.5f, 0.25f, 1}, triangle);
      else
        batch.Add(150.5f, 110.25f, 70, 98, degrees, {1, 0.5f, 0.25f, 1}, box);
      DrawOnBlack(batch, asTriangle ? padded : boxed);
      frames[asTriangle] = frame_;
    }
    auto [lit, differ] = LitAndDiffering(frames[0], frames[1]);
    EXPECT_GT(lit, 3000);
    EXPECT_EQ(differ, 0);
  }
}

// The triangle around a raster's picture holds every texel with any alpha and one texel
// round it, and comes only when it is smaller than the cover's box.
TEST(TriangleCoverTest, HoldsThePictureAndComesOnlyWhenSmallerThanTheBox) {
  struct Case {
    const char* name;
    bool (*shows)(float x, float y);  // on a 64 x 64 raster, from its centre
    bool triangle;
  };
  for (Case c :
       {Case{"a wedge", [](float x, float y) { return y > -28 && y < 28 && std::fabs(x) < (28 - y) / 2; }, true},
        Case{"a disc", [](float x, float y) { return x * x + y * y < 28 * 28; }, false},
        Case{"a square", [](float x, float y) { return std::fabs(x) < 20 && std::fabs(y) < 20; }, false}}) {
    SCOPED_TRACE(c.name);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
            c.shows(x + 0.5f - 32, y + 0.5f - 32) ? 0xFFFFFFFFu : 0u;
    auto around = eng::TriangleAroundCover(s);
    ASSERT_TRUE(around);
    auto inside = [&](float x, float y) {  // on or inside the triangle
      int sides = 0;
      for (int i = 0; i < 3; ++i) {
        eng::Vec2 a = (*around)[i], b = (*around)[(i + 1) % 3];
        sides += (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) >= -1e-3f ? 1 : -1;
      }
      return std::abs(sides) == 3;
    };
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (c.shows(x + 0.5f - 32, y + 0.5f - 32))
          for (float cx : {x - 1.f, x + 2.f})
            for (float cy : {y - 1.f, y + 2.f}) ASSERT_TRUE(inside(cx, cy)) << x << ", " << y;
    // The box quads are cut to: the texels with alpha, one texel wider all round.
    int x0 = 64, y0 = 64, x1 = 0, y1 = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (c.shows(x + 0.5f - 32, y + 0.5f - 32))
          x0 = std::min(x0, x - 1), y0 = std::min(y0, y - 1), x1 = std::max(x1, x + 2), y1 = std::max(y1, y + 2);
    SDL_Surface* padded = nullptr;
    auto cover = eng::MakeTriangleCover(s, {x0 / 64.f, y0 / 64.f, x1 / 64.f, y1 / 64.f}, &padded);
    EXPECT_EQ(cover.has_value(), c.triangle);
    if (cover) {
      ASSERT_NE(padded, nullptr);
      for (const eng::Vec2& uv : cover->uv) {
        EXPECT_GE(uv.x, 0);
        EXPECT_LE(uv.x, 1);
        EXPECT_GE(uv.y, 0);
        EXPECT_LE(uv.y, 1);
      }
      // The raster sits at the cover's box in the padded copy.
      int left = int(std::lround(cover->box.u0 * padded->w)), top = int(std::lround(cover->box.v0 * padded->h));
      EXPECT_EQ(std::lround((cover->box.u1 - cover->box.u0) * padded->w), 64);
      for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 5)
          EXPECT_EQ(reinterpret_cast<Uint32*>(static_cast<Uint8*>(padded->pixels) +
                                              (y + top) * padded->pitch)[x + left],
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x]);
      SDL_FreeSurface(padded);
    }
    SDL_Surface* clear = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(clear, nullptr, 0);
    EXPECT_FALSE(eng::TriangleAroundCover(clear));
    SDL_FreeSurface(clear);
    SDL_FreeSurface(s);
  }
}

// Particle systems drawn one after another with the same texture and blending go to the
// screen as one batch, and nothing drawn between them changes places with them.
TEST_P(QuadBatchTest, ARunOfParticleSystemsIsOneBatchInItsPlaceInTheOrder) {
  struct Step {
    const char* sprite;  // a sprite renderer of "test/<sprite>", or null: a particle system
    eng::Color color;
    eng::ParticleBlend blend = eng::ParticleBlend::Alpha;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;  // back to front, all over pixel (160, 120)
    eng::Color top;
    int batches;
  };
  const eng::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  for (const Case& c : {
           Case{"one texture", {{nullptr, red}, {nullptr, blue}}, blue, 1},
           Case{"other blending between",
                {{nullptr, red}, {nullptr, green, eng::ParticleBlend::Additive}, {nullptr, blue}},
                blue,
                3},
           Case{"a sprite after", {{nullptr, red}, {"green", green}}, green, 1},
           Case{"a sprite between", {{nullptr, red}, {"green", green}, {nullptr, blue}}, blue, 2},
       }) {
    SCOPED_TRACE(c.name);
    std::vector<eng::Object*> made;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& st = c.steps[i];
      if (st.sprite) {
        made.push_back(MakeSprite(st.sprite, {0, 0}, int(i))->gameObject());
        continue;
      }
      eng::ParticleSystem* ps = StillParticles();
      ps->startSize = {1, 1};
      ps->startColor = st.color;
      ps->blend = st.blend;
      ps->sortingOrder = int(i);
      ps->Emit(1);
      made.push_back(ps->gameObject());
    }
    Frames(1);
    EXPECT_PRED2(Near, Pixel(160, 120), c.top) << Describe(Pixel(160, 120));
    EXPECT_EQ(rs().stats().quadBatchesDrawn, c.batches);
    for (eng::Object* o : made) eng::Object::DestroyImmediate(o);
  }
}

// The systems of one effect draw from one raster, chosen by the largest particle they can
// start: whatever sizes happen to be alive, all fires' flames are one batch.
TEST_P(QuadBatchTest, SystemsOfOnePictureShareARasterWhateverTheSizesAlive) {
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                          R"(<circle cx="50" cy="50" r="45" fill="#ffffff"/></svg>)";
  auto dot = SvgSprite(svg);
  ASSERT_NE(dot, nullptr);
  std::vector<eng::Object*> made;
  // Both end up alike; only the particles they hold differ: a full-sized one and a small one,
  // several raster steps apart.
  for (float alive : {1.2f, 0.3f}) {
    eng::ParticleSystem* ps = StillParticles();
    ps->gameObject()->transform().setPosition({alive > 1 ? -1.f : 1.f, 0, 0});
    ps->texture = dot;
    ps->startSize = {alive, alive};
    ps->Emit(1);
    ps->startSize = {0.3f, 1.2f};
    made.push_back(ps->gameObject());
  }
  Frames(1);
  EXPECT_EQ(rs().stats().quadBatchesDrawn, 1);
  // Both drawn: a white dot a unit (24 pixels) either side of the middle.
  EXPECT_PRED2(Near, Pixel(160 - 24, 120), (eng::Color{1, 1, 1, 1})) << Describe(Pixel(160 - 24, 120));
  EXPECT_PRED2(Near, Pixel(160 + 24, 120), (eng::Color{1, 1, 1, 1})) << Describe(Pixel(160 + 24, 120));
  for (eng::Object* o : made) eng::Object::DestroyImmediate(o);
}

// A particle is drawn at its size: round when it has no picture, square when its picture is,
// and from a raster of its size, so that a gap a tenth of its width still shows (a raster
// chosen far too small blurs it away; a wrong aspect draws an oval).
TEST_P(QuadBatchTest, AParticleIsDrawnRoundOrSharpAtItsSize) {
  struct Case {
    const char* name;
    const char* shapes;  // SVG shapes on 100 x 100; none: the soft round dot
    int gapAt;           // a pixel of row 120 that a gap in the picture leaves dark; 0: none
  };
  for (const Case& c :
       {Case{"no picture", nullptr, 0}, Case{"a square", R"(<rect width="100" height="100" fill="#fff"/>)", 0},
        // The gap, 60 to 70 of 100, is pixels 165 to 169.
        Case{"a square with a gap",
             R"(<rect width="60" height="100" fill="#fff"/><rect x="70" width="30" height="100" fill="#fff"/>)",
             167}}) {
    SCOPED_TRACE(c.name);
    eng::ParticleSystem* ps = StillParticles();
    eng::Object* o = ps->gameObject();
    if (c.shapes) {
      ps->texture = SvgSprite(std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)") +
                              c.shapes + "</svg>");
      ASSERT_NE(ps->texture, nullptr);
    }
    ps->startSize = {2, 2};  // 48 pixels across at 24 a unit, about (160, 120)
    ps->Emit(1);
    Frames(1);
    // The lit part's extent along row 120 and column 160.
    auto extent = [&](bool across) {
      int first = -1, last = -1;
      for (int i = 0; i < (across ? 320 : 240); ++i)
        if ((across ? Pixel(i, 120) : Pixel(160, i)).r > 0.1f) last = i, first = first < 0 ? i : first;
      return first < 0 ? 0 : last - first + 1;
    };
    int across = extent(true), down = extent(false);
    EXPECT_NEAR(across, down, 2);
    if (!c.shapes) {
      EXPECT_GT(across, 30);
      EXPECT_LE(across, 48);
    } else {
      EXPECT_NEAR(across, 48, 2);
      EXPECT_PRED2(Near, Pixel(160 + 21, 120), (eng::Color{1, 1, 1, 1})) << Describe(Pixel(160 + 21, 120));
    }
    if (c.gapAt) EXPECT_LT(Pixel(c.gapAt, 120).r, 0.25f) << Describe(Pixel(c.gapAt, 120));
    eng::Object::DestroyImmediate(o);
  }
}

// Quads cut to the target: what is left is the part inside, mapped onto the texture as
// before, and nothing of a quad wholly outside.
TEST(QuadWithinTest, AQuadAcrossTheEdgeKeepsItsInsideAndItsTextureMapping) {
  struct Case {
    const char* name;
    float x, y, degrees;  // a 40 x 20 quad's centre and turn, on a 100 x 80 target
    float area;           // of what is left
    size_t corners;
  };
  for (Case c : {Case{"inside", 50, 40, 0, 800, 4}, Case{"across the left edge", 10, 40, 0, 600, 4},
                 Case{"over a corner", 95, 75, 0, 25 * 15, 4}, Case{"turned across the top", 50, 0, 90, 400, 4},
                 Case{"turned about the corner", 0, 0, 45, 100, 3}, Case{"wholly outside", -30, 40, 0, 0, 0},
                 Case{"outside, though not beyond one edge", 115, 95, 45, 0, 0}}) {
    SCOPED_TRACE(c.name);
    const SDL_FRect bounds{0, 0, 100, 80};
    float a = -c.degrees * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
    auto at = [&](float u, float v) {  // the quad's map from its texture to the target
      float dx = (u - 0.5f) * 40, dy = (v - 0.5f) * 20;
      return SDL_FPoint{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
    };
    SDL_Vertex corners[4];
    int n = 0;
    for (auto [u, v] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}})
      corners[n++] = {at(u, v), {255, 255, 255, 255}, {u, v}};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    eng::draw::AddQuadWithin(vertices, indices, corners, bounds);
    if (c.corners == 0) {
      EXPECT_TRUE(vertices.empty());
      EXPECT_TRUE(indices.empty());
      continue;
    }
    float area = 0;
    ASSERT_EQ(indices.size() % 3, 0u);
    for (size_t i = 0; i < indices.size(); i += 3) {
      const SDL_FPoint &p = vertices[indices[i]].position, &q = vertices[indices[i + 1]].position,
                       &r = vertices[indices[i + 2]].position;
      area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    EXPECT_GE(vertices.size(), c.corners);
    for (const SDL_Vertex& v : vertices) {
      EXPECT_GE(v.position.x, bounds.x - 1e-3f);
      EXPECT_LE(v.position.x, bounds.x + bounds.w + 1e-3f);
      EXPECT_GE(v.position.y, bounds.y - 1e-3f);
      EXPECT_LE(v.position.y, bounds.y + bounds.h + 1e-3f);
      SDL_FPoint mapped = at(v.tex_coord.x, v.tex_coord.y);
      EXPECT_NEAR(mapped.x, v.position.x, 1e-3f);
      EXPECT_NEAR(mapped.y, v.position.y, 1e-3f);
    }
    EXPECT_NEAR(area, c.area, 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, QuadBatchTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Gl" : "Software"; });

}  // namespace
}  // namespace ft::test
