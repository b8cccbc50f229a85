#pragma once
// The desktop platform the game runs on: it owns the window, pumps SDL's events into the
// engine's input (EventPump), and keeps the renderer's drawing size in step with live
// resizes and full screen. The render system only draws into the window it is given.
//
//   eng::Platform platform(engine);
//   platform.OpenWindow({1024, 768}, "Fire Truck Rescue", {.fullscreen = false, .vsync = true});
//   while (platform.PumpEvents()) engine.Frame(dt);
#include <string>

#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"

namespace eng {

class Engine;
class RenderSystem;

struct PlatformOptions {
  bool fullscreen = false;
  /// Present in step with the display where it offers that (off for benchmarks).
  bool vsync = true;
};

class Platform {
 public:
  explicit Platform(Engine& engine);
  /// Closes the window; the renderer lets go of it first.
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  /// False (logged) without a display or a renderer for the window.
  bool OpenWindow(WindowSize size, const std::string& title, PlatformOptions options = {});
  void Close();
  bool isOpen() const { return window_.isOpen(); }

  /// Posts pending events to the engine; false once the player closed the window.
  bool PumpEvents();
  /// As if the player had dragged the window to this size.
  void Resize(WindowSize size);
  void ToggleFullscreen();
  bool fullscreen() const { return window_.fullscreen(); }
  const Window& window() const { return window_; }

 private:
  void WindowChanged();

  Engine& engine_;
  RenderSystem& render_;
  Window window_;
  EventPump pump_;
};

}  // namespace eng
