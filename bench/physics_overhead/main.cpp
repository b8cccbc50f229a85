// Physics overhead: one world stepped 2,000 times through the engine and through bare Box2D,
// in the same run.
//
// The world: a floor, 30 trigger fires, 500 water droplets (layer 8, not colliding with each
// other) sprayed from above through the fires, and 2 trucks of 6 bodies (cab and rear body
// hinged together, 4 motor-driven wheels). Droplets live 150 steps, rest 10 and fly again,
// pooled as the game's water spawner pools them.
//
// Bare Box2D: its own contact listener counts droplet hits on fires and, for a droplet
// touching something solid, reads the world manifold and impact speed (what a game's
// collision handler needs); a pooled droplet is disabled, then moved and enabled again.
// Each step it recycles droplets, then calls b2World::Step.
//
// Engine: the same objects as components; the droplets sit under one "Spray" object and
// carry a Splash component (so collision records are built for their contacts) that reads
// the same from its OnCollisionEnter2D; fires count hits in OnTriggerEnter2D. A pool
// component recycles droplets in FixedUpdate by deactivating and reactivating their objects,
// and each step is one Engine::Frame (one fixed step per frame).
//
// Prints each round's milliseconds per step and, last, "physics_overhead_ratio: X"
// (engine time / Box2D time, median of three rounds).
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

#include "engine/app/Modules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kSteps = 2000;
constexpr int kDrops = 500;
constexpr int kFires = 30;
constexpr int kLife = 150;  // steps a droplet flies
constexpr int kRest = 10;   // steps it waits in the pool before it flies again
constexpr float kDt = 0.02f;
constexpr float kDropRadius = 0.1f;

struct Spray {
  float x, y, vx, vy;
};

Spray SprayOf(int i) {
  return {-20.f + float(i % 50) * 0.8f, 13.f + float(i / 50) * 0.4f, 1.5f * std::sin(float(i)), 2.f};
}
int StartAge(int i) { return (i * 7) % (kLife + kRest); }

Spray FireAt(int i) { return {-18.f + float(i % 10) * 4.f, 4.f + float(i / 10) * 2.5f, 0, 0}; }

struct TruckPart {
  float dx, dy;  // from the truck's origin
  bool wheel;
  float w, h;  // box size, or radius in w
};
const TruckPart kTruck[] = {{0, 1.5f, false, 2.f, 1.f},   {-2.1f, 1.5f, false, 2.f, 1.f}, {0.7f, 0.6f, true, 0.4f, 0},
                            {-0.7f, 0.6f, true, 0.4f, 0}, {-1.4f, 0.6f, true, 0.4f, 0},   {-2.8f, 0.6f, true, 0.4f, 0}};
const float kTruckX[] = {-90.f, -70.f};
constexpr float kWheelSpeed = -360;  // degrees per second, clockwise: drives right
constexpr float kWheelTorque = 60;

using Clock = std::chrono::steady_clock;

// ---------------- bare Box2D ----------------

struct BareListener : b2ContactListener {
  long hits = 0;
  long splashes = 0;
  double impacts = 0;  // summed so that the reads cannot be optimised away
  void BeginContact(b2Contact* c) override {
    auto tag = [](b2Fixture* f) { return f->GetUserData().pointer; };
    // 1 = droplet, 2 = fire, 0 = solid
    std::uintptr_t a = tag(c->GetFixtureA()), b = tag(c->GetFixtureB());
    if ((a == 1 && b == 2) || (a == 2 && b == 1)) {
      ++hits;
    } else if ((a == 1) != (b == 1) && a != 2 && b != 2) {
      ++splashes;
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      b2Vec2 rel = c->GetFixtureB()->GetBody()->GetLinearVelocity() - c->GetFixtureA()->GetBody()->GetLinearVelocity();
      impacts += rel.Length() + std::abs(wm.points[0].x);
    }
  }
};

struct BareWorld {
  b2World world{b2Vec2(0, -9.81f)};
  BareListener listener;
  std::vector<b2Body*> drops;
  std::vector<int> age;
  double inside = 0;  // Box2D's own step time, ms

  BareWorld() {
    world.SetContactListener(&listener);
    {
      b2BodyDef d;
      d.position.Set(0, -0.5f);
      b2Body* floor = world.CreateBody(&d);
      b2PolygonShape s;
      s.SetAsBox(100, 0.5f);
      b2FixtureDef f;
      f.shape = &s;
      f.friction = 0.4f;
      floor->CreateFixture(&f);
    }
    for (int i = 0; i < kFires; ++i) {
      Spray p = FireAt(i);
      b2BodyDef d;
      d.position.Set(p.x, p.y);
      b2Body* b = world.CreateBody(&d);
      b2PolygonShape s;
      s.SetAsBox(0.75f, 0.75f);
      b2FixtureDef f;
      f.shape = &s;
      f.isSensor = true;
      f.density = 0;
      f.userData.pointer = 2;
      b->CreateFixture(&f);
    }
    for (int i = 0; i < kDrops; ++i) {
      Spray p = SprayOf(i);
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position.Set(p.x, p.y);
      d.linearVelocity.Set(p.vx, p.vy);
      d.angularDamping = 0.05f;
      b2Body* b = world.CreateBody(&d);
      b2CircleShape s;
      s.m_radius = kDropRadius;
      b2FixtureDef f;
      f.shape = &s;
      f.density = 1;
      f.friction = 0.4f;
      f.filter.categoryBits = 0x2;
      f.filter.maskBits = 0xFFFF & ~0x2;  // droplets pass through each other
      f.userData.pointer = 1;
      b->CreateFixture(&f);
      drops.push_back(b);
      age.push_back(StartAge(i));
      if (age.back() >= kLife) b->SetEnabled(false);
    }
    for (float tx : kTruckX) {
      b2Body* parts[6];
      for (int k = 0; k < 6; ++k) {
        const TruckPart& p = kTruck[k];
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position.Set(tx + p.dx, p.dy);
        d.angularDamping = 0.05f;
        parts[k] = world.CreateBody(&d);
        b2FixtureDef f;
        f.density = 1;
        f.friction = 0.8f;
        b2CircleShape c;
        b2PolygonShape box;
        if (p.wheel) {
          c.m_radius = p.w;
          f.shape = &c;
        } else {
          box.SetAsBox(p.w / 2, p.h / 2);
          f.shape = &box;
        }
        parts[k]->CreateFixture(&f);
      }
      b2RevoluteJointDef link;
      link.Initialize(parts[0], parts[1], b2Vec2(tx - 1.05f, 1.5f));
      world.CreateJoint(&link);
      for (int k = 2; k < 6; ++k) {
        b2RevoluteJointDef axle;
        axle.Initialize(k < 4 ? parts[0] : parts[1], parts[k], parts[k]->GetPosition());
        axle.enableMotor = true;
        axle.motorSpeed = kWheelSpeed * b2_pi / 180;
        axle.maxMotorTorque = kWheelTorque;
        world.CreateJoint(&axle);
      }
    }
  }

  void Step() {
    for (int i = 0; i < kDrops; ++i) {
      ++age[i];
      if (age[i] == kLife) drops[i]->SetEnabled(false);
      if (age[i] < kLife + kRest) continue;
      age[i] = 0;
      Spray p = SprayOf(i);
      drops[i]->SetTransform(b2Vec2(p.x, p.y), 0);
      drops[i]->SetLinearVelocity(b2Vec2(p.vx, p.vy));
      drops[i]->SetAngularVelocity(0);
      drops[i]->SetEnabled(true);
    }
    world.Step(kDt, 8, 3);
    inside += world.GetProfile().step;
  }
};

// ---------------- through the engine ----------------

class FireCounter : public eng::Component {
  FT_COMPONENT(FireCounter, eng::Component)
 public:
  static long hits;
  void OnTriggerEnter2D(eng::Collider2D& other) override {
    if (other.layer() == eng::layers::kWater) ++hits;
  }
};
long FireCounter::hits = 0;
FT_REGISTER_COMPONENT(FireCounter)

class Splash : public eng::Component {
  FT_COMPONENT(Splash, eng::Component)
 public:
  static long splashes;
  static double impacts;
  void OnCollisionEnter2D(const eng::Collision2D& c) override {
    ++splashes;
    impacts += c.relativeVelocity.Length() + std::abs(c.contacts[0].point.x);
  }
};
long Splash::splashes = 0;
double Splash::impacts = 0;
FT_REGISTER_COMPONENT(Splash)

// Recycles droplets the way the game's water spawner does: out of flight by deactivation,
// back in by moving the inactive object, reactivating it and setting the body's velocity.
class DropPool : public eng::Component {
  FT_COMPONENT(DropPool, eng::Component)
 public:
  std::vector<eng::Object*> drops;
  std::vector<int> age;
  void FixedUpdate() override {
    for (size_t i = 0; i < drops.size(); ++i) {
      ++age[i];
      if (age[i] == kLife) drops[i]->SetActive(false);
      if (age[i] < kLife + kRest) continue;
      age[i] = 0;
      Spray p = SprayOf(int(i));
      eng::Object* d = drops[i];
      d->transform().setPosition({p.x, p.y, 0});
      d->transform().setRotation(0);
      d->SetActive(true);
      auto* body = d->GetComponent<eng::Rigidbody2D>();
      body->setPosition({p.x, p.y});
      body->setVelocity({p.vx, p.vy});
      body->setAngularVelocity(0);
    }
  }
};
FT_REGISTER_COMPONENT(DropPool)

struct EngineWorld {
  eng::Engine* engine;
  eng::PhysicsWorld* physics = &eng::PhysicsWorld::Get();
  double inside = 0;

  explicit EngineWorld(eng::Engine& e) : engine(&e) {
    FireCounter::hits = 0;
    Splash::splashes = 0;
    Splash::impacts = 0;
    physics->IgnoreLayerCollision(eng::layers::kWater, eng::layers::kWater, true);
    using eng::Object;
    {
      Object* floor = Object::Create("Floor");
      floor->transform().setPosition({0, -0.5f, 0});
      floor->AddComponent<eng::BoxCollider2D>()->setSize({200, 1});
    }
    Object* fires = Object::Create("Fires");
    for (int i = 0; i < kFires; ++i) {
      Spray p = FireAt(i);
      Object* f = Object::Create("Fire", fires);
      f->transform().setPosition({p.x, p.y, 0});
      auto* box = f->AddComponent<eng::BoxCollider2D>();
      box->setSize({1.5f, 1.5f});
      box->setIsTrigger(true);
      f->AddComponent<FireCounter>();
    }
    Object* spray = Object::Create("Spray");
    auto* pool = spray->AddComponent<DropPool>();
    for (int i = 0; i < kDrops; ++i) {
      Spray p = SprayOf(i);
      Object* d = Object::Create("Drop", spray);
      d->setLayer(eng::layers::kWater);
      d->transform().setPosition({p.x, p.y, 0});
      auto* rb = d->AddComponent<eng::Rigidbody2D>();
      rb->setUseAutoMass(true);  // density 1, as the bare droplets
      rb->setVelocity({p.vx, p.vy});
      d->AddComponent<eng::CircleCollider2D>()->setRadius(kDropRadius);
      d->AddComponent<Splash>();
      pool->drops.push_back(d);
      pool->age.push_back(StartAge(i));
      if (pool->age.back() >= kLife) d->SetActive(false);
    }
    for (float tx : kTruckX) {
      Object* root = Object::Create("Truck");
      Object* parts[6];
      for (int k = 0; k < 6; ++k) {
        const TruckPart& p = kTruck[k];
        parts[k] = Object::Create(k == 0 ? "CarBody" : (k == 1 ? "CarBehind" : "Wheel"), root);
        parts[k]->transform().setPosition({tx + p.dx, p.dy, 0});
        auto* rb = parts[k]->AddComponent<eng::Rigidbody2D>();
        rb->setUseAutoMass(true);
        eng::PhysicsMaterial2D grip{0.8f, 0};
        if (p.wheel) {
          auto* c = parts[k]->AddComponent<eng::CircleCollider2D>();
          c->setRadius(p.w);
          c->setSharedMaterial(grip);
        } else {
          auto* b = parts[k]->AddComponent<eng::BoxCollider2D>();
          b->setSize({p.w, p.h});
          b->setSharedMaterial(grip);
        }
      }
      auto* link = parts[1]->AddComponent<eng::HingeJoint2D>();
      link->setConnectedBody(parts[0]->GetComponent<eng::Rigidbody2D>());
      link->setAnchor({1.05f, 0});
      for (int k = 2; k < 6; ++k) {
        auto* axle = parts[k]->AddComponent<eng::HingeJoint2D>();
        axle->setConnectedBody(parts[k < 4 ? 0 : 1]->GetComponent<eng::Rigidbody2D>());
        axle->setMotor({kWheelSpeed, kWheelTorque});
        axle->setUseMotor(true);
      }
    }
    eng::Time::setFixedDeltaTime(kDt);
    engine->Frame(0);           // starts the components
    physics->SyncTransforms();  // attach everything before the clock starts
  }

  void Step() {
    engine->Frame(kDt);
    inside += physics->box2d().GetProfile().step;
  }
};

double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

}  // namespace

int main() {
  eng::Log::SetTerminal(false);
  auto dir = std::filesystem::temp_directory_path() / ("ft-physics-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // Both worlds step side by side in short alternating slices, so that a busy machine
  // slows both alike; the ratio is the median of three such runs.
  constexpr int kSlice = 50;
  std::vector<double> ratios;
  for (int run = 1; run <= 3; ++run) {
    eng::EngineConfig c;
    c.app.persistentDataPath = dir.string();
    c.quietTerminal = true;
    eng::Engine e(c);
    eng::RegisterEngineTypes();
    eng::StartEngineServices(e);
    BareWorld bare;
    EngineWorld engine(e);
    double bareMs = 0, engineMs = 0;
    for (int slice = 0; slice < kSteps / kSlice; ++slice) {
      bool bareFirst = slice % 2 == 0;
      for (int k = 0; k < 2; ++k) {
        auto t0 = Clock::now();
        if ((k == 0) == bareFirst) {
          for (int i = 0; i < kSlice; ++i) bare.Step();
          bareMs += Ms(t0);
        } else {
          for (int i = 0; i < kSlice; ++i) engine.Step();
          engineMs += Ms(t0);
        }
      }
    }
    ratios.push_back(engineMs / bareMs);
    std::printf(
        "run %d: box2d %.4f ms/step, engine %.4f ms/step (Box2D's own step %.4f / %.4f); "
        "droplet hits on fires %ld / %ld, on solids %ld / %ld; steps %llu; ratio %.3f\n",
        run, bareMs / kSteps, engineMs / kSteps, bare.inside / kSteps, engine.inside / kSteps, bare.listener.hits,
        FireCounter::hits, bare.listener.splashes, Splash::splashes, (unsigned long long)engine.physics->stepCount(),
        ratios.back());
  }
  std::filesystem::remove_all(dir);
  std::sort(ratios.begin(), ratios.end());
  std::printf("physics_overhead_ratio: %.3f\n", ratios[1]);
  return 0;
}
