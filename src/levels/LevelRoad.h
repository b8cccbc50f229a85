#pragma once
// The ground of a level, built when the scene wakes from the surface line written in the
// scene file: the edge the truck drives on, the surface strip along it and the
// earth below, down to `depth` under the lowest point. A designer edits `points` and sees
// the new road on the next run.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace ft {

class LevelRoad : public eng::Component {
  FT_COMPONENT(LevelRoad, eng::Component)
  /// The surface, left to right, in the object's local space.
  std::vector<eng::Vec2> points;
  /// A 4 x 1 strip whose top edge is the surface (pivot top-left), tiled along flat stretches.
  std::string surface = "world/ground_grass";
  /// A 4 x 4 tile for the earth below.
  std::string fill = "world/ground_fill";
  float depth = 6;
  float friction = 0.9f;
  int sortingOrder = 10;

  void Awake() override;
  static void Describe(eng::TypeBuilder<LevelRoad>& t);

 private:
  void AddEdge();
  void AddSegment(int index, eng::Vec2 a, eng::Vec2 b);
  void AddDeepEarth();
  eng::Object* AddPiece(const std::string& name, eng::Vec2 at, float angle, eng::Vec3 scale, const std::string& sprite,
                        int order, eng::Vec2 tiledSize);
};

}  // namespace ft
