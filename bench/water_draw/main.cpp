// The water stream, both sides in the same run on the same off-screen renderer:
//  - engine: N droplets (WaterParticle) drawn by the MetaballRenderer as one glossy stream,
//    through the engine's frame;
//  - plain: the same droplets at the same screen places drawn with SDL directly as blended
//    soft dots of the stream's colour, from a texture the bench made itself.
// Runs N = 300 and N = 1000 along the arc a truck's cannon throws; the ratio printed last
// ("water_draw_ratio: X") is the 1000-droplet one, the busiest moment of a level.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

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
using Clock = std::chrono::steady_clock;

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

/// Engine and plain medians for one droplet count.
std::pair<double, double> Measure(Engine& engine, int count) {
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
  Camera* cam = engine.world().FindObjectOfType<Camera>();
  View view = cam->MakeView(engine.screenWidth(), engine.screenHeight());
  SDL_Texture* dot = SDL_CreateTextureFromSurface(sdl, Texture2D::SoftCircle()->surface());
  SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(dot, 64, 168, 245);
  std::vector<SDL_FRect> dots;
  for (Object* d : drops) {
    Vec2 s = view.ToScreen(d->transform().position().xy());
    float px = 0.1f * 2 * 2.2f * view.pixelsPerUnit;
    dots.push_back({s.x - px / 2, s.y - px / 2, px, px});
  }
  std::vector<double> engineMs, plainMs;
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 15; ++i) {
      auto t0 = Clock::now();
      engine.Frame(1.f / 60.f);
      SDL_RenderFlush(sdl);
      engineMs.push_back(Ms(t0));
    }
    for (int i = 0; i < 15; ++i) {
      auto t0 = Clock::now();
      SDL_SetRenderDrawColor(sdl, 140, 200, 250, 255);
      SDL_RenderClear(sdl);
      for (const SDL_FRect& r : dots) SDL_RenderCopyF(sdl, dot, nullptr, &r);
      SDL_RenderFlush(sdl);
      plainMs.push_back(Ms(t0));
    }
  }
  std::printf("droplets: %d (drawn by the engine: %d)\n", count, water->dropletsDrawn());
  SDL_DestroyTexture(dot);
  for (Object* d : drops) Object::DestroyImmediate(d);
  Object::DestroyImmediate(water->gameObject());
  return {Median(engineMs), Median(plainMs)};
}

}  // namespace

int main() {
  Log::SetTerminal(false);
  EngineConfig cfg;
  cfg.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources"};
  cfg.scenesDir = std::string(FT_CONTENT_DIR) + "/scenes";
  cfg.quietTerminal = true;
  Engine engine(cfg);
  eng::RegisterEngineTypes();
  eng::StartEngineServices(engine);
  auto& rs = engine.Service<RenderSystem>();
  if (!rs.OpenHeadless(1024, 768)) {
    std::fprintf(stderr, "bench_water_draw: no off-screen renderer\n");
    return 1;
  }
  Object* camObj = Object::Create("Main Camera");
  camObj->setTag("MainCamera");
  camObj->transform().setPosition({0, 0, -10});
  camObj->AddComponent<Camera>()->orthographicSize = 5;

  double ratio = 0;
  for (int count : {300, 1000}) {
    auto [e, p] = Measure(engine, count);
    ratio = e / p;
    std::printf("engine_stream_ms: %.3f\nplain_dots_ms: %.3f\nratio_%d: %.3f\n", e, p, count, ratio);
  }
  std::printf("water_draw_ratio: %.3f\n", ratio);
  return 0;
}
