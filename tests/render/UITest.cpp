#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "tests/render/RenderFixture.h"

namespace ft::test {
namespace {

// 256 x 192 pixels show the 1024 x 768 virtual space: 4 virtual pixels per screen pixel.
class UITest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Open(256, 192);
    MakeCamera(0, 0, 5);
    root_ = eng::Object::Create("UI Root");
    root_->AddComponent<eng::UIRoot>();
  }
  eng::Object* Node(const std::string& name, eng::Object* parent, eng::Vec2 at) {
    eng::Object* o = eng::Object::Create(name, parent ? parent : root_);
    o->transform().setLocalPosition(eng::Vec3(at));
    return o;
  }
  eng::UISprite* Square(const std::string& art, eng::Object* parent, eng::Vec2 at, float size = 80, int depth = 0) {
    auto* s = Node(art, parent, at)->AddComponent<eng::UISprite>();
    s->sprite = eng::FindSprite("test/" + art);
    s->width = s->height = size;
    s->depth = depth;
    return s;
  }
  eng::UIPanel* Panel(eng::Vec2 at, int depth, bool clip, eng::Vec2 clipSize = {200, 200}) {
    eng::Object* o = Node("Panel", nullptr, at);
    auto* p = o->AddComponent<eng::UIPanel>();
    p->depth = depth;
    p->clipping = clip;
    p->clipSize = clipSize;
    return p;
  }
  // Virtual point (x, y) to the screen pixel.
  eng::Color At(float x, float y) { return Pixel(int(128 + x / 4), int(96 - y / 4)); }
  eng::Object* root_ = nullptr;
};

TEST_F(UITest, ClippedPanelHidesAChildOutsideIt) {
  eng::UIPanel* panel = Panel({0, 0}, 0, true, {200, 200});
  Square("red", panel->gameObject(), {0, 0});
  Square("green", panel->gameObject(), {300, 0});  // beyond the clip region's right edge at 100
  Frames(1);
  EXPECT_PRED2(Near, At(0, 0), kRed);
  EXPECT_PRED2(Near, At(300, 0), kBlue);
  panel->clipping = false;
  Frames(1);
  EXPECT_PRED2(Near, At(300, 0), kGreen);
}

TEST_F(UITest, PanelsDrawInDepthOrderThenWidgets) {
  struct Case {
    const char* what;
    int panelA, panelB, widgetA, widgetB;
    eng::Color top;
  };
  const Case cases[] = {
      {"deeper panel on top, whatever the widgets", 1, 0, -5, 50, kRed},
      {"same panel depth: the later panel on top", 0, 0, 5, 0, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::UIPanel* a = Panel({0, 0}, c.panelA, false);
    eng::UIPanel* b = Panel({0, 0}, c.panelB, false);
    Square("red", a->gameObject(), {0, 0}, 80, c.widgetA);
    Square("green", b->gameObject(), {0, 0}, 80, c.widgetB);
    Frames(1);
    EXPECT_PRED2(Near, At(0, 0), c.top);
    eng::Object::DestroyImmediate(a->gameObject());
    eng::Object::DestroyImmediate(b->gameObject());
  }
  // Within one panel, widget depth orders them.
  eng::UIPanel* p = Panel({0, 0}, 0, false);
  Square("red", p->gameObject(), {0, 0}, 80, 3);
  Square("green", p->gameObject(), {0, 0}, 80, 2);
  Frames(1);
  EXPECT_PRED2(Near, At(0, 0), kRed);
}

TEST_F(UITest, AlphaPassesToChildrenButColourDoesNot) {
  eng::UISprite* parent = Square("green", nullptr, {-200, 0});
  parent->color = {0, 1, 1, 0.5f};  // the tint stays with the parent
  eng::UISprite* child = Square("red", parent->gameObject(), {400, 0});
  Frames(1);
  EXPECT_NEAR(child->finalAlpha(), 0.5f, 1e-6f);
  EXPECT_PRED2(Near, At(200, 0), (eng::Color{0.5f, 0, 0.5f}));
  EXPECT_PRED2(Near, At(-200, 0), (eng::Color{0, 0.5f, 0.5f}));
  parent->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_PRED2(Near, At(200, 0), kBlue);
}

TEST_F(UITest, SlicedFilledAndTextureWidgets) {
  // frame9: 120 x 120, a 40-unit red border around a green centre; drawn 400 x 200 virtual pixels.
  struct Case {
    const char* what;
    eng::UISpriteType type;
    float x;  // virtual x sampled, on the middle row
    eng::Color want;
  };
  const Case cases[] = {
      {"sliced keeps its border as drawn", eng::UISpriteType::Sliced, -200 + 60, kGreen},
      {"sliced border", eng::UISpriteType::Sliced, -200 + 20, kRed},
      {"simple stretches the border", eng::UISpriteType::Simple, -200 + 60, kRed},
      {"filled to half shows the left half", eng::UISpriteType::Filled, 100, kBlue},
      {"filled keeps its left part", eng::UISpriteType::Filled, -180, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* s = Square("frame9", nullptr, {0, 0});
    s->type = c.type;
    s->width = 400;
    s->height = 200;
    s->border = {40, 40};
    s->fillAmount = 0.5f;
    Frames(1);
    EXPECT_PRED2(Near, At(c.x, 0), c.want);
    eng::Object::DestroyImmediate(s->gameObject());
  }
  auto* tex = Node("Picture", nullptr, {200, 200})->AddComponent<eng::UITexture>();
  tex->SetTexture(eng::Texture2D::Solid({1, 0.5f, 0, 1}, 2, 2));
  tex->width = tex->height = 40;
  Frames(1);
  EXPECT_PRED2(Near, At(200, 200), (eng::Color{1, 0.5f, 0}));
  EXPECT_PRED2(Near, At(230, 200), kBlue);
}

TEST_F(UITest, LabelDrawsTextPixelsInLatinAndCjk) {
  if (!eng::TextRenderer::FontsAvailable()) GTEST_SKIP() << "no fonts installed";
  auto* label = Node("Label", nullptr, {0, 0})->AddComponent<eng::UILabel>();
  label->fontSize = 96;
  label->color = {1, 1, 0};
  auto countText = [&] {
    SDL_Surface* f = rs().CaptureFrame();
    int n = 0;
    for (int y = 60; y < 132; ++y)
      for (int x = 40; x < 216; ++x) {
        Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(f->pixels) + y * f->pitch)[x];
        if (((p >> 16) & 255) > 128 && ((p >> 8) & 255) > 128) ++n;  // yellow text over blue
      }
    SDL_FreeSurface(f);
    return n;
  };
  Frames(1);
  EXPECT_EQ(countText(), 0);
  for (const char* text : {"Fire!", "消防车", "しょうぼう", "소방차", "ดับไฟ", "إطفاء"}) {
    SCOPED_TRACE(text);
    label->text = text;
    Frames(1);
    EXPECT_GT(countText(), 60);
  }
  // A glyph missing from the Latin font falls back to the CJK one, so it is not a blank box.
  eng::TextStyle st;
  st.size = 40;
  EXPECT_GT(eng::TextRenderer::Measure("火", st).x, 20);
}

TEST_F(UITest, LabelWrapsToItsWidth) {
  if (!eng::TextRenderer::FontsAvailable()) GTEST_SKIP() << "no fonts installed";
  eng::TextStyle st;
  st.size = 20;
  eng::Vec2 one = eng::TextRenderer::Measure("one two three four five", st);
  st.wrapWidth = 80;
  eng::Vec2 wrapped = eng::TextRenderer::Measure("one two three four five", st);
  EXPECT_GE(wrapped.y, one.y * 2.5f);
  EXPECT_LE(wrapped.x, 80);
  eng::Vec2 cjk = eng::TextRenderer::Measure("消防车消防车消防车消防车", st);
  EXPECT_GE(cjk.y, one.y * 2);  // no spaces, still wrapped
  EXPECT_EQ(eng::TextRenderer::PlainText("<color=#ff0000>RELEASE</color>"), "RELEASE");
  // Thai has no spaces either; a mixed text keeps its Latin words in the Latin font.
  eng::Vec2 thai = eng::TextRenderer::Measure("รถดับเพลิงกู้ภัยรถดับเพลิงกู้ภัย and more", st);
  EXPECT_GE(thai.y, one.y * 2);
  EXPECT_LE(thai.x, 80);
}

TEST_F(UITest, ScrollViewMovesContentAndSpringsBack) {
  eng::UIPanel* panel = Panel({0, 0}, 0, true, {200, 200});
  auto* view = panel->gameObject()->AddComponent<eng::UIScrollView>();
  // Three 200-wide items side by side: content from -100 to 500.
  for (int i = 0; i < 3; ++i) Square(i == 1 ? "green" : "red", panel->gameObject(), {200.f * i, 0}, 200);
  Frames(1);
  EXPECT_PRED2(Near, At(0, 0), kRed);
  view->Scroll({-200, 50});  // horizontal only
  EXPECT_EQ(panel->transform().localPosition(), (eng::Vec3{-200, 0, 0}));
  EXPECT_EQ(panel->clipOffset, (eng::Vec2{200, 0}));
  Frames(1);
  EXPECT_PRED2(Near, At(0, 0), kGreen);  // the region stays, the content slid
  EXPECT_PRED2(Near, At(150, 0), kBlue);
  // Past the start it springs back so the content covers the region again.
  view->Scroll({400, 0});
  RunSeconds(1);
  EXPECT_NEAR(panel->transform().localPosition().x, 0, 0.5f);
  // A drag leaves momentum after the touch lifts.
  view->Press(true);
  for (int i = 0; i < 5; ++i) {
    view->Drag({-10, 0});  // screen pixels: 40 virtual pixels a frame
    Frames(1);
  }
  view->Press(false);
  float atRelease = panel->transform().localPosition().x;
  EXPECT_NEAR(atRelease, -200, 1);
  Frames(10);
  EXPECT_LT(panel->transform().localPosition().x, atRelease - 20);
}

}  // namespace
}  // namespace ft::test
