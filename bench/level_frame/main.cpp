// The busiest moment of a level: the truck sprays at the sixth floor of the snow land's
// building with every floor's fires burning, 400 droplets in flight (each recycled at the
// nozzle after 1.5 s, like the cannon's pool) and the camera at the top floor.
//
// Engine side: the real level scene, stepped and drawn off-screen by Engine::Frame (physics
// steps with contact messages, the fires, the props, the particle systems, the metaball water,
// every component's update).
// Bare side, in the same run: a Box2D world holding a copy of every body and fixture of the
// engine's world (not its joints), stepped at the same fixed step with the same droplets recycled the same way,
// and the frame's visible sprites, particles and droplets drawn as plain SDL quads.
//
// Prints per-frame medians and, last, "level_overhead_ratio: X" (engine / bare).
#include <SDL.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "engine/app/Modules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WaterParticle.h"
#include "src/GameModules.h"
#include "src/core/App.h"
#include "src/firefighting/NextHomeDestoryFire.h"
#include "src/services/MgrData.h"

using namespace eng;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kDrops = 400;
constexpr int kLifeFrames = 90;
constexpr float kStep = 0.02f;
constexpr float kFrame = 1.f / 60.f;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

/// Where droplet i is sprayed from and how fast, the same for both sides.
struct Spray {
  Vec2 nozzle;
  std::mt19937 rng{11};
  std::uniform_real_distribution<float> spread{-0.6f, 0.6f};
  std::pair<Vec2, Vec2> Next() { return {nozzle, {7.5f + spread(rng), 6.5f + spread(rng)}}; }
};

/// A Box2D world with a copy of every body and fixture of another one.
struct BareWorld {
  b2World world{b2Vec2(0, -9.81f)};
  std::map<const b2Body*, b2Body*> copies;

  explicit BareWorld(b2World& from) {
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
      b2BodyDef d;
      d.type = b->GetType();
      d.position = b->GetPosition();
      d.angle = b->GetAngle();
      d.linearVelocity = b->GetLinearVelocity();
      d.angularVelocity = b->GetAngularVelocity();
      d.gravityScale = b->GetGravityScale();
      d.fixedRotation = b->IsFixedRotation();
      d.bullet = b->IsBullet();
      d.enabled = b->IsEnabled();
      b2Body* copy = world.CreateBody(&d);
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        copy->CreateFixture(&fd);
      }
      copies[b] = copy;
    }
  }
};

/// Counts droplet contacts, the least a game needs to put fires out.
struct Hits : b2ContactListener {
  int count = 0;
  void BeginContact(b2Contact*) override { ++count; }
};

struct Quad {
  SDL_Texture* tex;
  SDL_FRect dst;
  Color tint;
  SDL_BlendMode blend;
};

}  // namespace

int main() {
  Log::SetTerminal(false);
  EngineConfig cfg;
  cfg.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources", std::string(FT_GENERATED_DIR) + "/resources"};
  cfg.scenesDir = std::string(FT_CONTENT_DIR) + "/scenes";
  cfg.app.streamingAssetsPath = std::string(FT_GENERATED_DIR) + "/StreamingAssets";
  cfg.quietTerminal = true;
  Engine engine(cfg);
  eng::RegisterEngineTypes();
  ft::RegisterGameTypes();
  eng::StartEngineServices(engine);
  const int W = 1024, H = 768;
  auto& rs = engine.Service<RenderSystem>();
  if (!rs.OpenHeadless(W, H)) {
    std::fprintf(stderr, "bench_level_frame: no off-screen renderer\n");
    return 1;
  }
  if (ft::MgrData* data = ft::App::GetData()) data->SelectCarType = ft::TruckColor::BlueCar;
  if (!engine.scenes().LoadSceneNow("ex06snowland")) {
    std::fprintf(stderr, "bench_level_frame: %s\n", engine.scenes().lastError().c_str());
    return 1;
  }
  engine.Frame(kFrame);
  auto* stage = engine.world().FindObjectOfType<ft::NextHomeDestoryFire>();
  if (!stage || !stage->Camera) {
    std::fprintf(stderr, "bench_level_frame: the level has no fire stage\n");
    return 1;
  }
  // The sixth floor: every fire lit, the camera at the top.
  stage->NowFloor = ft::FireFloor::Sixthfloor;
  for (auto* list : {&stage->House1Fires, &stage->House2Fires, &stage->House3Fires, &stage->House4Fires,
                     &stage->House5Fires, &stage->House6Fires})
    ft::NextHomeDestoryFire::ShowFires(*list);
  stage->Camera->transform().setPosition(stage->carmeraPos3);

  Vec3 base = stage->transform().position();
  Spray engineSpray{{base.x - 6.5f, base.y + 6.5f}}, bareSpray{{base.x - 6.5f, base.y + 6.5f}};
  std::vector<Rigidbody2D*> drops;
  for (int i = 0; i < kDrops; ++i) {
    Object* o = Object::Create("Droplet");
    o->setLayer(8);
    auto* body = o->AddComponent<Rigidbody2D>();
    body->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    o->AddComponent<CircleCollider2D>()->setRadius(0.1f);
    o->AddComponent<WaterParticle>()->radius = 0.1f;
    drops.push_back(body);
  }
  std::vector<int> age(kDrops);
  for (int i = 0; i < kDrops; ++i) age[size_t(i)] = (i * kLifeFrames) / kDrops;  // spread over a lifetime
  auto recycleEngine = [&] {
    for (int i = 0; i < kDrops; ++i) {
      if (++age[size_t(i)] < kLifeFrames) continue;
      age[size_t(i)] = 0;
      auto [p, v] = engineSpray.Next();
      drops[size_t(i)]->setPosition(p);
      drops[size_t(i)]->setVelocity(v);
    }
  };
  for (int i = 0; i < 120; ++i) {  // fill the particle systems and the droplet stream, make the rasters
    recycleEngine();
    engine.Frame(kFrame);
  }

  // The bare side takes the world as it now stands.
  auto& physics = engine.Service<PhysicsWorld>();
  BareWorld bare(physics.box2d());
  Hits hits;
  bare.world.SetContactListener(&hits);
  std::vector<b2Body*> bareDrops;
  for (auto* d : drops) {
    b2Body* copy = bare.copies[d->body()];
    // The layer matrix as plain filter bits: droplets pass through each other.
    for (b2Fixture* f = copy->GetFixtureList(); f; f = f->GetNext()) {
      b2Filter filter;
      filter.categoryBits = 0x2;
      filter.maskBits = 0xFFFF & ~0x2;
      f->SetFilterData(filter);
    }
    bareDrops.push_back(copy);
  }
  std::vector<int> bareAge = age;
  float bareClock = 0;
  auto bareStep = [&] {
    for (int i = 0; i < kDrops; ++i) {
      if (++bareAge[size_t(i)] < kLifeFrames) continue;
      bareAge[size_t(i)] = 0;
      auto [p, v] = bareSpray.Next();
      bareDrops[size_t(i)]->SetTransform(b2Vec2(p.x, p.y), 0);
      bareDrops[size_t(i)]->SetLinearVelocity(b2Vec2(v.x, v.y));
    }
    for (bareClock += kFrame; bareClock >= kStep; bareClock -= kStep) bare.world.Step(kStep, 8, 3);
  };

  // The frame's pictures as plain quads: sprites on screen, particles, droplets.
  Camera* cam = Camera::main();
  View view = cam->MakeView(W, H);
  std::vector<Quad> quads;
  for (Renderer* r : rs.renderers()) {
    auto* sr = dynamic_cast<SpriteRenderer*>(r);
    if (!sr || !sr->sprite || !sr->isVisible()) continue;
    Vec2 sz = sr->sprite->size() * view.pixelsPerUnit * sr->transform().lossyScale().x;
    Vec2 p = view.ToScreen(sr->transform().position().xy());
    // A tiled strip is one quad per tile on screen.
    int tiles = 1;
    if (sr->drawMode == SpriteDrawMode::Tiled && sz.x > 0 && sz.y > 0) {
      Vec2 area = sr->size * view.pixelsPerUnit;
      float across = std::min(std::ceil(area.x / sz.x), std::ceil(float(W) / sz.x) + 1);
      float down = std::min(std::ceil(area.y / sz.y), std::ceil(float(H) / sz.y) + 1);
      tiles = int(across * down);
    }
    for (int t = 0; t < tiles; ++t)
      quads.push_back({sr->sprite->TextureFor(sz.x, sz.y), {p.x - sz.x / 2 + sz.x * float(t % 8), p.y - sz.y / 2, sz.x, sz.y},
                       sr->color, SDL_BLENDMODE_BLEND});
  }
  const size_t spriteQuads = quads.size();
  SDL_Texture* dot = Texture2D::SoftCircle()->Get();
  int particles = 0;
  for (auto* ps : engine.world().FindObjectsOfType<ParticleSystem>()) {
    for (auto& p : ps->particles()) {
      Vec2 s = view.ToScreen(p.position);
      float px = p.size * view.pixelsPerUnit;
      quads.push_back({dot, {s.x - px / 2, s.y - px / 2, px, px}, p.color,
                       ps->blend == ParticleBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND});
      ++particles;
    }
  }
  SDL_Renderer* sdl = rs.sdl();
  auto bareFrame = [&] {
    bareStep();
    SDL_SetRenderDrawColor(sdl, 190, 228, 255, 255);
    SDL_RenderClear(sdl);
    for (const Quad& q : quads) {
      SDL_SetTextureColorMod(q.tex, draw::Byte(q.tint.r), draw::Byte(q.tint.g), draw::Byte(q.tint.b));
      SDL_SetTextureAlphaMod(q.tex, draw::Byte(q.tint.a));
      SDL_SetTextureBlendMode(q.tex, q.blend);
      SDL_RenderCopyF(sdl, q.tex, nullptr, &q.dst);
    }
    SDL_SetTextureColorMod(dot, 64, 168, 245);
    SDL_SetTextureAlphaMod(dot, 255);
    for (b2Body* d : bareDrops) {
      Vec2 s = view.ToScreen({d->GetPosition().x, d->GetPosition().y});
      float px = 0.2f * 2.2f * view.pixelsPerUnit;
      SDL_FRect r{s.x - px / 2, s.y - px / 2, px, px};
      SDL_RenderCopyF(sdl, dot, nullptr, &r);
    }
    SDL_RenderFlush(sdl);
  };

  std::vector<double> engineMs, bareMs;
  const int rounds = 15, perRound = 20;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < perRound; ++i) {
      auto t0 = Clock::now();
      recycleEngine();
      engine.Frame(kFrame);
      SDL_RenderFlush(sdl);
      engineMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    for (int i = 0; i < perRound; ++i) {
      auto t0 = Clock::now();
      bareFrame();
      bareMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
  }
  int bodies = bare.world.GetBodyCount();
  double e = Median(engineMs), b = Median(bareMs);
  std::printf("scene: ex06snowland, sixth floor; %d bodies, %zu sprite quads on screen, %d particles, %d droplets, "
              "%dx%d off-screen, %d frames a side\n",
              bodies, spriteQuads, particles, kDrops, W, H, rounds * perRound);
  std::printf("engine_level_frame_ms: %.3f\n", e);
  std::printf("bare_box2d_and_sdl_ms: %.3f\n", b);
  std::printf("level_overhead_ratio: %.3f\n", e / b);
  return 0;
}
