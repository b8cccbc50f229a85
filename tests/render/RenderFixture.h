#pragma once
// A fresh engine with the render tests' art, drawing off-screen.
#include <string>

struct SDL_Window;

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {

class RenderTest : public EngineTest {
 protected:
  eng::EngineConfig Config() override;
  void SetUp() override;

  eng::RenderSystem& rs() { return engine().Service<eng::RenderSystem>(); }
  /// Opens a w x h off-screen target.
  void Open(int w, int h);
  /// Opens a window on SDL's offscreen video driver, drawn by a real GL renderer (Mesa);
  /// false when there is none. Windows are at least 320 x 240.
  bool OpenGlWindow(int w, int h);
  void TearDown() override;
  /// A camera tagged "MainCamera" at (x, y) showing `size` units above and below, clearing to `bg`.
  eng::Camera* MakeCamera(float x, float y, float size, eng::Color bg = {0, 0, 1, 1});
  /// An object with a sprite renderer of "test/<name>".
  eng::SpriteRenderer* MakeSprite(const std::string& name, eng::Vec2 at, int order = 0);
  eng::Color Pixel(int x, int y) { return rs().PixelAt(x, y); }

 private:
  SDL_Window* glWindow_ = nullptr;
  bool glSession_ = false;
};

/// Plain colours the drawing tests paint with and look for.
inline const eng::Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kYellow{1, 1, 0};

/// True when the two colours match within `tol` per channel (alpha ignored).
bool NearWithin(eng::Color a, eng::Color b, float tol);
inline bool Near(eng::Color a, eng::Color b) { return NearWithin(a, b, 0.08f); }
std::string Describe(eng::Color c);

}  // namespace ft::test
