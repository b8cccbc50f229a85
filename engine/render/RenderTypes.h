#pragma once
// Plain value types shared by the drawing code: screen rectangles, world bounds and the
// view of one camera. Screen positions are pixels, origin top-left, y down.
#include <algorithm>

#include "engine/core/Math.h"

struct SDL_Renderer;

namespace eng {

class Camera;
namespace draw {
class QuadRun;
}

/// A part of a texture in texture coordinates (0..1, origin top-left, v down).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool operator==(const UvRect&) const = default;
};

/// A rectangle in screen pixels (origin top-left, y down).
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr ScreenRect() = default;
  constexpr ScreenRect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  ScreenRect Intersect(const ScreenRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
};

/// An axis-aligned box in world units; empty until something is added.
struct Bounds2D {
  Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
  bool empty() const { return min.x > max.x; }
  void Add(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  void Add(Vec2 p, float radius) {
    Add(p - Vec2{radius, radius});
    Add(p + Vec2{radius, radius});
  }
  bool Overlaps(const Bounds2D& o) const {
    return !empty() && !o.empty() && min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

/// What one camera sees, and how world points land on the screen.
struct View {
  SDL_Renderer* sdl = nullptr;  // null when only visibility is computed
  Camera* camera = nullptr;
  int screenW = 0, screenH = 0;
  float pixelsPerUnit = 1;  // screen pixels per world unit
  Vec2 centre;              // camera position in the world
  float rotation = 0;       // camera rotation about z, degrees
  float cameraZ = 0;
  Bounds2D world;  // the world rectangle in sight
  /// Where renderers that join quad runs put their quads; null: they draw them at once.
  draw::QuadRun* quads = nullptr;

  Vec2 ToScreen(Vec2 w) const {
    Vec2 d = (w - centre);
    if (rotation != 0) d = d.Rotated(-rotation);
    return {screenW * 0.5f + d.x * pixelsPerUnit, screenH * 0.5f - d.y * pixelsPerUnit};
  }
  Vec2 ToWorld(Vec2 s) const {
    Vec2 d{(s.x - screenW * 0.5f) / pixelsPerUnit, (screenH * 0.5f - s.y) / pixelsPerUnit};
    if (rotation != 0) d = d.Rotated(rotation);
    return centre + d;
  }
};

}  // namespace eng
