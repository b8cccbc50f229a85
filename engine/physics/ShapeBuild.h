#pragma once
// Geometry helpers of the colliders: checked Box2D polygons and the split of any simple
// polygon into convex pieces Box2D accepts (at most 8 corners each).
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"

namespace eng::shapes {

/// Twice the signed area (counter-clockwise positive).
float SignedArea2(const std::vector<Vec2>& pts);

/// A convex polygon of 3..8 points Box2D can hold (no slivers, no points closer than the
/// linear slop). False when it cannot be made.
bool MakePolygon(const std::vector<Vec2>& pts, b2PolygonShape& out);

/// Drops consecutive points closer than `distance` (default: Box2D's polygon weld distance;
/// chains need a full linear slop between points).
std::vector<Vec2> Weld(const std::vector<Vec2>& pts, bool closed, float distance = 0.5f * b2_linearSlop);

/// All coordinates are finite numbers.
bool Finite(const std::vector<Vec2>& pts);

/// Splits a simple polygon (either winding) into convex pieces of at most 8 points.
/// False when it is not simple (it crosses itself) or has no area.
bool Decompose(std::vector<Vec2> pts, std::vector<std::vector<Vec2>>& pieces);

}  // namespace eng::shapes
