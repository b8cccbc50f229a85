#pragma once
// Where the game window opens: the size the player left it at last time (kept in the
// data folder), or else the largest 4:3 window inside the desktop's usable area.
#include <string>

namespace eng {

struct WindowSize {
  int width = 1024;
  int height = 768;
  bool operator==(const WindowSize&) const = default;
};

/// Narrowest and widest shapes the scenes lay out for (4:3 tablets to 21:9 phones).
constexpr float kNarrowestAspect = 4.f / 3.f;
constexpr float kWidestAspect = 21.f / 9.f;

/// The largest 4:3 size that fits `usable` with a margin for the window frame.
WindowSize FitFourThree(WindowSize usable);
/// `wanted` shrunk to fit `usable`, keeping its shape within 4:3 .. 21:9.
WindowSize FitInside(WindowSize wanted, WindowSize usable);

/// The size remembered in `dataDir`, if there is a readable one.
bool ReadRememberedSize(const std::string& dataDir, WindowSize& out);
/// Written through a temporary file, so an interrupted write never leaves a broken one.
bool RememberSize(const std::string& dataDir, WindowSize size);

}  // namespace eng
