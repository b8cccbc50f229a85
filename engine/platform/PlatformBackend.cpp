// The game program's backend: the platform's window, or the renderer's off-screen surface
// when headless (or when no window can be opened).
#include "engine/platform/PlatformBackend.h"

#include <SDL.h>

#include "engine/app/Runner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/RenderSystem.h"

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

class WindowBackend : public Backend {
 public:
  explicit WindowBackend(std::unique_ptr<Platform> platform) : platform_(std::move(platform)) {}
  ~WindowBackend() override {
    // The size the player left the window at (not a full-screen or maximised one) for the next start.
    const Window& w = platform_->window();
    if (!w.isOpen() || w.sizedBySystem()) return;
    if (!RememberSize(Application::persistentDataPath(), w.size())) Log::Warning("the window size could not be kept");
  }
  bool Pump(Engine&) override { return platform_->PumpEvents(); }
  void Present(Engine& engine) override { engine.Service<RenderSystem>().Present(); }
  bool SaveScreenshot(Engine& engine, const std::string& path) override {
    return engine.Service<RenderSystem>().SaveScreenshot(path);
  }
  void Resize(Engine&, int width, int height) override { platform_->Resize({width, height}); }
  bool realTime() const override { return true; }

 private:
  std::unique_ptr<Platform> platform_;
};

class OffscreenBackend : public Backend {
 public:
  void Present(Engine& engine) override { engine.Service<RenderSystem>().Present(); }
  bool SaveScreenshot(Engine& engine, const std::string& path) override {
    return engine.Service<RenderSystem>().SaveScreenshot(path);
  }
  void Resize(Engine& engine, int width, int height) override {
    engine.Service<RenderSystem>().ResizeOffscreen(width, height);
  }
};

}  // namespace

std::unique_ptr<Backend> MakePlatformBackend(Engine& engine, const RunOptions& opt, std::string& error) {
  if (!opt.headless) {
    auto platform = std::make_unique<Platform>(engine);
    if (platform->OpenWindow(OpeningSize(opt), "Fire Truck Rescue", {.fullscreen = opt.fullscreen, .vsync = opt.vsync}))
      return std::make_unique<WindowBackend>(std::move(platform));
    Log::Warning("no window could be opened; drawing off-screen instead");
  }
  auto& rs = engine.Service<RenderSystem>();
  if (!rs.OpenHeadless(opt.width, opt.height)) {
    error = "the off-screen renderer could not be made";
    return nullptr;
  }
  // Headless runs play as fast as they can; the screenshot draws the last frame on demand.
  rs.setDrawEveryFrame(false);
  return std::make_unique<OffscreenBackend>();
}

}  // namespace eng
