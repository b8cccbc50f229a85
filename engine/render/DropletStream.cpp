/*
 * Recycles a fixed set of pre-made droplets. Start fills the pool with inactive objects, Update
 * ages and moves the live ones before it launches new ones from idle slots, and OnDestroy destroys
 * the objects. `debt_` carries fractions of a droplet from frame to frame, so the rate holds at
 * any frame time.
 */
#include "engine/render/DropletStream.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/WaterParticle.h"

namespace eng {

void DropletStream::Describe(TypeBuilder<DropletStream>& t) {
  t.field("initialVelocity", &DropletStream::initialVelocity);
  t.field("jitter", &DropletStream::jitter);
  t.field("rate", &DropletStream::rate);
  t.field("lifetime", &DropletStream::lifetime);
  t.field("gravityScale", &DropletStream::gravityScale);
  t.field("radius", &DropletStream::radius);
  t.field("color", &DropletStream::color);
  t.field("poolSize", &DropletStream::poolSize);
  t.field("playOnStart", &DropletStream::playOnStart);
  t.method("Play", &DropletStream::Play);
  t.method("Stop", &DropletStream::Stop);
}
FT_REGISTER_COMPONENT(DropletStream)

void DropletStream::Start() {
  if (poolSize > kMaxPool) {
    Log::ContentError("DropletStream \"" + name() + "\": poolSize " + std::to_string(poolSize) + " is more than " +
                      std::to_string(kMaxPool) + "; " + std::to_string(kMaxPool) + " droplets are made");
    poolSize = kMaxPool;
  }
  for (int i = 0; i < poolSize; ++i) {
    Object* o = Object::Create(name() + " droplet");
    o->setLayer(8);
    auto* w = o->AddComponent<WaterParticle>();
    w->radius = radius;
    w->color = color;
    o->SetActive(false);
    pool_.push_back({Ref<Object>(o), {}, 0, false});
  }
  emitting_ = playOnStart;
}

int DropletStream::liveCount() const {
  int n = 0;
  for (auto& d : pool_) n += d.live;
  return n;
}

void DropletStream::Update() {
  float dt = Time::deltaTime();
  Vec2 g{0, -9.81f * gravityScale};
  for (auto& d : pool_) {
    if (!d.live || !d.obj) continue;
    d.age += dt;
    if (d.age >= lifetime) {
      d.live = false;
      d.obj->SetActive(false);
      continue;
    }
    d.velocity += g * dt;
    d.obj->transform().Translate(Vec3(d.velocity * dt));
  }
  // Stopping ends only the launches: the droplets in flight were already moved above and live out
  // their time.
  if (!emitting_) return;
  debt_ += rate * dt;
  Vec3 from = transform().position();
  // The droplets of one frame left at even times within it, not in one clump: each starts
  // as far along its path as it would have flown since.
  int due = int(debt_), launched = 0;
  for (auto& d : pool_) {
    if (debt_ < 1) break;
    if (d.live || !d.obj) continue;
    debt_ -= 1;
    float head = dt * (float(due - launched) - 0.5f) / float(due);
    ++launched;
    d.live = true;
    d.age = head;
    d.velocity = initialVelocity + Vec2{jitter.x * Random::Range(-1.f, 1.f), jitter.y * Random::Range(-1.f, 1.f)};
    // The position needs the launch velocity, so gravity's share is added to the velocity only
    // afterwards.
    d.obj->transform().setPosition(from + Vec3(d.velocity * head + g * (0.5f * head * head)));
    d.velocity += g * head;
    d.obj->SetActive(true);
  }
  if (debt_ > 1) debt_ = 1;  // pool exhausted: do not save up a burst
}

void DropletStream::OnDestroy() {
  // A droplet object may have been destroyed elsewhere already, hence the check.
  for (auto& d : pool_)
    if (d.obj) Object::Destroy(d.obj);
  pool_.clear();
}

}  // namespace eng
