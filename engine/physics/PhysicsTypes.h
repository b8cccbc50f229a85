#pragma once
// Plain values of the 2D physics: body types, constraints, force modes, the surface
// material and layer masks. Units: world units, seconds, degrees.
#include <cstdint>

#include "engine/core/TypeRegistry.h"
#include "engine/core/Math.h"

namespace eng {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Bit flags; combinations such as FreezePositionX | FreezeRotation (5) are allowed.
enum class RigidbodyConstraints2D {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
inline RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return RigidbodyConstraints2D(int(a) | int(b));
}
inline bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) { return (int(set) & int(flag)) != 0; }

/// Force: newtons (or N·m for torques) applied over the step. Impulse: an instant change of momentum.
enum class ForceMode2D { Force = 0, Impulse = 1 };

enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };

enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

/// Interpolate: between steps the object is drawn where the body's velocity carries it.
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1 };

/// Surface of a collider. Friction 0..1+ (mixed as sqrt(a*b)); bounciness 0..1 (the larger wins).
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
  static void Describe(StructBuilder<PhysicsMaterial2D>& b);
};

/// Layer masks: bit n stands for layer n.
namespace layers {
constexpr std::uint32_t kAll = 0xFFFFFFFFu;
constexpr int kIgnoreRaycast = 2;
/// Every layer except "Ignore Raycast" (2).
constexpr std::uint32_t kDefaultRaycast = ~(1u << kIgnoreRaycast);
constexpr int kWater = 8;  // the water droplets
}  // namespace layers

}  // namespace eng

FT_ENUM(eng::RigidbodyType2D, {"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2})
FT_ENUM(eng::RigidbodyConstraints2D, {"None", 0}, {"FreezePositionX", 1}, {"FreezePositionY", 2}, {"FreezePosition", 3},
        {"FreezeRotation", 4}, {"FreezeAll", 7})
FT_ENUM(eng::RigidbodySleepMode2D, {"NeverSleep", 0}, {"StartAwake", 1}, {"StartAsleep", 2})
FT_ENUM(eng::CollisionDetectionMode2D, {"Discrete", 0}, {"Continuous", 1})
FT_ENUM(eng::RigidbodyInterpolation2D, {"None", 0}, {"Interpolate", 1})
