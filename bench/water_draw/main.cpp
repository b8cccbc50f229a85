// The water stream, both sides in the same run on the same renderer:
//  - engine: N droplets (WaterParticle) drawn by the MetaballRenderer as one glossy stream
//    through the engine's frame (camera clear, culling, the stream's passes, present);
//  - plain: the same droplets at the same screen places drawn with SDL directly as blended
//    soft dots of the stream's colour and reach, from a texture the bench made itself, in
//    the quickest plain way for the renderer (one geometry call on GL, one copy per dot on
//    the software renderer, which copies faster than it fills triangles); the same clear
//    and present. In a window the engine draws its frame into a texture it keeps (for
//    screenshots) and copies that to the window; the plain side does the same with a
//    texture of its own, so that both frames are built alike and only the water differs.
// On GL each side's frame ends with glFinish, so the GPU's queued work is counted.
// Two renderers: SDL's software renderer (the CPU pass of headless runs) and, where SDL's
// offscreen video driver gives one, GL in a window (the GPU pass; Mesa's llvmpipe here).
// N = 300 and 1,000 along the arc a truck's cannon throws. The last line,
// "water_draw_ratio: X", is the 1,000-droplet ratio on GL when there is GL, else on the
// software renderer. With the argument "software" only the software renderer runs (for
// callgrind, bench/instructions.sh).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/SideTiming.h"
#include "engine/app/Modules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/MetaballRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WaterParticle.h"

using namespace eng;
using bench::EngineSideFrame;
using bench::Median;
using bench::PlainSideFrame;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

/// Waits for the GPU to finish (GL), so queued work lands in the side that queued it.
struct Finish {
  explicit Finish(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    gl = std::string(info.name).rfind("opengl", 0) == 0;
    if (gl) glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  }
  void operator()() const {
    if (glFinish) glFinish();
  }
  bool gl = false;
  void (*glFinish)() = nullptr;
};

struct Figures {
  double engine, plain, bare;  // bare: the engine's frame with the water switched off
};

/// Medians for one droplet count on the open renderer.
Figures Measure(Engine& engine, int count) {
  auto& rs = engine.Service<RenderSystem>();
  auto* water = Object::Create("Water")->AddComponent<MetaballRenderer>();
  std::vector<Object*> drops;
  for (int i = 0; i < count; ++i) {
    Object* o = Object::Create("Drop");
    o->setLayer(8);
    float t = float(i) / float(count);
    // A cannon's arc with some spread, as the stream looks in play.
    float spread = 0.25f * std::sin(float(i) * 12.9898f);
    o->transform().setPosition({-5 + 10 * t, 1 + 3 * std::sin(t * 3.1f) + spread, 0});
    o->AddComponent<WaterParticle>()->radius = 0.1f;
    drops.push_back(o);
  }
  for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60.f);
  SDL_Renderer* sdl = rs.sdl();
  Finish finish(sdl);
  Camera* cam = engine.world().FindObjectOfType<Camera>();
  View view = cam->MakeView(engine.screenWidth(), engine.screenHeight());
  SDL_Texture* dot = SDL_CreateTextureFromSurface(sdl, Texture2D::SoftCircle()->surface());
  SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
  std::vector<SDL_FRect> dots;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  const SDL_Color tint{64, 168, 245, 255};
  for (Object* d : drops) {
    Vec2 s = view.ToScreen(d->transform().position().xy());
    float px = 0.1f * 2 * 2.2f * view.pixelsPerUnit;
    SDL_FRect r{s.x - px / 2, s.y - px / 2, px, px};
    dots.push_back(r);
    int first = int(vertices.size());
    for (auto [u, v] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}})
      vertices.push_back({{r.x + u * r.w, r.y + v * r.h}, tint, {u, v}});
    for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(first + k);
  }
  SDL_SetTextureColorMod(dot, finish.gl ? 255 : tint.r, finish.gl ? 255 : tint.g, finish.gl ? 255 : tint.b);
  SDL_Texture* frame = rs.windowed() ? SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                         engine.screenWidth(), engine.screenHeight())
                                     : nullptr;
  std::vector<double> engineMs, plainMs;
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 15; ++i) {
      auto t0 = Clock::now();
      EngineSideFrame([&] {
        engine.Frame(1.f / 60.f);
        SDL_RenderFlush(sdl);
        finish();
      });
      engineMs.push_back(Ms(t0));
    }
    for (int i = 0; i < 15; ++i) {
      auto t0 = Clock::now();
      PlainSideFrame([&] {
        if (frame) SDL_SetRenderTarget(sdl, frame);
        SDL_SetRenderDrawColor(sdl, 140, 200, 250, 255);
        SDL_RenderClear(sdl);
        if (finish.gl)
          SDL_RenderGeometry(sdl, dot, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        else
          for (const SDL_FRect& r : dots) SDL_RenderCopyF(sdl, dot, nullptr, &r);
        if (frame) {
          SDL_SetRenderTarget(sdl, nullptr);
          SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
          SDL_RenderCopy(sdl, frame, nullptr, nullptr);
          SDL_RenderPresent(sdl);
        } else {
          SDL_RenderFlush(sdl);
        }
        finish();
      });
      plainMs.push_back(Ms(t0));
    }
  }
  std::printf("droplets: %d (drawn by the engine: %d, on the GPU pass: %s)\n", count, water->dropletsDrawn(),
              water->drewOnGpu() ? "yes" : "no");
  water->setEnabled(false);
  std::vector<double> bareMs;
  for (int i = 0; i < 60; ++i) {
    auto t0 = Clock::now();
    engine.Frame(1.f / 60.f);
    SDL_RenderFlush(sdl);
    finish();
    bareMs.push_back(Ms(t0));
  }
  SDL_DestroyTexture(dot);
  if (frame) SDL_DestroyTexture(frame);
  for (Object* d : drops) Object::DestroyImmediate(d);
  Object::DestroyImmediate(water->gameObject());
  return {Median(engineMs), Median(plainMs), Median(bareMs)};
}

/// The 1,000-droplet ratio on the open renderer, after printing both counts' figures.
double MeasureBoth(Engine& engine, const char* renderer) {
  double ratio = 0;
  for (int count : {300, 1000}) {
    Figures f = Measure(engine, count);
    ratio = f.engine / f.plain;
    std::printf(
        "%s engine_stream_ms: %.3f plain_dots_ms: %.3f ratio_%d: %.3f (the engine's frame without water: %.3f)\n",
        renderer, f.engine, f.plain, count, ratio, f.bare);
  }
  return ratio;
}

}  // namespace

int main(int argc, char** argv) {
  bool softwareOnly = argc > 1 && std::string(argv[1]) == "software";
  Log::SetTerminal(false);
  EngineConfig cfg;
  cfg.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources"};
  cfg.scenesDir = std::string(FT_CONTENT_DIR) + "/scenes";
  cfg.quietTerminal = true;
  Engine engine(cfg);
  eng::RegisterEngineTypes();
  eng::StartEngineServices(engine);
  auto& rs = engine.Service<RenderSystem>();
  Object* camObj = Object::Create("Main Camera");
  camObj->setTag("MainCamera");
  camObj->transform().setPosition({0, 0, -10});
  camObj->AddComponent<Camera>()->orthographicSize = 5;

  if (!rs.OpenHeadless(1024, 768)) {
    std::fprintf(stderr, "bench_water_draw: no off-screen renderer\n");
    return 1;
  }
  double ratio = MeasureBoth(engine, "software");
  rs.Close();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (softwareOnly) {
    std::printf("gl: left out; the ratio is the software renderer's\n");
  } else if (SDL_Window* window =
                 SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? SDL_CreateWindow("water_draw", 0, 0, 1024, 768, 0) : nullptr;
             window && rs.DrawInto(window, {.vsync = false})) {
    ratio = MeasureBoth(engine, "gl");
    rs.Close();
    SDL_DestroyWindow(window);
  } else {
    std::printf("gl: no window (%s); the ratio is the software renderer's\n", SDL_GetError());
  }
  std::printf("water_draw_ratio: %.3f\n", ratio);
  return 0;
}
