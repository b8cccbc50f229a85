// The game program's platform backend: the SDL window (or the off-screen surface when
// headless) of the render system.
#include "engine/render/RenderBackend.h"

#include "engine/app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowPlacement.h"

#include <SDL.h>

namespace eng {

namespace {

/// The size the window opens at: --size, else last run's, else 4:3 filling the desktop.
WindowSize OpeningSize(const RunOptions& opt) {
  if (opt.sizeGiven) return {opt.width, opt.height};
  WindowSize usable{opt.width, opt.height};
  SDL_Rect bounds;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GetDisplayUsableBounds(0, &bounds) == 0)
    usable = {bounds.w, bounds.h};
  WindowSize remembered;
  if (ReadRememberedSize(Application::persistentDataPath(), remembered)) return FitInside(remembered, usable);
  return FitFourThree(usable);
}

class SdlBackend : public Backend {
 public:
  SdlBackend(RenderSystem& rs, bool realTime) : rs_(rs), realTime_(realTime) {}
  ~SdlBackend() override {
    // The window's size (not the full-screen one) for the next start.
    SDL_Window* w = rs_.window();
    if (!w || rs_.fullscreen() || (SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
    WindowSize size;
    SDL_GetWindowSize(w, &size.width, &size.height);
    if (!RememberSize(Application::persistentDataPath(), size)) Log::Warning("the window size could not be kept");
  }
  bool Pump(Engine&) override { return rs_.PumpEvents(); }
  void Present(Engine&) override { rs_.Present(); }
  bool SaveScreenshot(Engine&, const std::string& path) override { return rs_.SaveScreenshot(path); }
  void Resize(Engine&, int width, int height) override { rs_.Resize(width, height); }
  bool realTime() const override { return realTime_; }

 private:
  RenderSystem& rs_;
  bool realTime_;
};

}  // namespace

std::unique_ptr<Backend> MakeRenderBackend(Engine& engine, const RunOptions& opt, std::string& error) {
  auto& rs = engine.Service<RenderSystem>();
  if (!opt.headless) {
    WindowSize size = OpeningSize(opt);
    if (rs.OpenWindow(size.width, size.height, "Fire Truck Rescue")) return std::make_unique<SdlBackend>(rs, true);
    Log::Warning("no window could be opened; drawing off-screen instead");
  }
  if (!rs.OpenHeadless(opt.width, opt.height)) {
    error = "the off-screen renderer could not be made";
    return nullptr;
  }
  // Headless runs play as fast as they can; the screenshot draws the last frame on demand.
  rs.setDrawEveryFrame(false);
  return std::make_unique<SdlBackend>(rs, false);
}

}  // namespace eng
