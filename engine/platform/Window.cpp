/*
 * Wraps one SDL window and remembers whether it is full screen and which size to return to. Calls
 * made while no window is open do nothing or report a zero size.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Smaller than this the title screen's buttons overlap.
constexpr int kSmallestWidth = 320, kSmallestHeight = 240;
}  // namespace

Window::~Window() { Close(); }

bool Window::Open(WindowSize size, const std::string& title) {
  Close();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // SDL reads this hint while video starts, so it has to be set before the init call.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Warning(std::string("no display for a window: ") + SDL_GetError());
      return false;
    }
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Warning(std::string("the window could not be opened: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
  return true;
}

void Window::Close() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  // Cleared with the window, so the next Open starts out as windowed.
  fullscreen_ = false;
}

WindowSize Window::size() const {
  WindowSize s{0, 0};
  if (window_) SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

void Window::SetSize(WindowSize size) {
  if (window_) SDL_SetWindowSize(window_, size.width, size.height);
}

bool Window::sizedBySystem() const {
  return fullscreen_ || (window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)));
}

void Window::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  // Read before the switch, since afterwards the size is the desktop's.
  if (on) windowedSize_ = size();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("full screen could not be switched: ") + SDL_GetError());
    // fullscreen_ is left alone on failure, so it keeps matching the window and a later call can
    // try again.
    return;
  }
  // Without a window manager to restore it, the window would stay as large as the desktop.
  if (!on) SetSize(windowedSize_);
  fullscreen_ = on;
}

}  // namespace eng
