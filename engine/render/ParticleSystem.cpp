/*
 * Spawns, moves and draws particles held in one packed array. Update feeds the frame time to
 * Simulate, which emits from bursts and the steady rate, advances and compacts the array, then
 * rebuilds the culling bounds; Draw reads the array and batches one triangle or quad per visible
 * particle. Play and Stop only change emission state, so particles already alive keep moving after
 * Stop until their lifetime ends.
 */
#include "engine/render/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Draw.h"

namespace eng {

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.field("duration", &ParticleSystem::duration).unit("s").min(0);
  t.field("loop", &ParticleSystem::loop);
  t.field("playOnAwake", &ParticleSystem::playOnAwake);
  t.field("prewarm", &ParticleSystem::prewarm);
  t.field("startLifetime", &ParticleSystem::startLifetime);
  t.field("startSpeed", &ParticleSystem::startSpeed);
  t.field("startSize", &ParticleSystem::startSize);
  t.field("startRotation", &ParticleSystem::startRotation);
  t.field("rotationSpeed", &ParticleSystem::rotationSpeed).unit("degrees/s");
  t.field("startColor", &ParticleSystem::startColor);
  t.field("startColor2", &ParticleSystem::startColor2);
  t.field("gravityModifier", &ParticleSystem::gravityModifier);
  t.field("maxParticles", &ParticleSystem::maxParticles).min(0);
  t.field("simulationSpace", &ParticleSystem::simulationSpace);
  t.field("drag", &ParticleSystem::drag);
  t.field("rateOverTime", &ParticleSystem::rateOverTime).unit("1/s").min(0);
  t.field("bursts", &ParticleSystem::bursts);
  t.field("shape", &ParticleSystem::shape);
  t.field("angle", &ParticleSystem::angle);
  t.field("radius", &ParticleSystem::radius);
  t.field("boxSize", &ParticleSystem::boxSize);
  t.field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  t.field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  t.field("texture", &ParticleSystem::texture);
  t.field("blend", &ParticleSystem::blend);
  t.method("Play", &ParticleSystem::Play);
  t.method("Stop", &ParticleSystem::Stop);
  t.method("Clear", &ParticleSystem::Clear);
}
FT_REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Start() {
  if (!prewarm || !isEmitting()) return;
  // Long enough for the oldest particles to have died, in coarse steps.
  float span = std::min(std::max(startLifetime.x, startLifetime.y), 10.f);
  // Lifetimes of 2 to 4 s take about 120 steps; the 10 s cap limits the cost to about 300.
  for (float t = 0; t < span; t += 1.f / 30.f) Simulate(1.f / 30.f);
}

void ParticleSystem::Play() {
  // Calling this while already emitting changes nothing. After Stop, or once a single cycle has
  // ended, it restarts the cycle and keeps the particles still alive.
  if (playing_ && !stopped_) return;
  playing_ = true;
  stopped_ = false;
  cycleTime_ = 0;
  emitDebt_ = 0;
  nextBurst_ = 0;
  // Simulate walks the bursts with one forward index, so a late burst placed before an early one
  // would hold it back.
  std::sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

// playing_ stays true until Simulate finds the array empty.
void ParticleSystem::Stop() { stopped_ = true; }

// Emission state is untouched, so a playing system goes on spawning.
void ParticleSystem::Clear() {
  particles_.clear();
  bounds_ = {};
}

void ParticleSystem::Emit(int count) {
  // What does not fit is dropped, not queued: with 95 of 100 alive, a count of 20 adds 5.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) Spawn();
}

// The ends may come in either order: {5, 2} also yields values between 2 and 5.
float ParticleSystem::Range(Vec2 r) { return r.x + (r.y - r.x) * Random::Range(0.f, 1.f); }

void ParticleSystem::Spawn() {
  auto u = [] { return Random::Range(-1.f, 1.f); };
  const Transform& t = transform();
  Vec2 up = t.up();
  Vec2 offset, dir = up;
  switch (shape) {
    case ParticleShape::Cone: {
      // The angle is measured to each side of up: 25 spreads directions from -25 to 25 degrees.
      float a = angle * u();
      dir = up.Rotated(a);
      offset = t.right() * (radius * u());
      break;
    }
    case ParticleShape::Circle: {
      float a = 180.f * u();
      dir = Vec2{1, 0}.Rotated(a);
      // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at
      // half the radius, so a quarter of them fall in the inner half, which holds a quarter of the
      // area.
      offset = dir * (radius * std::sqrt(std::fabs(u())));
      break;
    }
    case ParticleShape::Box: {
      float across = u(), along = u();  // drawn in a fixed order, so a seeded run replays
      offset = t.right() * (boxSize.x * 0.5f * across) + up * (boxSize.y * 0.5f * along);
      break;
    }
  }
  Particle p;
  p.position = simulationSpace == SimulationSpace::World ? t.position().xy() + offset : offset;
  p.velocity = dir * Range(startSpeed);
  // A local particle's position goes through TransformPoint when read, so the velocity added to it
  // must be in that space too.
  if (simulationSpace == SimulationSpace::Local) p.velocity = t.InverseTransformDirection(p.velocity);
  // The floor keeps age / lifetime from dividing by zero.
  p.lifetime = std::max(0.01f, Range(startLifetime));
  p.size = Range(startSize);
  p.rotation = Range(startRotation);
  p.spin = Range(rotationSpeed);
  p.color = startColor;
  // A second colour with zero alpha means there is just one colour, and no random number is drawn
  // for it.
  if (startColor2.a > 0) p.color = Color::Lerp(startColor, startColor2, Range({0, 1}));
  particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Emission
  if (playing_ && !stopped_) {
    cycleTime_ += dt;
    // The index persists between steps, so a burst fires once per cycle, and a long step fires all
    // that have come due.
    for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_; ++nextBurst_)
      Emit(bursts[nextBurst_].count);
    if (rateOverTime > 0) {
      // The fraction carries over: 30 per second at 1/60 s adds 0.5 a step, so one particle
      // appears every second step.
      emitDebt_ += rateOverTime * dt;
      // No frame emits more than the system holds (and a wild rate stays a number).
      if (!(emitDebt_ < float(std::max(maxParticles, 1)) + 1)) emitDebt_ = float(std::max(maxParticles, 1));
      int n = int(emitDebt_);
      emitDebt_ -= n;
      Emit(n);
    } else {
      emitDebt_ = 0;
    }
    if (cycleTime_ >= duration) {
      if (loop) {
        // The overshoot is kept so loops do not drift: 2.05 s into a 2 s cycle continues at 0.05.
        // The lower limit on the divisor covers a zero duration.
        cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
        nextBurst_ = 0;
      } else {
        stopped_ = true;
      }
    }
  }
  // Motion
  Vec2 g{0, -9.81f * gravityModifier};
  // Exponential decay makes drag independent of the step size: two half steps multiply to the same
  // factor as one whole step.
  float keep = drag > 0 ? std::exp(-drag * dt) : 1.f;
  size_t live = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + g * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    // Survivors slide down over the dead in order: if B dies in A, B, C, then C moves to slot 1.
    // live never passes i, so no unread particle is overwritten.
    particles_[live++] = p;
  }
  particles_.resize(live);
  if (playing_ && stopped_ && particles_.empty()) playing_ = false;
  // Bounds for culling
  bounds_ = {};
  const Transform& t = transform();
  // The size factor runs between these two ends, so the larger one bounds it at every age.
  float grow = std::max(sizeOverLifetime.x, sizeOverLifetime.y);
  for (const Particle& p : particles_) {
    Vec2 w = simulationSpace == SimulationSpace::World ? p.position : t.TransformPoint(Vec3(p.position)).xy();
    bounds_.Add(w, p.size * grow * 0.5f);
  }
}

Bounds2D ParticleSystem::bounds() const { return bounds_; }

Color ParticleSystem::ColorAt(const Particle& p) const {
  Color c = p.color;
  if (!colorOverLifetime.empty()) {
    // Keys are evenly spaced over the life: with three keys, 0.75 of the life gives t = 1.5,
    // halfway from key 1 to key 2. At the very end i and j both clamp to the last key.
    float t = mathf::Clamp01(p.age / p.lifetime) * float(colorOverLifetime.size() - 1);
    size_t i = std::min(size_t(t), colorOverLifetime.size() - 1);
    size_t j = std::min(i + 1, colorOverLifetime.size() - 1);
    Color k = Color::Lerp(colorOverLifetime[i], colorOverLifetime[j], t - float(i));
    c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
  }
  return c;
}

void ParticleSystem::Draw(const View& view) {
  if (particles_.empty()) return;
  const Transform& t = transform();
  // The raster for the largest particle the system can start, not the largest alive: the
  // systems of one effect then share one texture (all fires' flames in one batch), and a
  // system does not change rasters, and sharpness, as its largest particle comes and goes.
  float maxSize = std::max(std::fabs(startSize.x), std::fabs(startSize.y));
  float px = maxSize * std::max(sizeOverLifetime.x, sizeOverLifetime.y) * view.pixelsPerUnit;
  UvRect cover;
  TriangleCover triangle;
  // The triangle version is tried first; when there is none, the quad path uses the texture's own
  // raster, or a soft circle if no texture is set.
  SDL_Texture* tex = texture ? texture->TriangleTextureFor(px, px, &triangle) : nullptr;
  const bool triangles = tex != nullptr;
  if (!tex) tex = texture ? texture->TextureFor(px, px, &cover) : Texture2D::SoftCircle()->Get();
  if (!tex) return;
  Vec2 aspect{1, 1};
  // Particle size is the height, and width follows the image: 64 x 32 draws twice as wide as high.
  if (texture && texture->size().y > 0) aspect = {texture->size().x / texture->size().y, 1};
  SDL_BlendMode mode = blend == ParticleBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  // With view.quads, systems sharing a texture and blend mode can share a batch.
  draw::QuadBatch& batch = view.quads ? view.quads->For(view.sdl, tex, mode) : batch_;
  for (const Particle& p : particles_) {
    Vec2 w = simulationSpace == SimulationSpace::World ? p.position : t.TransformPoint(Vec3(p.position)).xy();
    Vec2 s = view.ToScreen(w);
    float life = mathf::Clamp01(p.age / p.lifetime);
    float size = p.size * mathf::LerpUnclamped(sizeOverLifetime.x, sizeOverLifetime.y, life) * view.pixelsPerUnit;
    // This skips specks under half a pixel, and negative sizes as well.
    if (size < 0.5f) continue;
    if (triangles)
      batch.AddTriangle(s.x, s.y, size * aspect.x, size * aspect.y, p.rotation - view.rotation, ColorAt(p), triangle);
    else
      batch.Add(s.x, s.y, size * aspect.x, size * aspect.y, p.rotation - view.rotation, ColorAt(p), cover);
  }
  // Only the system's own batch is drawn here; the shared one is left to the holder of view.quads.
  if (!view.quads) batch_.Draw(view.sdl, tex, mode);
}

// A burst at time 0 fires in the first step after Play, as cycleTime_ has advanced before the
// bursts are checked.
void ParticleBurst::Describe(StructBuilder<ParticleBurst>& b) {
  b.field("time", &ParticleBurst::time).unit("s").min(0);
  b.field("count", &ParticleBurst::count).min(0);
}

}  // namespace eng
