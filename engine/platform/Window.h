#pragma once
// The game's desktop window: resizable, high-DPI aware, windowed or full screen at the
// desktop's resolution. It knows nothing of drawing; the renderer is handed sdl().
#include <string>

#include "engine/platform/WindowPlacement.h"

struct SDL_Window;

namespace eng {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// False (logged) when there is no display or the window cannot be made.
  bool Open(WindowSize size, const std::string& title);
  void Close();
  bool isOpen() const { return window_ != nullptr; }
  SDL_Window* sdl() const { return window_; }

  /// In window points; the drawing size is larger on a high-DPI screen.
  WindowSize size() const;
  void SetSize(WindowSize size);
  /// Minimised, maximised or full screen: a size the player did not drag the window to.
  bool sizedBySystem() const;

  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);

 private:
  SDL_Window* window_ = nullptr;
  bool fullscreen_ = false;
  WindowSize windowedSize_;  // to come back to from full screen
};

}  // namespace eng
