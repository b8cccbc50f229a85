// The busiest moment of a level: the truck sprays at the sixth floor of the snow land's
// building with every floor's fires burning, 400 droplets in flight (each recycled at the
// nozzle after 1.5 s, like the cannon's pool) and the camera, no longer following the truck
// (as on arrival), at the top floor.
//
// Engine side: the real level scene, stepped and drawn off-screen by Engine::Frame (physics
// steps with contact messages, the fires, the props, the particle systems, the metaball water,
// every component's update).
// Bare side, in the same run: a Box2D world holding a copy of every body and fixture of the
// engine's world (not its joints), stepped at the same fixed step with the same droplets recycled
// the same way, and the frame's pictures drawn as plain SDL quads: every sprite on screen placed
// by its pivot, turned and flipped as it is, a tiled area as its tiles; every visible particle
// with its system's picture, size, colour and turn; the droplets as dots.
//
// Prints per-frame medians and, last, "level_overhead_ratio: X" (engine / bare). An optional
// argument sets the rounds of 20 frames a side (15 by default); under callgrind the inclusive
// costs of the two frame lambdas, engineFrame and bareFrame, compare the same frames.
#include <SDL.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <vector>

#include "bench/SideTiming.h"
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
#include "src/driving/FollowTarget.h"
#include "src/firefighting/NextHomeDestoryFire.h"
#include "src/services/MgrData.h"

using namespace eng;
using bench::Median;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kDrops = 400;
constexpr int kLifeFrames = 90;
constexpr float kStep = 0.02f;
constexpr float kFrame = 1.f / 60.f;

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
  SDL_Rect src{0, 0, 0, 0};  // empty: the whole texture
  double angle = 0;          // clockwise degrees about `centre`, as SDL turns
  SDL_FPoint centre{0, 0};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
};

/// Whether any of the quad can show, whichever way it is turned.
bool OnScreen(const Quad& q, int screenW, int screenH) {
  float reach = std::hypot(q.dst.w, q.dst.h);
  float cx = q.dst.x + q.centre.x, cy = q.dst.y + q.centre.y;
  return cx + reach >= 0 && cy + reach >= 0 && cx - reach <= float(screenW) && cy - reach <= float(screenH);
}

/// The quads a sprite covers on screen, placed by its pivot, turned and flipped as the sprite is,
/// a tiled area cut into its tiles; what a hand-written SDL game would draw for that sprite.
void SpriteQuads(SpriteRenderer& sr, const View& view, int screenW, int screenH, std::vector<Quad>& out) {
  const Transform& t = sr.transform();
  Vec3 scale = t.lossyScale();
  Vec2 pos = view.ToScreen(t.position().xy());
  float k = view.pixelsPerUnit;
  Vec2 piv = sr.sprite->pivot();
  double angle = -(t.rotation() - view.rotation);
  bool turned = std::fabs(std::remainder(angle, 360.0)) >= 0.01;
  if (sr.drawMode == SpriteDrawMode::Tiled && sr.size.x > 0 && sr.size.y > 0) {
    Vec2 tile = sr.sprite->size();
    float tw = tile.x * std::fabs(scale.x) * k, th = tile.y * std::fabs(scale.y) * k;
    SDL_Texture* tex = sr.sprite->TextureFor(tw, th);
    int texW = 0, texH = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
    float areaW = sr.size.x * std::fabs(scale.x) * k, areaH = sr.size.y * std::fabs(scale.y) * k;
    float left = pos.x - piv.x * areaW, top = pos.y - (1 - piv.y) * areaH;
    for (float y = top; y < top + areaH; y += th)
      for (float x = left; x < left + areaW; x += tw) {
        float w = std::min(tw, left + areaW - x), h = std::min(th, top + areaH - y);
        Quad q{tex, {std::floor(x), std::floor(y), std::ceil(w) + 1, std::ceil(h) + 1}, sr.color, SDL_BLENDMODE_BLEND};
        q.src = {0, 0, std::max(1, int(texW * w / tw + 0.5f)), std::max(1, int(texH * h / th + 0.5f))};
        if (turned) q.angle = angle, q.centre = {pos.x - q.dst.x, pos.y - q.dst.y};
        if (OnScreen(q, screenW, screenH)) out.push_back(q);
      }
    return;
  }
  Vec2 sz = sr.sprite->size();
  float w = std::fabs(sz.x * scale.x) * k, h = std::fabs(sz.y * scale.y) * k;
  float px = sr.flipX ? 1 - piv.x : piv.x, py = sr.flipY ? piv.y : 1 - piv.y;
  Quad q{sr.sprite->TextureFor(w, h), {pos.x - px * w, pos.y - py * h, w, h}, sr.color, SDL_BLENDMODE_BLEND};
  q.angle = turned ? angle : 0;
  q.centre = {px * w, py * h};
  q.flip = SDL_RendererFlip((sr.flipX ? SDL_FLIP_HORIZONTAL : 0) | (sr.flipY ? SDL_FLIP_VERTICAL : 0));
  if (OnScreen(q, screenW, screenH)) out.push_back(q);
}

}  // namespace

int main(int argc, char** argv) {
  // Rounds of 20 frames a side; fewer make a run under an instruction counter affordable.
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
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
  // The camera stops following the truck, as on arrival, and looks at the top floor.
  if (auto* follow = stage->Camera->GetComponent<ft::FollowTarget>()) follow->setEnabled(false);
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
    if (sr && sr->sprite && sr->isVisible()) SpriteQuads(*sr, view, W, H, quads);
  }
  const size_t spriteQuads = quads.size();
  SDL_Texture* dot = Texture2D::SoftCircle()->Get();
  int particles = 0;
  for (auto* ps : engine.world().FindObjectsOfType<ParticleSystem>()) {
    // Each particle with its system's picture, at its size of the moment, turned as it is.
    float grow = std::max(ps->sizeOverLifetime.x, ps->sizeOverLifetime.y), biggest = 0;
    for (auto& p : ps->particles()) biggest = std::max(biggest, p.size * grow * view.pixelsPerUnit);
    SDL_Texture* tex = ps->texture ? ps->texture->TextureFor(biggest, biggest) : dot;
    float aspect = ps->texture && ps->texture->size().y > 0 ? ps->texture->size().x / ps->texture->size().y : 1;
    for (auto& p : ps->particles()) {
      Vec2 w = ps->simulationSpace == SimulationSpace::World ? p.position
                                                             : ps->transform().TransformPoint(Vec3(p.position)).xy();
      Vec2 s = view.ToScreen(w);
      float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
      float px = p.size * (ps->sizeOverLifetime.x + (ps->sizeOverLifetime.y - ps->sizeOverLifetime.x) * life) *
                 view.pixelsPerUnit;
      Color c = ps->ColorAt(p);
      if (px < 0.5f || c.a <= 0.002f) continue;  // nothing to see
      Quad q{tex,
             {s.x - px * aspect / 2, s.y - px / 2, px * aspect, px},
             c,
             ps->blend == ParticleBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND};
      q.angle = -(p.rotation - view.rotation);
      q.centre = {px * aspect / 2, px / 2};
      if (!OnScreen(q, W, H)) continue;
      quads.push_back(q);
      ++particles;
    }
  }
  SDL_Renderer* sdl = rs.sdl();
  auto bareFrame = [&]() __attribute__((noinline)) {  // kept out of line: callgrind counts it apart
    bareStep();
    SDL_SetRenderDrawColor(sdl, 190, 228, 255, 255);
    SDL_RenderClear(sdl);
    for (const Quad& q : quads) {
      SDL_SetTextureColorMod(q.tex, draw::Byte(q.tint.r), draw::Byte(q.tint.g), draw::Byte(q.tint.b));
      SDL_SetTextureAlphaMod(q.tex, draw::Byte(q.tint.a));
      SDL_SetTextureBlendMode(q.tex, q.blend);
      const SDL_Rect* src = q.src.w > 0 ? &q.src : nullptr;
      if (std::fabs(std::remainder(q.angle, 360.0)) >= 0.01 || q.flip != SDL_FLIP_NONE)
        SDL_RenderCopyExF(sdl, q.tex, src, &q.dst, q.angle, &q.centre, q.flip);
      else
        SDL_RenderCopyF(sdl, q.tex, src, &q.dst);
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

  auto engineFrame = [&]() __attribute__((noinline)) {
    recycleEngine();
    engine.Frame(kFrame);
    SDL_RenderFlush(sdl);
  };

  std::vector<double> engineMs, bareMs;
  const int perRound = 20;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < perRound; ++i) {
      auto t0 = Clock::now();
      engineFrame();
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
  std::printf(
      "scene: ex06snowland, sixth floor; %d bodies, %zu sprite quads on screen, %d particles, %d droplets, "
      "%dx%d off-screen, %d frames a side\n",
      bodies, spriteQuads, particles, kDrops, W, H, rounds * perRound);
  std::printf("engine_level_frame_ms: %.3f\n", e);
  std::printf("bare_box2d_and_sdl_ms: %.3f\n", b);
  std::printf("level_overhead_ratio: %.3f\n", e / b);
  return 0;
}
