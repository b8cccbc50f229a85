#pragma once
// Particles for fire, smoke, sparks and splashes. Emission: `rateOverTime` particles per
// second (settable at run time, 0 stops new ones) plus bursts at times of the cycle. Each
// particle starts with a random lifetime, speed and size from its range, moves with gravity
// (`gravityModifier` x 9.81 down) and fades through `colorOverLifetime` (multiplied with the
// start colour; evenly spaced keys) and `sizeOverLifetime` (start and end factor).
// Shapes: Cone (along the object's up, `angle` is the half-angle), Circle (outwards from a
// disc of `radius`), Box (up, from a `boxSize` area). Simulation in world space by default.
// Drawn with a soft round texture unless `texture` names a sprite.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Draw.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

enum class ParticleShape { Cone = 0, Circle = 1, Box = 2 };
enum class ParticleBlend { Alpha = 0, Additive = 1 };
enum class SimulationSpace { World = 0, Local = 1 };

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  static void Describe(StructBuilder<ParticleBurst>& b);
};

struct Particle {
  Vec2 position, velocity;
  float age = 0, lifetime = 1, size = 0.2f, rotation = 0, spin = 0;
  Color color;
};

class ParticleSystem : public Renderer {
  FT_COMPONENT(ParticleSystem, Renderer)
  // Main
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  /// Starts as if it had already run for a while (a fire that is burning when the scene shows).
  bool prewarm = false;
  Vec2 startLifetime{1, 1};  // [min, max] seconds
  Vec2 startSpeed{1, 2};     // world units per second
  Vec2 startSize{0.2f, 0.3f};
  Vec2 startRotation{0, 0};  // degrees
  Vec2 rotationSpeed{0, 0};  // degrees per second
  Color startColor = Color::White();
  Color startColor2 = Color::Clear();  // when its alpha > 0, each particle picks between the two
  float gravityModifier = 0;
  int maxParticles = 500;
  SimulationSpace simulationSpace = SimulationSpace::World;
  float drag = 0;  // velocity lost per second (0..)
  // Emission
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  // Shape
  ParticleShape shape = ParticleShape::Cone;
  float angle = 25;
  float radius = 0.1f;
  Vec2 boxSize{1, 0};
  // Over lifetime
  std::vector<Color> colorOverLifetime;
  Vec2 sizeOverLifetime{1, 1};
  // Drawing
  std::shared_ptr<Sprite> texture;
  ParticleBlend blend = ParticleBlend::Alpha;

  void Play();
  /// Stops emitting; live particles run out their lifetime.
  void Stop();
  void Clear();
  /// Emits `count` particles now.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && !stopped_; }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// A particle's colour at its age: its start colour through `colorOverLifetime`.
  Color ColorAt(const Particle& p) const;
  /// Advances the simulation (Update calls it with the frame's game time).
  void Simulate(float dt);

  void Awake() override;
  void Start() override;
  void Update() override;
  Bounds2D bounds() const override;
  void Draw(const View& view) override;
  bool joinsQuadRuns() const override { return true; }

  static void Describe(TypeBuilder<ParticleSystem>& t);

 private:
  float Range(Vec2 r);
  void Spawn();

  std::vector<Particle> particles_;
  draw::QuadBatch batch_;
  bool playing_ = false;
  bool stopped_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  size_t nextBurst_ = 0;
  Bounds2D bounds_;
};

}  // namespace eng

FT_ENUM(eng::ParticleShape, {"Cone", 0}, {"Circle", 1}, {"Box", 2})
FT_ENUM(eng::ParticleBlend, {"Alpha", 0}, {"Additive", 1})
FT_ENUM(eng::SimulationSpace, {"World", 0}, {"Local", 1})
