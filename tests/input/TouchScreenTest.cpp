// A touch screen's fingers through the window backend into the gesture layer: each
// finger keeps its own index, the mouse is one more finger, as on a tablet.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/input/FingerGestures.h"
#include "engine/platform/Platform.h"
#include "tests/input/InputFixture.h"

namespace ft::test {
namespace {

using eng::FingerGestures;
using eng::Vec2;

class TouchScreen : public InputTest {
 protected:
  // The order matters: the video subsystem has to be up before the window opens, and the events
  // that opening and loading left behind are flushed last, so a test sees the fingers it pushes
  // itself.
  void SetUp() override {
    InputTest::SetUp();
    // The final 0 keeps a driver already set in the environment; the dummy driver needs no
    // display.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    platform_ = std::make_unique<eng::Platform>(engine());
    ASSERT_TRUE(platform_->OpenWindow({1000, 500}, "touch")) << SDL_GetError();
    Load("touch");
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // SDL gives finger positions as fractions of the window: in this 1000 x 500 window, (0.1, 0.5)
  // becomes pixel (100, 250).
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  // The platform was built on the engine, so it goes first. After a skip it is still null and the
  // reset does nothing.
  void TearDown() override {
    platform_.reset();
    InputTest::TearDown();
  }
  void Pump() {
    platform_->PumpEvents();
    Frames(1);
  }
  std::unique_ptr<eng::Platform> platform_;
  // Searches by index and not by place in the list, since index 1 can be the sole touch left. A
  // missing index fails the test and gives a default Vec2.
  Vec2 At(int index) {
    for (auto& f : FingerGestures::Touches())
      if (f.index == index) return f.position;
    ADD_FAILURE() << "no finger " << index;
    return {};
  }
};

TEST_F(TouchScreen, TwoFingersAreTwoTouchesUntilEachLifts) {
  Finger(SDL_FINGERDOWN, 9001, 0.1f, 0.5f);  // system ids are arbitrary and large
  Finger(SDL_FINGERDOWN, 42, 0.9f, 0.5f);
  Pump();
  ASSERT_EQ(FingerGestures::touchCount(), 2);
  EXPECT_EQ(At(0), (Vec2{100, 250}));
  EXPECT_EQ(At(1), (Vec2{900, 250}));

  Finger(SDL_FINGERMOTION, 42, 0.8f, 0.4f);
  Pump();
  EXPECT_EQ(At(1), (Vec2{800, 200})) << "the second finger moves alone";
  EXPECT_EQ(At(0), (Vec2{100, 250}));

  Finger(SDL_FINGERUP, 9001, 0.1f, 0.5f);
  Pump();
  ASSERT_EQ(FingerGestures::touchCount(), 1);
  EXPECT_EQ(At(1), (Vec2{800, 200})) << "lifting one finger leaves the other held";
  Finger(SDL_FINGERUP, 42, 0.8f, 0.4f);
  Pump();
  EXPECT_EQ(FingerGestures::touchCount(), 0);
}

}  // namespace
}  // namespace ft::test
