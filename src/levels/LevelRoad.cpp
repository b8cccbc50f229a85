#include "src/levels/LevelRoad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace ft {

void LevelRoad::Describe(eng::TypeBuilder<LevelRoad>& t) {
  t.field("points", &LevelRoad::points);
  t.field("surface", &LevelRoad::surface);
  t.field("fill", &LevelRoad::fill);
  t.field("depth", &LevelRoad::depth);
  t.field("friction", &LevelRoad::friction);
  t.field("sortingOrder", &LevelRoad::sortingOrder);
}
FT_REGISTER_COMPONENT(LevelRoad)

namespace {
constexpr float kTile = 4;         // width of one surface tile
constexpr float kOverlap = 0.04f;  // pieces overlap a little so no seam shows
constexpr float kEarthOverlap = 0.8f;
constexpr float kCliff = 60;  // degrees: steeper segments are walls, not road
constexpr float kDegrees = 57.29578f;
}  // namespace

void LevelRoad::Awake() {
  if (points.size() < 2) {
    eng::Log::Error("LevelRoad \"" + name() + "\": points needs at least two points, got " +
                    std::to_string(points.size()));
    return;
  }
  AddEdge();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) AddSegment(int(i), points[i], points[i + 1]);
  AddDeepEarth();
}

void LevelRoad::AddEdge() {
  auto* edge = object().AddComponent<eng::EdgeCollider2D>();
  edge->setPoints(points);
  edge->setSharedMaterial({friction, 0});
}

eng::Object* LevelRoad::AddPiece(const std::string& pieceName, eng::Vec2 at, float angle, eng::Vec3 scale,
                                 const std::string& sprite, int order, eng::Vec2 tiledSize) {
  eng::Object* piece = eng::Object::Create(pieceName, gameObject());
  piece->transform().setLocalPosition({at.x, at.y, 0});
  piece->transform().setLocalEulerAngles({0, 0, angle});
  piece->transform().setLocalScale(scale);
  auto* r = piece->AddComponent<eng::SpriteRenderer>();
  if (!r->SetSprite(sprite)) eng::Log::Error("LevelRoad \"" + name() + "\": no sprite \"" + sprite + "\"");
  r->sortingOrder = order;
  if (tiledSize.x > 0) {
    r->drawMode = eng::SpriteDrawMode::Tiled;
    r->size = tiledSize;
  }
  return piece;
}

void LevelRoad::AddSegment(int index, eng::Vec2 a, eng::Vec2 b) {
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  const float angle = std::atan2(b.y - a.y, b.x - a.x) * kDegrees;
  const std::string n = std::to_string(index);
  // The earth block hangs `depth` deep under the strip, so the wedges between two turned
  // blocks open only far below what the camera shows.
  // A cliff face (a pit's wall, the foot of a lift) shows the earth of the higher road.
  if (std::abs(angle) > kCliff && std::abs(angle) < 180 - kCliff) return;
  const float rad = angle / kDegrees;
  const float deep = std::max(depth, kTile);
  eng::Vec2 earthAt{(a.x + b.x) / 2 + std::sin(rad) * deep / 2, (a.y + b.y) / 2 - std::cos(rad) * deep / 2};
  if (std::abs(angle) < 0.01f) {
    AddPiece("Surface " + n, a, 0, {1, 1, 1}, surface, sortingOrder, {length + kOverlap, 1});
    AddPiece("Earth " + n, earthAt, 0, {1, 1, 1}, fill, sortingOrder - 1, {length + kOverlap, deep});
  } else {
    // Tiled sprites do not turn: a slope is one stretched tile.
    const float along = (length + kOverlap) / kTile;
    AddPiece("Surface " + n, a, angle, {along, 1, 1}, surface, sortingOrder, {});
    // Deep down the blocks of a bend fan apart: they overlap more than the strips.
    AddPiece("Earth " + n, earthAt, angle, {along + kEarthOverlap / kTile, deep / kTile, 1}, fill, sortingOrder - 1,
             {});
  }
}

void LevelRoad::AddDeepEarth() {
  float low = points.front().y;
  for (auto& p : points) low = std::min(low, p.y);
  const float x0 = points.front().x, x1 = points.back().x;
  const float height = std::max(depth, 4.f);
  AddPiece("Deep Earth", {(x0 + x1) / 2, low - 2 - (height - 4) / 2}, 0, {1, 1, 1}, fill, sortingOrder - 2,
           {x1 - x0, height});
}

}  // namespace ft
