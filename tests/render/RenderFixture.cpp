#include "tests/render/RenderFixture.h"

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace ft::test {

eng::EngineConfig RenderTest::Config() {
  eng::EngineConfig c;
  c.resourceRoots = {std::string(FT_TEST_DATA_DIR) + "/render/resources"};
  c.scenesDir = std::string(FT_TEST_DATA_DIR) + "/render/scenes";
  return c;
}

void RenderTest::SetUp() {
  EngineTest::SetUp();
  eng::SpriteAtlas::SetSearchRoots({});
}

void RenderTest::Open(int w, int h) { ASSERT_TRUE(rs().OpenHeadless(w, h)); }

namespace {
// Mesa's GL driver keeps allocations until it is unloaded, and then its frames can no longer
// be named for a suppression: allocations on this thread during a GL session are not tracked.
void TrackLeaks(bool on) {
#if defined(__SANITIZE_ADDRESS__)
  on ? __lsan_enable() : __lsan_disable();
#else
  (void)on;
#endif
}
}  // namespace

bool RenderTest::OpenGlWindow(int w, int h) {
  TrackLeaks(false);
  glSession_ = true;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  glWindow_ = SDL_CreateWindow("test", 0, 0, w, h, 0);
  return glWindow_ && rs().DrawInto(glWindow_, {.vsync = false});
}

void RenderTest::TearDown() {
  if (glSession_) {
    // The next test in this process gets the video driver it would have had.
    rs().Close();
    if (glWindow_) SDL_DestroyWindow(glWindow_);
    glWindow_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
    glSession_ = false;
    TrackLeaks(true);
  }
  EngineTest::TearDown();
}

eng::Camera* RenderTest::MakeCamera(float x, float y, float size, eng::Color bg) {
  eng::Object* o = eng::Object::Create("Main Camera");
  o->setTag("MainCamera");
  o->transform().setPosition({x, y, -10});
  auto* cam = o->AddComponent<eng::Camera>();
  cam->orthographicSize = size;
  cam->backgroundColor = bg;
  return cam;
}

eng::SpriteRenderer* RenderTest::MakeSprite(const std::string& name, eng::Vec2 at, int order) {
  eng::Object* o = eng::Object::Create(name);
  o->transform().setPosition(eng::Vec3(at));
  auto* sr = o->AddComponent<eng::SpriteRenderer>();
  sr->sprite = eng::FindSprite("test/" + name);
  sr->sortingOrder = order;
  return sr;
}

bool NearWithin(eng::Color a, eng::Color b, float tol) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

std::string Describe(eng::Color c) {
  std::ostringstream s;
  s << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  return s.str();
}

}  // namespace ft::test
