/*
 * Draws each widget at the moment it is called and works out clicks from one shared pointer state;
 * no widget objects are kept. BeginFrame must run before the frame's GUI calls: it folds the input
 * events into the pointer, ages the text cache and empties the scroll stack. Widget rectangles go
 * through ToScreen, which adds the innermost scroll view's offset, so BeginScrollView and
 * EndScrollView have to enclose their content in pairs. With drawing off or no current renderer,
 * sizes, clicks and scrolling are still computed and just the painting is skipped.
 */
#include "engine/render/Gui.h"

#include <SDL.h>

#include <cmath>
#include <list>
#include <map>
#include <sstream>

#include "engine/render/Draw.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace eng {

Color GUI::color = Color::White();
Color GUI::contentColor = Color::White();
float GUI::fontSize = 20;
TextAnchor GUI::alignment = TextAnchor::UpperLeft;
bool GUI::richText = true;

namespace {

// The two flags pressed and released and dragDelta cover one frame and are cleared by BeginFrame;
// the rest carries over until a later event changes it.
struct Pointer {
  Vec2 pos, pressPos;
  bool held = false, pressed = false, released = false;
  Vec2 dragDelta;
  // Length of the path moved since the press, not the distance from it: 8 pixels out and 8 back
  // count as 16.
  float dragDistance = 0;
} g_ptr;

struct ScrollFrame {
  ScreenRect screenRect;  // where the view is on screen
  Vec2 offset;            // content point + offset = screen point
  ScreenRect prevClip;
  bool hadClip;
};
std::vector<ScrollFrame> g_scroll;
bool g_drawing = true;

// The renderer to draw on, or null when this GUI pass does not draw.
SDL_Renderer* Target() { return g_drawing ? gpu::Current() : nullptr; }

Vec2 Offset() { return g_scroll.empty() ? Vec2{} : g_scroll.back().offset; }
ScreenRect ToScreen(const ScreenRect& r) {
  Vec2 o = Offset();
  return {r.x + o.x, r.y + o.y, r.width, r.height};
}
// Inside a scroll view the point must also lie in the view's visible part, so a button scrolled
// out of sight takes no clicks.
bool PointerIn(const ScreenRect& screen, Vec2 p) {
  if (!screen.Contains(p)) return false;
  return g_scroll.empty() || g_scroll.back().screenRect.Contains(p);
}

// Text pictures are kept while they are drawn.
struct CachedText {
  std::shared_ptr<Texture2D> tex;
  std::uint64_t lastFrame = 0;
};
std::map<std::string, CachedText> g_texts;
std::uint64_t g_frame = 0;

// The text colour is painted into the picture and so is part of the key, while GUI::color is
// applied at draw time, so a fade reuses one picture. The cache owns the texture; a failed render
// returns null and leaves an empty entry, which the next call tries to fill again.
Texture2D* TextTexture(const std::string& text, const TextStyle& st) {
  std::ostringstream key;
  key << st.size << '|' << st.wrapWidth << '|' << int(st.align) << '|' << st.richText << '|' << int(st.effect) << '|'
      << st.color.r << ',' << st.color.g << ',' << st.color.b << ',' << st.color.a << '|' << text;
  auto& e = g_texts[key.str()];
  e.lastFrame = g_frame;
  if (!e.tex) {
    SDL_Surface* s = TextRenderer::Render(text, st);
    if (!s) return nullptr;
    e.tex = Texture2D::FromSurface(s);
  }
  return e.tex.get();
}

const std::shared_ptr<Texture2D>& RoundedBox() {
  static std::shared_ptr<Texture2D> box = [] {
    const int n = 48, r = 16;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // The distance to the nearest point of the inner square from 16 to 32 rounds the corners,
        // and the half-pixel terms smooth the edge. Pixel (0, 24) has d = 15.5 and alpha 1; pixel
        // (0, 0) has d of about 21.9 and alpha 0.
        float cx = std::clamp(x + 0.5f, float(r), float(n - r)), cy = std::clamp(y + 0.5f, float(r), float(n - r));
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        float a = mathf::Clamp01(r - d + 0.5f);
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
            (Uint32(a * 255 + 0.5f) << 24) | 0xFFFFFFu;
      }
    return Texture2D::FromSurface(s);
  }();
  return box;
}

void NineSlice(SDL_Renderer* r, SDL_Texture* tex, int texSize, int border, const ScreenRect& d, Color c) {
  // Corners are capped at half the target so that opposite ones never overlap: a wide box 20
  // pixels high gets 10-pixel corners, squeezed from the full 16 texels, and a middle row of no
  // height.
  float b = std::min({float(border), d.width / 2, d.height / 2});
  int tb = border;
  float xs[4] = {d.x, d.x + b, d.xMax() - b, d.xMax()};
  float ys[4] = {d.y, d.y + b, d.yMax() - b, d.yMax()};
  int us[4] = {0, tb, texSize - tb, texSize};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      SDL_Rect src{us[i], us[j], us[i + 1] - us[i], us[j + 1] - us[j]};
      draw::Rect(r, tex, &src, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, c);
    }
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

TextAlign HAlign(TextAnchor a) {
  // Anchors are numbered row by row, three to a row: MiddleRight is 5, so the remainder gives
  // column 2 and the quotient, used in Label, row 1.
  int i = int(a) % 3;
  return i == 0 ? TextAlign::Left : i == 1 ? TextAlign::Center : TextAlign::Right;
}

}  // namespace

namespace gui {
void BeginFrame(const std::vector<InputEvent>& events) {
  ++g_frame;
  g_ptr.pressed = g_ptr.released = false;
  g_ptr.dragDelta = {};
  for (auto& e : events) {
    if (e.finger != 0) continue;
    Vec2 p{e.x, e.y};
    switch (e.kind) {
      case InputEvent::FingerDown:
        g_ptr.held = g_ptr.pressed = true;
        // The position jumps to the new press without adding to dragDelta, so the gap from the
        // previous touch scrolls nothing.
        g_ptr.pos = g_ptr.pressPos = p;
        g_ptr.dragDistance = 0;
        break;
      case InputEvent::FingerMove:
        g_ptr.dragDelta += p - g_ptr.pos;
        g_ptr.dragDistance += (p - g_ptr.pos).Length();
        g_ptr.pos = p;
        break;
      case InputEvent::FingerUp:
        // Scripted "up" lines carry no position: the finger leaves where it was.
        g_ptr.held = false;
        g_ptr.released = true;
        break;
      default: break;
    }
  }
  // Text pictures not drawn for a while go.
  for (auto it = g_texts.begin(); it != g_texts.end();)
    it = (g_frame - it->second.lastFrame > 120) ? g_texts.erase(it) : std::next(it);
  g_scroll.clear();
}

void SetDrawing(bool on) { g_drawing = on; }

void Reset() {
  g_texts.clear();
  g_scroll.clear();
  g_ptr = {};
  TextRenderer::CloseFonts();
}
}  // namespace gui

Vec2 GUI::pointerPosition() { return g_ptr.pos; }
bool GUI::pointerHeld() { return g_ptr.held; }
bool GUI::pointerPressedThisFrame() { return g_ptr.pressed; }
bool GUI::pointerReleasedThisFrame() { return g_ptr.released; }

void GUI::DrawTexture(const ScreenRect& r, Texture2D* texture) {
  SDL_Renderer* sdl = Target();
  if (!sdl || !texture) return;
  draw::Rect(sdl, texture->Get(), nullptr, ToScreen(r), color);
}

void GUI::DrawSprite(const ScreenRect& r, Sprite* sprite) {
  SDL_Renderer* sdl = Target();
  if (!sdl || !sprite) return;
  draw::Rect(sdl, sprite->TextureFor(r.width, r.height), nullptr, ToScreen(r), color);
}

void GUI::Box(const ScreenRect& r, Color fill) {
  SDL_Renderer* sdl = Target();
  if (!sdl) return;
  NineSlice(sdl, RoundedBox()->Get(), 48, 16, ToScreen(r), Mul(fill, color));
}

Vec2 GUI::CalcSize(const std::string& text, float wrapWidth) {
  TextStyle st;
  st.size = fontSize;
  st.wrapWidth = wrapWidth;
  st.richText = richText;
  return TextRenderer::Measure(text, st);
}

float GUI::Label(const ScreenRect& r, const std::string& text) {
  SDL_Renderer* sdl = Target();
  TextStyle st;
  st.size = fontSize;
  st.color = contentColor;
  st.wrapWidth = r.width > 0 ? r.width : 0;
  st.align = HAlign(alignment);
  st.richText = richText;
  // Without a renderer the height is still measured, so callers can place what comes below the
  // text.
  if (!sdl) return TextRenderer::Measure(text, st).y;
  Texture2D* t = TextTexture(text, st);
  if (!t) return 0;
  ScreenRect s = ToScreen(r);
  float w = float(t->width()), h = float(t->height());
  int row = int(alignment) / 3;
  float y = row == 0 ? s.y : row == 1 ? s.y + (s.height - h) / 2 : s.yMax() - h;
  float x = s.x;
  if (r.width <= 0) x = s.x;
  draw::Rect(sdl, t->Get(), nullptr, {std::round(x), std::round(y), w, h}, color);
  return h;
}

bool GUI::Button(const ScreenRect& r, const std::string& text) {
  ScreenRect s = ToScreen(r);
  bool over = g_ptr.held && PointerIn(s, g_ptr.pos) && PointerIn(s, g_ptr.pressPos);
  // The 12-pixel limit on travel tells a click from a scroll drag that happens to end on the same
  // button.
  bool clicked = g_ptr.released && PointerIn(s, g_ptr.pos) && PointerIn(s, g_ptr.pressPos) && g_ptr.dragDistance < 12;
  if (SDL_Renderer* sdl = Target()) {
    Color face = over ? Color{0.93f, 0.45f, 0.1f, 1} : Color{1.f, 0.6f, 0.15f, 1};
    NineSlice(sdl, RoundedBox()->Get(), 48, 16, {s.x, s.y + 3, s.width, s.height}, Mul({0.6f, 0.25f, 0.05f, 1}, color));
    // The dark base reaches 3 pixels below the rectangle; 5 pixels of it show under the face at
    // rest and 3 while pressed, which makes the button sink.
    NineSlice(sdl, RoundedBox()->Get(), 48, 16, {s.x, s.y + (over ? 2.f : 0.f), s.width, s.height - 2},
              Mul(face, color));
    TextStyle st;
    st.size = fontSize;
    st.color = contentColor;
    st.align = TextAlign::Center;
    st.effect = TextEffect::Shadow;
    st.effectColor = {0.45f, 0.18f, 0.02f, 0.8f};
    st.richText = richText;
    if (Texture2D* t = TextTexture(text, st)) {
      float w = float(t->width()), h = float(t->height());
      draw::Rect(sdl, t->Get(), nullptr,
                 {std::round(s.x + (s.width - w) / 2), std::round(s.y + (s.height - h) / 2 + (over ? 2.f : 0.f)), w, h},
                 color);
    }
  }
  return clicked;
}

Vec2 GUI::BeginScrollView(const ScreenRect& position, Vec2 scroll, const ScreenRect& view) {
  ScreenRect screen = ToScreen(position);
  // What counts is where the press began, so a drag goes on after the finger leaves the view.
  // Moving up 10 pixels raises scroll.y by 10.
  if (g_ptr.held && screen.Contains(g_ptr.pressPos)) scroll -= g_ptr.dragDelta;
  // Content 500 pixels high in a 200-pixel view scrolls from 0 to 300; content smaller than the
  // view stays at 0.
  scroll.x = mathf::Clamp(scroll.x, 0, std::max(0.f, view.width - position.width));
  scroll.y = mathf::Clamp(scroll.y, 0, std::max(0.f, view.height - position.height));
  ScrollFrame f;
  f.screenRect = g_scroll.empty() ? screen : screen.Intersect(g_scroll.back().screenRect);
  // With the view at screen y 100, view.y 0 and scroll.y 50, content y 60 lands at 110.
  f.offset = {screen.x - view.x - scroll.x, screen.y - view.y - scroll.y};
  SDL_Renderer* sdl = Target();
  f.hadClip = sdl && SDL_RenderIsClipEnabled(sdl);
  if (sdl) {
    f.prevClip = draw::CurrentClip(sdl);
    draw::SetClip(sdl, &f.screenRect);
  }
  g_scroll.push_back(f);
  return scroll;
}

void GUI::EndScrollView() {
  // An end without a matching begin does nothing.
  if (g_scroll.empty()) return;
  ScrollFrame f = g_scroll.back();
  g_scroll.pop_back();
  if (SDL_Renderer* sdl = Target()) draw::SetClip(sdl, f.hadClip ? &f.prevClip : nullptr);
}

}  // namespace eng
