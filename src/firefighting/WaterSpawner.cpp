/*
 * Runs a ring of reusable droplets. CreatePool builds them hidden, StartSpawn arms the timer, and
 * FixedUpdate first ages the droplets in flight, then calls Launch as often as the timer allows.
 * The pool is built on the first need, by Start or by an earlier StartSpawn. Droplets are separate
 * objects, so this component hides them when disabled and destroys them at its own end.
 */
#include "src/firefighting/WaterSpawner.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/WaterParticle.h"
#include "src/driving/Recognition.h"

namespace ft {

FT_REGISTER_COMPONENT(WaterSpawner)

void WaterSpawner::Describe(eng::TypeBuilder<WaterSpawner>& t) {
  t.field("poolSize", &WaterSpawner::poolSize);
  t.field("delay", &WaterSpawner::delay);
  t.field("loop", &WaterSpawner::loop);
  t.field("lifetime", &WaterSpawner::lifetime);
  t.field("radius", &WaterSpawner::radius);
  t.field("gravityScale", &WaterSpawner::gravityScale);
  t.field("mass", &WaterSpawner::mass);
  t.field("color", &WaterSpawner::color);
  t.field("initialVelocity", &WaterSpawner::initialVelocity);
  t.method("StartSpawn", &WaterSpawner::StartSpawn);
  t.method("StopSpawn", &WaterSpawner::StopSpawn);
}

void WaterSpawner::Start() {
  if (pool_.empty()) CreatePool();
}

void WaterSpawner::CreatePool() {
  // The stream leaves through the truck's own parts without pushing it.
  std::vector<eng::Collider2D*> own = gameObject()->root()->GetComponentsInChildren<eng::Collider2D>(true);
  for (int i = 0; i < poolSize; ++i) {
    eng::Object* o = eng::Object::Create(name() + " droplet");
    o->setLayer(recognition::kWaterLayer);
    auto* body = o->AddComponent<eng::Rigidbody2D>();
    body->setGravityScale(gravityScale);
    body->setFreezeRotation(true);
    body->setMass(mass);
    auto* collider = o->AddComponent<eng::CircleCollider2D>();
    collider->setRadius(radius);
    for (auto* part : own) eng::Physics2D::IgnoreCollision(*collider, *part);
    auto* look = o->AddComponent<eng::WaterParticle>();
    look->radius = radius;
    look->color = color;
    o->SetActive(false);
    pool_.push_back({eng::Ref<eng::Object>(o)});
  }
}

// Restarting does not reset next_, so the ring goes on from the droplet launched longest ago.
void WaterSpawner::StartSpawn() {
  if (pool_.empty()) CreatePool();
  running_ = true;
  stopped_ = false;
  launchedThisRun_ = 0;
  timer_ = delay;  // the first droplet leaves at once
}

void WaterSpawner::StopSpawn() {
  running_ = false;
  stopped_ = true;
}

// Counts a droplet only while its object still exists, since the live flag alone outlasts a
// destroyed object.
int WaterSpawner::liveCount() const {
  int n = 0;
  for (auto& d : pool_) n += d.live && d.obj;
  return n;
}

std::vector<eng::Object*> WaterSpawner::droplets() const {
  std::vector<eng::Object*> out;
  for (auto& d : pool_)
    if (d.obj) out.push_back(d.obj.get());
  return out;
}

void WaterSpawner::Launch() {
  // An empty pool must leave here, or the modulo below would divide by zero.
  if (pool_.empty()) return;
  Drop& d = pool_[next_];
  // A droplet may be taken back while still flying. With the defaults, 60 droplets at 0.025 s come
  // round after 1.5 s, before the lifetime of 1.6 s is over.
  next_ = (next_ + 1) % pool_.size();
  if (!d.obj) return;
  eng::Vec3 from = transform().position();
  d.obj->SetActive(false);  // a recycled droplet starts a new flight
  d.obj->transform().setPosition({from.x, from.y, 0});
  d.obj->SetActive(true);
  if (auto* body = d.obj->GetComponent<eng::Rigidbody2D>()) {
    body->setPosition({from.x, from.y});
    body->setVelocity(initialVelocity);
  }
  d.age = 0;
  d.live = true;
  ++launchedThisRun_;
}

void WaterSpawner::FixedUpdate() {
  float step = eng::Time::fixedDeltaTime();
  // Ageing comes before the running_ check so that droplets in flight still expire after
  // StopSpawn.
  for (auto& d : pool_) {
    if (!d.live || !d.obj) continue;
    d.age += step;
    if (d.age >= lifetime) {
      d.live = false;
      d.obj->SetActive(false);
    }
  }
  if (!running_) return;
  timer_ += step;
  // Catches up when a step is longer than the delay: a step of 0.02 s with a delay of 0.01 s
  // launches two droplets.
  while (running_ && timer_ >= delay) {
    // Subtracting a delay of zero would never end the loop, so the timer drops to -1 instead.
    timer_ -= delay > 0 ? delay : timer_ + 1;
    if (!loop && launchedThisRun_ >= int(pool_.size())) {
      // Leaves stopped_ false, so a run that used up its pool can be told from one ended by
      // StopSpawn.
      running_ = false;
      break;
    }
    Launch();
  }
}

// Droplets are hidden at once, because a disabled spawner no longer ages them. Enabling it again
// does not resume the stream; that takes a new StartSpawn.
void WaterSpawner::OnDisable() {
  running_ = false;
  for (auto& d : pool_)
    if (d.obj) {
      d.live = false;
      d.obj->SetActive(false);
    }
}

void WaterSpawner::OnDestroy() {
  for (auto& d : pool_)
    if (d.obj) eng::Object::Destroy(d.obj.get());
  pool_.clear();
}

}  // namespace ft
