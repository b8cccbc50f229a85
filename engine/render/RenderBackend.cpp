// The game program's platform backend: the SDL window (or the off-screen surface when
// headless) of the render system.
#include "engine/app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {

class SdlBackend : public Backend {
 public:
  SdlBackend(RenderSystem& rs, bool realTime) : rs_(rs), realTime_(realTime) {}
  bool Pump(Engine&) override { return rs_.PumpEvents(); }
  void Present(Engine&) override { rs_.Present(); }
  bool SaveScreenshot(Engine&, const std::string& path) override { return rs_.SaveScreenshot(path); }
  bool realTime() const override { return realTime_; }

 private:
  RenderSystem& rs_;
  bool realTime_;
};

[[maybe_unused]] const bool registered = [] {
  SetBackendFactory([](Engine& engine, const RunOptions& opt, std::string& error) -> std::unique_ptr<Backend> {
    auto& rs = engine.Service<RenderSystem>();
    if (!opt.headless) {
      if (rs.OpenWindow(opt.width, opt.height, "Fire Truck Rescue")) return std::make_unique<SdlBackend>(rs, true);
      Log::Warning("no window could be opened; drawing off-screen instead");
    }
    if (!rs.OpenHeadless(opt.width, opt.height)) {
      error = "the off-screen renderer could not be made";
      return nullptr;
    }
    // Headless runs play as fast as they can; the screenshot draws the last frame on demand.
    rs.setDrawEveryFrame(false);
    return std::make_unique<SdlBackend>(rs, false);
  });
  return true;
}();

}  // namespace

}  // namespace eng
