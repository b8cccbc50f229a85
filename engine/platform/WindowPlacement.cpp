/*
 * Works out opening sizes and keeps the last one in a small text file. Both fitting functions
 * apply the minimum last, so on a very small desktop the result can exceed the usable area.
 */
#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace {
constexpr int kMinWidth = 640, kMinHeight = 480;
constexpr const char* kFileName = "window.txt";
}  // namespace

// A usable 1920 x 1000 gives h 900 and w 1200, which is below the limit of 1824 and stands.
WindowSize FitFourThree(WindowSize usable) {
  // Leave room for title bar and borders, which the usable area does not subtract.
  int h = int(usable.height * 0.9f);
  int w = h * 4 / 3;
  if (w > int(usable.width * 0.95f)) {
    w = int(usable.width * 0.95f);
    h = w * 3 / 4;
  }
  return {std::max(w, kMinWidth), std::max(h, kMinHeight)};
}

// 1600 x 900 wanted in 1280 x 1000 shrinks by 0.8 to 1280 x 720. It never grows to fill the space.
WindowSize FitInside(WindowSize wanted, WindowSize usable) {
  float aspect = std::clamp(float(wanted.width) / float(std::max(1, wanted.height)), kNarrowestAspect, kWidestAspect);
  int h = std::max(wanted.height, kMinHeight);
  int w = int(std::lround(h * aspect));
  float shrink = std::min({1.f, float(usable.width) / float(w), float(usable.height) / float(h)});
  w = int(w * shrink);
  h = int(h * shrink);
  return {std::max(w, kMinWidth), std::max(h, kMinHeight)};
}

bool ReadRememberedSize(const std::string& dataDir, WindowSize& out) {
  std::ifstream in(std::filesystem::path(dataDir) / kFileName);
  long w = 0, h = 0;
  std::string rest;
  // Exactly two numbers are accepted; anything after them rejects the file, and out is then
  // untouched.
  if (!(in >> w >> h) || (in >> rest)) return false;
  if (w < kMinWidth || h < kMinHeight || w > 16384 || h > 16384) return false;
  out = {int(w), int(h)};
  return true;
}

bool RememberSize(const std::string& dataDir, WindowSize size) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  auto file = std::filesystem::path(dataDir) / kFileName;
  auto temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << size.width << " " << size.height << "\n";
    // Checked before the rename, so a failed write leaves the previous file in place.
    if (!out.flush()) return false;
  }
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

}  // namespace eng
