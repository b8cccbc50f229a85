// One busy frame off-screen, both sides in the same run on the same renderer:
//  - engine: 300 SVG sprites at five scales, 3 particle systems of 200 rotated soft
//    particles and a 200-node strip mesh, drawn by the engine's frame (update, culling,
//    sorting, raster cache, drawing);
//  - plain: the same quads drawn with SDL directly from textures the bench made itself
//    from the same rasters (so the engine can evict nothing under it), each sprite at its
//    own screen box, each particle rotated and tinted as the engine draws it, and the
//    same strip as geometry.
// The water stream is measured on its own (bench/water_draw).
// Prints per-frame times and, last, "render_overhead_ratio: X".
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "bench/SideTiming.h"
#include "engine/app/Modules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;
using bench::EngineSideFrame;
using bench::Median;
using bench::PlainSideFrame;
using Clock = std::chrono::steady_clock;

namespace {

struct Quad {
  SDL_Texture* tex;  // owned by the bench
  SDL_FRect dst;
  Color tint;
  SDL_BlendMode blend;
  double angle = 0;
};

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
  const int W = 1024, H = 768;
  if (!rs.OpenHeadless(W, H)) {
    std::fprintf(stderr, "bench_render_frame: no off-screen renderer\n");
    return 1;
  }
  Object* camObj = Object::Create("Main Camera");
  camObj->setTag("MainCamera");
  camObj->transform().setPosition({0, 0, -10});
  Camera* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 5;

  std::mt19937 rng(7);
  std::uniform_real_distribution<float> ux(-6.5f, 6.5f), uy(-4.8f, 4.8f);
  const char* art[] = {"world/bush", "world/cloud_1", "trucks/wheel", "fx/water_drop", "world/tree_2", "ui/star"};
  for (int i = 0; i < 300; ++i) {
    Object* o = Object::Create("Sprite");
    o->transform().setPosition({ux(rng), uy(rng), 0});
    const float scales[] = {0.35f, 0.45f, 0.55f, 0.65f, 0.75f};
    float s = scales[i % 5];
    o->transform().setLocalScale({s, s, 1});
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = FindSprite(art[i % 6]);
    sr->sortingOrder = i % 7;
  }
  std::vector<ParticleSystem*> fires;
  for (int i = 0; i < 3; ++i) {
    Object* o = Object::Create("Fire");
    o->transform().setPosition({-3.f + 3.f * i, -2, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->maxParticles = 200;
    ps->rateOverTime = 400;
    ps->startLifetime = {100, 100};  // keep all 200 alive while timing
    ps->startSpeed = {0.2f, 0.5f};
    ps->startSize = {0.4f, 0.7f};
    ps->startColor = {1, 0.6f, 0.2f, 0.8f};
    ps->blend = i == 1 ? ParticleBlend::Alpha : ParticleBlend::Additive;
    ps->radius = 0.6f;
    fires.push_back(ps);
  }
  Object* strip = Object::Create("Surface");
  auto* mf = strip->AddComponent<MeshFilter>();
  strip->AddComponent<MeshRenderer>();
  mf->mesh->MakeStrip(200);
  mf->mesh->colors.assign(400, Color{0.25f, 0.6f, 0.95f, 0.85f});
  auto updateStrip = [&](float phase) {
    for (int i = 0; i < 200; ++i) {
      float x = -6.5f + 13.f * i / 199.f;
      mf->mesh->vertices[size_t(2 * i)] = {x, -4.5f, 0};
      mf->mesh->vertices[size_t(2 * i + 1)] = {x, -3.5f + 0.15f * std::sin(x * 2 + phase), 0};
    }
  };
  updateStrip(0);
  for (int i = 0; i < 60; ++i) engine.Frame(1.f / 60.f);  // fill the particle systems, make the rasters
  int live = 0;
  for (auto* ps : fires) live += ps->particleCount();

  // The same work as plain quads: each sprite's texture and screen box, the particles'
  // soft dots, the droplets as dots of their on-screen size, and the strip's triangles.
  View view = cam->MakeView(W, H);
  SDL_Renderer* sdl = rs.sdl();
  std::vector<SDL_Texture*> owned;
  auto own = [&](SDL_Surface* surface) {
    SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(sdl, surface) : nullptr;
    if (t) owned.push_back(t);
    return t;
  };
  std::vector<Quad> quads;
  for (Renderer* r : rs.renderers()) {
    if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
      Vec2 sz = sr->sprite->size() * view.pixelsPerUnit * sr->transform().lossyScale().x;
      Vec2 p = view.ToScreen(sr->transform().position().xy());
      quads.push_back({own(sr->sprite->SurfaceFor(sz.x, sz.y)),
                       {p.x - sz.x / 2, p.y - sz.y / 2, sz.x, sz.y},
                       Color::White(),
                       SDL_BLENDMODE_BLEND});
    }
  }
  SDL_Texture* dot = own(Texture2D::SoftCircle()->surface());
  for (auto* ps : fires)
    for (auto& p : ps->particles()) {
      Vec2 s = view.ToScreen(p.position);
      float px = p.size * view.pixelsPerUnit;
      quads.push_back({dot,
                       {s.x - px / 2, s.y - px / 2, px, px},
                       p.color,
                       ps->blend == ParticleBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND,
                       double(-p.rotation)});
    }
  size_t missing = 0;
  for (auto& q : quads) missing += q.tex == nullptr;
  std::vector<SDL_Vertex> sv(400);
  std::vector<int> si(mf->mesh->triangles.begin(), mf->mesh->triangles.end());
  auto plainFrame = [&](float phase) {
    SDL_SetRenderDrawColor(sdl, 140, 200, 250, 255);
    SDL_RenderClear(sdl);
    for (const Quad& q : quads) {
      SDL_SetTextureColorMod(q.tex, draw::Byte(q.tint.r), draw::Byte(q.tint.g), draw::Byte(q.tint.b));
      SDL_SetTextureAlphaMod(q.tex, draw::Byte(q.tint.a));
      SDL_SetTextureBlendMode(q.tex, q.blend);
      if (q.angle == 0) {
        SDL_RenderCopyF(sdl, q.tex, nullptr, &q.dst);
      } else {
        SDL_FPoint centre{q.dst.w / 2, q.dst.h / 2};
        SDL_RenderCopyExF(sdl, q.tex, nullptr, &q.dst, q.angle, &centre, SDL_FLIP_NONE);
      }
    }
    for (int i = 0; i < 400; ++i) {
      Vec3 v = mf->mesh->vertices[size_t(i)];
      v.y += (i % 2) ? 0.01f * std::sin(phase) : 0;
      Vec2 s = view.ToScreen(v.xy());
      sv[size_t(i)] = {{s.x, s.y}, {64, 153, 242, 217}, {0, 0}};
    }
    SDL_RenderGeometry(sdl, nullptr, sv.data(), 400, si.data(), int(si.size()));
    SDL_RenderFlush(sdl);
  };

  std::vector<double> engineMs, plainMs;
  int rastersBefore = Sprite::rasterCount();
  const int rounds = 10, perRound = 20;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < perRound; ++i) {
      auto t0 = Clock::now();
      EngineSideFrame([&] {
        updateStrip(float(i) * 0.1f);
        engine.Frame(1.f / 60.f);
        SDL_RenderFlush(sdl);
      });
      engineMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    for (int i = 0; i < perRound; ++i) {
      auto t0 = Clock::now();
      PlainSideFrame([&] { plainFrame(float(i) * 0.1f); });
      plainMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
  }
  double e = Median(engineMs), p = Median(plainMs);
  std::printf("scene: %zu quads (300 sprites, %d particles, 200-node strip), %dx%d off-screen, %zu without texture\n",
              quads.size(), live, W, H, missing);
  std::printf("rasters made while timing: %d\n", Sprite::rasterCount() - rastersBefore);
  for (SDL_Texture* t : owned) SDL_DestroyTexture(t);
  std::printf("engine_frame_ms: %.3f\n", e);
  std::printf("plain_sdl_quads_ms: %.3f\n", p);
  std::printf("render_overhead_ratio: %.3f\n", e / p);
  return 0;
}
