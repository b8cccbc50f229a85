#pragma once
// The physics API for game code: settings, the layer matrix and queries. Everything goes
// to the running engine's PhysicsWorld. Queries first push transforms moved by code into
// their bodies, so they see the scene as it is now.
//
// Layer masks: bit n = layer n (see PhysicsTypes.h). Results of the "All" queries are
// sorted by the colliders' world z, nearest to the camera (smallest z) first.
#include <string>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;          // world
  Vec2 normal;         // surface normal at the point
  float distance = 0;  // from the origin, world units
  float fraction = 0;  // of the cast length
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static Vec2 gravity();
  static void setGravity(Vec2 g);
  static int velocityIterations();
  static void setVelocityIterations(int n);
  static int positionIterations();
  static void setPositionIterations(int n);
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool on);

  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// One pair of colliders that never touch (forgotten when either is destroyed).
  static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// Name of a layer from content/physics.json ("" if unnamed) and back (-1 if none).
  static std::string LayerToName(int layer);
  static int NameToLayer(const std::string& name);
  /// Mask of the named layers; unknown names are skipped.
  static std::uint32_t GetMask(const std::vector<std::string>& names);

  static Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = layers::kDefaultRaycast);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = layers::kDefaultRaycast);
  static Collider2D* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = layers::kDefaultRaycast);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                   std::uint32_t layerMask = layers::kDefaultRaycast);
  /// Box of `size` centred at `center`, turned by `angle` degrees.
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, std::uint32_t layerMask = layers::kDefaultRaycast);
  /// The first collider along the ray. A ray that starts inside a collider hits it at
  /// distance 0 with the normal against the direction. `distance` < 0 means unlimited.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = -1,
                              std::uint32_t layerMask = layers::kDefaultRaycast);
  /// Every collider along the ray, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = -1,
                                              std::uint32_t layerMask = layers::kDefaultRaycast);
  static RaycastHit2D Linecast(Vec2 start, Vec2 end, std::uint32_t layerMask = layers::kDefaultRaycast);

  /// Pushes transforms moved by code into the bodies now.
  static void SyncTransforms();
};

}  // namespace eng
