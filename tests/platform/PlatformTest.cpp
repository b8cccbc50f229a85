/*
 * Feeds SDL events to eng::Platform and checks what reaches the engine: input, screen size, focus,
 * time scale and full screen. The fixture opens a 320x240 window over the engine of RenderTest.
 * The tests build events with small helpers, push them into SDL's own queue and let PumpEvents
 * translate them, then read the result with TakeInput or from the engine's state. Since that queue
 * is shared with SDL, it is emptied before a test counts what its own events produced.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "tests/render/RenderFixture.h"

namespace ft::test {
namespace {

// The platform on SDL's dummy video driver: a real window and event queue, no display.
class PlatformTest : public RenderTest {
 protected:
  // The driver name must be in the environment before the video subsystem starts, as SDL reads it
  // then. The last argument of setenv, 0, keeps a driver the caller has already chosen. A skip
  // returns from here with platform_ still null, which the reset in TearDown accepts.
  void SetUp() override {
    RenderTest::SetUp();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    platform_ = std::make_unique<eng::Platform>(engine());
    ASSERT_TRUE(platform().OpenWindow({320, 240}, "test")) << SDL_GetError();
  }
  // The platform was built on the engine, so it is destroyed first, while the engine still exists.
  void TearDown() override {
    platform_.reset();
    RenderTest::TearDown();
  }
  eng::Platform& platform() { return *platform_; }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // SDL_Event is a union, so motion and button events fill different members. A motion carries the
  // left button in its state, which makes it a drag; with state 0 it would be a hover and post
  // nothing.
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
  }
  // SDL gives touch positions as fractions of the window, so x = 0.5 means the middle whatever the
  // size.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
  }
  // Carries the id of the real window, as an event from SDL would.
  SDL_Event Window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(platform().window().sdl());
    return e;
  }
  // Handles exactly one event. Pumping first brings what the system still holds into the queue, so
  // that the flush drops it too; a flush alone could leave late window events to be handled along
  // with e.
  void Deliver(SDL_Event e) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Push(e);
    platform().PumpEvents();
  }

  std::unique_ptr<eng::Platform> platform_;
};

TEST_F(PlatformTest, EventsBecomeEngineInput) {
  EXPECT_EQ(engine().screenWidth(), 320);
  EXPECT_EQ(engine().screenHeight(), 240);
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Push(Mouse(SDL_MOUSEMOTION, 30, 40));
  Push(Mouse(SDL_MOUSEBUTTONUP, 30, 40));
  // Finger ids are arbitrary, while the engine counts from 0. Finger 77 gets index 0 and 99 gets
  // 1; when 77 lifts, 0 is free again and 55 gets it, though 99 is still down.
  Push(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  Push(Finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f));
  Push(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  Push(Finger(SDL_FINGERDOWN, 55, 0.2f, 0.2f));  // takes the freed index
  Push(Key(SDLK_ESCAPE));
  Push(Key(SDLK_AC_BACK));
  Push(Key(SDLK_a));
  EXPECT_TRUE(platform().PumpEvents());
  auto ev = engine().TakeInput();
  ASSERT_EQ(ev.size(), 10u);
  using K = eng::InputEvent;
  struct Want {
    K::Kind kind;
    int finger;
    float x, y;
    const char* key;
  };
  // Touches arrive scaled to the 320x240 screen: (0.5, 0.25) becomes (160, 60) and (0.1, 0.1)
  // becomes (32, 24). The left mouse button acts as finger 0, and the Back key reports the same
  // name as Escape.
  const Want want[] = {{K::FingerDown, 0, 10, 20, ""},  {K::FingerMove, 0, 30, 40, ""},
                       {K::FingerUp, 0, 30, 40, ""},    {K::FingerDown, 0, 160, 60, ""},
                       {K::FingerDown, 1, 32, 24, ""},  {K::FingerUp, 0, 160, 60, ""},
                       {K::FingerDown, 0, 64, 48, ""},  {K::KeyDown, 0, 0, 0, "escape"},
                       {K::KeyDown, 0, 0, 0, "escape"}, {K::KeyDown, 0, 0, 0, "a"}};
  for (size_t i = 0; i < ev.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ev[i].kind, want[i].kind);
    EXPECT_EQ(ev[i].finger, want[i].finger);
    EXPECT_NEAR(ev[i].x, want[i].x, 1e-3f);
    EXPECT_NEAR(ev[i].y, want[i].y, 1e-3f);
    EXPECT_EQ(ev[i].key, want[i].key);
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // A quit shows up twice, in the return value of PumpEvents and in the engine's flag.
  EXPECT_FALSE(platform().PumpEvents());
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(PlatformTest, EventsThatAreNotTheGamesTouchesOrKeysPostNothing) {
  // Most cases are an event that would count, spoiled in one field, so an empty result points to
  // that field.
  SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  right.button.button = SDL_BUTTON_RIGHT;
  SDL_Event hover = Mouse(SDL_MOUSEMOTION, 10, 10);
  hover.motion.state = 0;
  SDL_Event touchCopyDown = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  // SDL also sends mouse events made from touches, marked with this id. Taking them would post
  // each touch twice, once as a finger and once as a mouse.
  touchCopyDown.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event touchCopyMove = Mouse(SDL_MOUSEMOTION, 10, 10);
  touchCopyMove.motion.which = SDL_TOUCH_MOUSEID;
  SDL_Event repeat = Key(SDLK_a);
  repeat.key.repeat = 1;
  const std::pair<const char*, SDL_Event> cases[] = {{"right button", right},
                                                     {"hover without a button", hover},
                                                     {"the mouse copy of a touch", touchCopyDown},
                                                     {"the mouse copy of a touch moving", touchCopyMove},
                                                     {"a finger that never went down moves",
                                                      Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f)},
                                                     {"a finger that never went down lifts",
                                                      Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
                                                     {"a held key repeating", repeat}};
  for (auto& [name, e] : cases) {
    SCOPED_TRACE(name);
    Deliver(e);
    EXPECT_TRUE(engine().TakeInput().empty());
  }
  // A release is posted even though the engine was never given a press: the only key down before
  // it was a repeat, which was dropped.
  SDL_Event up = Key(SDLK_a);
  up.type = SDL_KEYUP;
  Deliver(up);
  auto ev = engine().TakeInput();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].kind, eng::InputEvent::KeyUp);
  EXPECT_EQ(ev[0].key, "a");
}

TEST_F(PlatformTest, AWindowResizedByThePlayerResizesTheScreenAndScalesTheMouse) {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Nothing is flushed after this call, so what SDL queues for the new size stays ahead of the
  // press pushed next, and the press is scaled by the new size. Against the old 320 width, x = 320
  // would come out as 160.
  SDL_SetWindowSize(platform().window().sdl(), 640, 360);  // as the window manager would
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 320, 180));
  platform().PumpEvents();
  EXPECT_EQ(engine().screenWidth(), 640);
  EXPECT_EQ(engine().screenHeight(), 360);
  auto ev = engine().TakeInput();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_FLOAT_EQ(ev[0].x, 320);
  EXPECT_FLOAT_EQ(ev[0].y, 180);
}

TEST_F(PlatformTest, TheBackgroundPausesTheGameAndTheForegroundResumesItAsItWas) {
  struct Case {
    const char* name;
    SDL_WindowEventID away, back;
    float scaleBefore;  // 0: a confirmation view has paused the game itself
  };
  const Case cases[] = {{"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, 1},
                        {"minimise", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, 1},
                        {"slow motion", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, 0.25f},
                        {"paused view", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scale to come back to differs per case, which rules out a platform that simply sets 1 on
    // return. With 0 the game must stay paused.
    eng::Time::setTimeScale(c.scaleBefore);
    Deliver(Window(c.away));
    EXPECT_FALSE(engine().focused());
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    double before = eng::Time::time();
    Frames(30);
    EXPECT_EQ(eng::Time::time(), before) << "no game time passes in the background";
    // The live scale is 0 by now. If this second loss stored it, slow motion would come back at 0
    // instead of 0.25.
    Deliver(Window(c.away));  // a second loss must not forget the scale
    Deliver(Window(c.back));
    EXPECT_TRUE(engine().focused());
    EXPECT_EQ(eng::Time::timeScale(), c.scaleBefore);
  }
  // The view that paused the game closed while the window was away: its choice stands.
  eng::Time::setTimeScale(0.5f);
  Deliver(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  // The loss put 0 over the 0.5, and the game then chose 1 itself. On return the stored 0.5 must
  // not replace that choice.
  eng::Time::setTimeScale(1);
  Deliver(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

// The steps build on each other, each toggle starting from the state the last one left. Both Alt
// keys and both Enter keys are covered.
TEST_F(PlatformTest, F11AndAltEnterToggleFullScreen) {
  ASSERT_FALSE(platform().fullscreen());
  Deliver(Key(SDLK_F11));
  EXPECT_TRUE(platform().fullscreen());
  Deliver(Key(SDLK_RETURN, KMOD_LALT));
  EXPECT_FALSE(platform().fullscreen());
  Deliver(Key(SDLK_KP_ENTER, KMOD_RALT));
  EXPECT_TRUE(platform().fullscreen());
  Deliver(Key(SDLK_RETURN));
  EXPECT_TRUE(platform().fullscreen()) << "Enter alone is a key for the game";
  Deliver(Key(SDLK_F11));
  EXPECT_FALSE(platform().fullscreen());
}

TEST_F(PlatformTest, FullScreenDrawsAtTheDesktopSizeAndTheWindowComesBackAsItWas) {
  // The expected size is asked of SDL, since it depends on the driver in use.
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
  platform().ToggleFullscreen();
  EXPECT_EQ(engine().screenWidth(), desktop.w);
  EXPECT_EQ(engine().screenHeight(), desktop.h);
  platform().ToggleFullscreen();
  EXPECT_EQ(engine().screenWidth(), 320);
  EXPECT_EQ(engine().screenHeight(), 240);
  // Asked for at start (--fullscreen), it is the same state the key toggles.
  ASSERT_TRUE(platform().OpenWindow({320, 240}, "test", {.fullscreen = true}));
  EXPECT_TRUE(platform().fullscreen());
  EXPECT_EQ(engine().screenWidth(), desktop.w);
  Deliver(Key(SDLK_F11));
  EXPECT_FALSE(platform().fullscreen());
  EXPECT_EQ(engine().screenWidth(), 320);
}

TEST_F(PlatformTest, VsyncIsOnWhereTheDisplayOffersItAndOffWhenAskedOff) {
  for (bool wanted : {true, false}) {
    SCOPED_TRACE(wanted ? "vsync" : "no vsync");
    // Drops the lines logged by earlier openings, or an old notice about vsync could satisfy the
    // check below.
    log_->lines.clear();
    ASSERT_TRUE(platform().OpenWindow({320, 240}, "test", {.vsync = wanted}));
    if (wanted)
      EXPECT_TRUE(rs().vsync() || log_->Contains("the display offers no vsync")) << "neither on nor reported";
    else
      EXPECT_FALSE(rs().vsync());
  }
}

TEST_F(PlatformTest, WindowFramesCanBeSavedAndFollowResizes) {
  // A size of 2 shows 4 units from top to bottom, so the 240 pixel window has 60 pixels per unit.
  MakeCamera(0, 0, 2, {0, 1, 0, 1});
  MakeSprite("red", {0, 0});
  Frames(1);
  EXPECT_PRED2(Near, Pixel(160, 120), (eng::Color{1, 0, 0}));
  EXPECT_PRED2(Near, Pixel(5, 5), (eng::Color{0, 1, 0}));
  EXPECT_TRUE(rs().SaveScreenshot(dataDir_ + "/window.png"));
  platform().Resize({600, 300});
  EXPECT_EQ(engine().screenWidth(), 600);
  EXPECT_EQ(engine().screenHeight(), 300);
  Frames(1);
  EXPECT_PRED2(Near, Pixel(300, 150), (eng::Color{1, 0, 0}));
  // The sprite's edge must follow the new scale: 45 pixels are 0.6 units from the centre and show
  // the background, 30 pixels are 0.4 units and still show the sprite.
  EXPECT_PRED2(Near, Pixel(300 - 45, 150), (eng::Color{0, 1, 0}));  // 75 px per unit now
  EXPECT_PRED2(Near, Pixel(300 - 30, 150), (eng::Color{1, 0, 0}));
}

}  // namespace
}  // namespace ft::test
