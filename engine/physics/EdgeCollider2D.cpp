/*
 * Turns a list of points into Box2D edge or chain shapes. Points are mapped into the body frame,
 * checked for finite values and welded before the shape kind is chosen. An open two-sided line of
 * two points becomes a single edge; other lines become one chain, or two facing opposite ways when
 * both sides collide.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <string>

#include "engine/core/Describe.h"
#include "engine/physics/ShapeBuild.h"

namespace eng {

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& t) {
  t.field("points", &EdgeCollider2D::points_);
  t.field("loop", &EdgeCollider2D::loop_);
  t.field("oneSided", &EdgeCollider2D::oneSided_);
}
FT_REGISTER_COMPONENT(EdgeCollider2D)

void EdgeCollider2D::setPoints(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  GeometryChanged();
}

void EdgeCollider2D::setLoop(bool on) {
  loop_ = on;
  GeometryChanged();
}

void EdgeCollider2D::setOneSided(bool on) {
  oneSided_ = on;
  GeometryChanged();
}

int EdgeCollider2D::edgeCount() const {
  int n = int(points_.size());
  // Counts the points as given, before welding: 4 points make 3 edges, or 4 when looped.
  return n < 2 ? 0 : (loop_ ? n : n - 1);
}

namespace {
// Box2D's one-sided chains collide from the right of their direction.
void AddChain(std::vector<b2Vec2> v, bool loop, ShapeSink& out) {
  b2ChainShape chain;
  if (loop) {
    chain.CreateLoop(v.data(), int(v.size()));
  } else {
    // Extends each end in a straight line, so the end segments meet no corner there. Points (0, 0)
    // and (1, 0) get neighbours (-1, 0) and (2, 0).
    b2Vec2 prev = v[0] + (v[0] - v[1]);
    b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
    chain.CreateChain(v.data(), int(v.size()), prev, next);
  }
  out.Add(chain);
}
}  // namespace

void EdgeCollider2D::BuildShapes(const ShapeFrame& f, ShapeSink& out) const {
  std::vector<Vec2> mapped;
  for (Vec2 p : points_) mapped.push_back(f.Map(p + offset()));
  if (!shapes::Finite(mapped)) {
    ShapeError("points", "expected finite numbers");
    return;
  }
  // Box2D requires neighbouring chain points to be more than b2_linearSlop apart, so the weld
  // distance lies just above it.
  mapped = shapes::Weld(mapped, loop_, 1.01f * b2_linearSlop);
  size_t need = loop_ ? 3 : 2;
  // Checked after welding, since close points may have merged: three given points can leave too
  // few for a loop.
  if (mapped.size() < need) {
    ShapeError("points", "expected at least " + std::to_string(need) + " points apart from each other, got " +
                             std::to_string(points_.size()));
    return;
  }
  std::vector<b2Vec2> v;
  for (Vec2 p : mapped) v.emplace_back(p.x, p.y);
  // Our points run with the solid side on their left; a mirroring scale turns that round.
  bool reverse = !f.Mirrors();
  if (!oneSided_ && !loop_ && v.size() == 2) {
    b2EdgeShape e;
    e.SetTwoSided(v[0], v[1]);
    out.Add(e);
    return;
  }
  std::vector<b2Vec2> forward = v, backward(v.rbegin(), v.rend());
  AddChain(reverse ? backward : forward, loop_, out);
  // Two-sided: the same line facing the other way as well.
  if (!oneSided_) AddChain(reverse ? forward : backward, loop_, out);
}

}  // namespace eng
