/*
 * Draws textured quads, filled rectangles and clips through SDL, one at a time or gathered into
 * batches. QuadRun gathers quads that share a renderer, texture and blend mode; QuadBatch then
 * draws them as one geometry call, or one by one on a software renderer. Geometry is cut to the
 * target's bounds before it is sent. Positions are in pixels with y down, while angles are
 * counter-clockwise in degrees.
 */
#include "engine/render/Draw.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <utility>

namespace eng::draw {

namespace {
// These settings stay on the texture after the draw, so each caller sets all three anew.
void Tint(SDL_Texture* tex, Color c, SDL_BlendMode blend) {
  SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(tex, Byte(c.a));
  SDL_SetTextureBlendMode(tex, blend);
}
}  // namespace

// x and y say where the pivot lands, and the pivot is measured from the bottom-left. A negative
// width or height mirrors the picture about the pivot.
void Quad(SDL_Renderer* r, SDL_Texture* tex, float x, float y, float w, float h, Vec2 pivot, float degrees, Color tint,
          SDL_BlendMode blend) {
  if (!tex || tint.a <= 0.002f || w == 0 || h == 0) return;
  int flip = SDL_FLIP_NONE;
  float px = pivot.x, py = 1 - pivot.y;  // from the top-left
  if (w < 0) {
    w = -w;
    // The pivot is mirrored too, so it stays on the same spot of the picture. A width of -40 with
    // pivot 0.25 becomes 40 with 0.75, and the left edge lies 30 pixels left of x.
    px = 1 - px;
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (h < 0) {
    h = -h;
    py = 1 - py;
    flip |= SDL_FLIP_VERTICAL;
  }
  Tint(tex, tint, blend);
  SDL_FRect dst{x - px * w, y - py * h, w, h};
  // SDL turns clockwise for positive angles, hence the minus.
  float angle = -degrees;
  // Whole turns count as upright, so 360 degrees also takes the plain copy; a flip needs the Ex
  // call even when upright.
  if (flip == SDL_FLIP_NONE && std::fabs(std::fmod(angle, 360.f)) < 0.01f) {
    SDL_RenderCopyF(r, tex, nullptr, &dst);
  } else {
    SDL_FPoint centre{px * w, py * h};
    SDL_RenderCopyExF(r, tex, nullptr, &dst, angle, &centre, SDL_RendererFlip(flip));
  }
}

void Rect(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const ScreenRect& dst, Color tint,
          SDL_BlendMode blend) {
  if (!tex || tint.a <= 0.002f || dst.width <= 0 || dst.height <= 0) return;
  Tint(tex, tint, blend);
  SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
  SDL_RenderCopyF(r, tex, src, &d);
}

// centre is measured from the top-left corner of dst, not of the screen, as SDL expects it.
void RectTurned(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const ScreenRect& dst, Vec2 centre,
                float degrees, Color tint, SDL_BlendMode blend) {
  if (!tex || tint.a <= 0.002f || dst.width <= 0 || dst.height <= 0) return;
  Tint(tex, tint, blend);
  SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
  SDL_FPoint c{centre.x, centre.y};
  SDL_RenderCopyExF(r, tex, src, &d, -degrees, &c, SDL_FLIP_NONE);
}

// Quads that would show nothing are dropped here. Negative sizes pass, since they mean a mirrored
// quad.
void QuadBatch::Add(float x, float y, float w, float h, float degrees, Color tint, UvRect cover) {
  if (tint.a > 0.002f && w != 0 && h != 0 && cover.u1 > cover.u0 && cover.v1 > cover.v0)
    quads_.push_back({x, y, w, h, degrees, tint, cover, std::nullopt});
}

void QuadBatch::AddTriangle(float x, float y, float w, float h, float degrees, Color tint, const TriangleCover& cover) {
  if (tint.a > 0.002f && w != 0 && h != 0) quads_.push_back({x, y, w, h, degrees, tint, cover.box, cover});
}

namespace {
// Where p runs from a to b, the vertex there: position, colour and texture point in step.
SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  // Only position and texture point are mixed. The colour is taken from a, which suits polygons
  // with one colour at all corners, as Draw builds them.
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
          a.color,
          {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// One Sutherland-Hodgman step: the part of the polygon where side(v) >= 0.
template <class Side>
void KeepSide(std::vector<SDL_Vertex>& poly, std::vector<SDL_Vertex>& out, Side side) {
  // Most polygons that cross the target's edge cross one side of it: the others keep them whole.
  if (std::all_of(poly.begin(), poly.end(), [&](const SDL_Vertex& v) { return side(v) >= 0; })) return;
  // An empty polygon has already returned above, since all_of is true for no corners.
  out.clear();
  for (size_t i = 0; i < poly.size(); ++i) {
    const SDL_Vertex &a = poly[i], &b = poly[(i + 1) % poly.size()];
    float sa = side(a), sb = side(b);
    if (sa >= 0) out.push_back(a);
    // The signs differ here, so sa - sb is never zero. With sa 3 and sb -1 the crossing lies at t
    // 0.75, three quarters of the way to b.
    if ((sa >= 0) != (sb >= 0)) out.push_back(Between(a, b, sa / (sa - sb)));
  }
  // The result goes back into poly, and the old storage serves as the spare for the next side.
  poly.swap(out);
}
}  // namespace

SDL_FRect TargetBounds(SDL_Renderer* r) {
  // Only the viewport's size is used, because SDL takes drawing positions relative to its corner.
  SDL_Rect vp{};
  SDL_RenderGetViewport(r, &vp);
  // A hair inside the edge, so that rounding never puts a corner outside: pixel centres lie
  // half a pixel in, so no pixel is lost.
  const float in = 1.f / 64;
  return {in, in, float(vp.w) - 2 * in, float(vp.h) - 2 * in};
}

namespace {
enum class Place { Outside, Inside, Across };

// Outside needs every corner beyond the same edge. A polygon that slants past a corner of the
// target therefore counts as Across even if none of it shows, and clipping then leaves nothing.
Place PlaceOf(std::span<const SDL_Vertex> corners, const SDL_FRect& bounds) {
  const float x0 = bounds.x, y0 = bounds.y, x1 = bounds.x + bounds.w, y1 = bounds.y + bounds.h;
  const int n = int(corners.size());
  int inside = 0, left = 0, right = 0, above = 0, below = 0;
  for (const SDL_Vertex& v : corners) {
    float x = v.position.x, y = v.position.y;
    inside += x >= x0 && x <= x1 && y >= y0 && y <= y1;
    left += x<x0, right += x> x1, above += y<y0, below += y> y1;
  }
  if (left == n || right == n || above == n || below == n) return Place::Outside;
  return inside == n ? Place::Inside : Place::Across;
}

// A convex polygon, corners around, as a fan of triangles.
void AddFan(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, std::span<const SDL_Vertex> around) {
  // Indices count from the start of the shared vertex list, so they are offset by what is already
  // there. Five corners give the triangles 0 1 2, 0 2 3 and 0 3 4 from first on.
  int first = int(vertices.size());
  vertices.insert(vertices.end(), around.begin(), around.end());
  for (int i = 1; i + 1 < int(around.size()); ++i) {
    indices.push_back(first);
    indices.push_back(first + i);
    indices.push_back(first + i + 1);
  }
}

void AddClipped(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, std::span<const SDL_Vertex> around,
                const SDL_FRect& bounds) {
  const float x0 = bounds.x, y0 = bounds.y, x1 = bounds.x + bounds.w, y1 = bounds.y + bounds.h;
  // Kept between calls to reuse their memory; poly is refilled at once, so no corners carry over.
  thread_local std::vector<SDL_Vertex> poly, spare;
  poly.assign(around.begin(), around.end());
  KeepSide(poly, spare, [x0](const SDL_Vertex& v) { return v.position.x - x0; });
  KeepSide(poly, spare, [x1](const SDL_Vertex& v) { return x1 - v.position.x; });
  KeepSide(poly, spare, [y0](const SDL_Vertex& v) { return v.position.y - y0; });
  KeepSide(poly, spare, [y1](const SDL_Vertex& v) { return y1 - v.position.y; });
  // Clipping can leave nothing, and fewer than three corners make no triangle.
  if (poly.size() >= 3) AddFan(vertices, indices, poly);
}
}  // namespace

void AddQuadWithin(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const SDL_Vertex (&corners)[4],
                   const SDL_FRect& bounds) {
  switch (PlaceOf(corners, bounds)) {
    case Place::Outside: return;
    case Place::Inside: {
      int first = int(vertices.size());
      vertices.insert(vertices.end(), std::begin(corners), std::end(corners));
      // Corners come in rows: top-left, top-right, bottom-left, bottom-right. The two triangles
      // share the diagonal from 1 to 2.
      for (int i : {0, 1, 2, 2, 1, 3}) indices.push_back(first + i);
      return;
    }
    case Place::Across: {
      // The last two are swapped so that the corners run around the quad. In row order the outline
      // would cross itself, and neither the clipping nor the fan would work.
      const SDL_Vertex around[4] = {corners[0], corners[1], corners[3], corners[2]};
      AddClipped(vertices, indices, around, bounds);
    }
  }
}

void AddPolygonWithin(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, std::span<const SDL_Vertex> around,
                      const SDL_FRect& bounds) {
  switch (PlaceOf(around, bounds)) {
    case Place::Outside: return;
    case Place::Inside: AddFan(vertices, indices, around); return;
    case Place::Across: AddClipped(vertices, indices, around, bounds);
  }
}

namespace {
bool IsSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  // A failed query counts as not software, which leads Draw to the geometry path.
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}
}  // namespace

// Empties the batch whichever path runs, even with a null texture, so queued quads are never drawn
// twice.
void QuadBatch::Draw(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode blend) {
  if (tex && !quads_.empty() && IsSoftware(r)) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    for (const Item& q : quads_) {
      if (!q.triangle) {
        // The software path draws the whole texture and ignores the cover; x and y are the quad's
        // centre, hence the pivot.
        Quad(r, tex, q.x, q.y, q.w, q.h, {0.5f, 0.5f}, q.degrees, q.tint, blend);
        continue;
      }
      const UvRect& b = q.triangle->box;
      // A triangle's texture has a margin, so only the sprite's own box is copied. With 64 texels
      // behind a margin of 4, src starts at 4 and is 64 wide.
      SDL_Rect src{int(std::lround(b.u0 * tw)), int(std::lround(b.v0 * th)), int(std::lround((b.u1 - b.u0) * tw)),
                   int(std::lround((b.v1 - b.v0) * th))};
      ScreenRect dst{q.x - q.w / 2, q.y - q.h / 2, q.w, q.h};
      RectTurned(r, tex, &src, dst, {q.w / 2, q.h / 2}, q.degrees, q.tint, blend);
    }
  } else if (tex && !quads_.empty()) {
    vertices_.clear();
    indices_.clear();
    const SDL_FRect bounds = TargetBounds(r);
    for (const Item& q : quads_) {
      // Screen y points down: counter-clockwise on the screen turns by minus the angle there.
      float a = -q.degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
      SDL_Color col = ToSDL(q.tint);
      // A point of the quad's box (0..1, top-left first) on the screen.
      auto place = [&](float u, float v) {
        // Offsets are taken from the centre, so the quad turns about its middle, and a triangle
        // corner outside 0..1 lands beyond the quad's edge.
        float dx = (u - 0.5f) * q.w, dy = (v - 0.5f) * q.h;
        return SDL_FPoint{q.x + dx * c - dy * s, q.y + dx * s + dy * c};
      };
      if (q.triangle) {
        SDL_Vertex corners[3];
        for (int i = 0; i < 3; ++i) {
          const TriangleCover& t = *q.triangle;
          corners[i] = {place(t.at[i].x, t.at[i].y), col, {t.uv[i].x, t.uv[i].y}};
        }
        AddPolygonWithin(vertices_, indices_, corners, bounds);
        continue;
      }
      const UvRect& k = q.cover;
      SDL_Vertex corners[4];
      int n = 0;
      // Row by row, the order AddQuadWithin expects.
      for (auto [u, v] : {std::pair{k.u0, k.v0}, {k.u1, k.v0}, {k.u0, k.v1}, {k.u1, k.v1}})
        corners[n++] = {place(u, v), col, {u, v}};
      AddQuadWithin(vertices_, indices_, corners, bounds);
    }
    // The tint already sits in the vertex colours here, so the texture's own modulation is set to
    // neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, blend);
    SDL_RenderGeometry(r, tex, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
  }
  quads_.clear();
}

// Hands out the same batch each time, drawing what it holds first when the renderer, texture or
// blend mode changes. Quads thus appear in the order they were added, and the reference should be
// used before the next call to For.
QuadBatch& QuadRun::For(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode blend) {
  if (r != renderer_ || tex != texture_ || blend != blend_) {
    Flush();
    renderer_ = r, texture_ = tex, blend_ = blend;
  }
  return batch_;
}

// Call this before drawing by other means, or the waiting quads land on top of what should cover
// them. It must also come before the texture is destroyed, as only a pointer is held.
void QuadRun::Flush() {
  if (!batch_.empty()) {
    batch_.Draw(renderer_, texture_, blend_);
    ++batches_;
  }
  // Forgetting the renderer and texture makes the next For set up its key afresh.
  renderer_ = nullptr, texture_ = nullptr;
}

// Reading the count also restarts it from zero.
int QuadRun::TakeBatchCount() { return std::exchange(batches_, 0); }

void Fill(SDL_Renderer* r, const ScreenRect& dst, Color c) {
  if (c.a <= 0.002f) return;
  // A nearly opaque colour overwrites the pixels without blending.
  SDL_SetRenderDrawBlendMode(r, c.a >= 0.999f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
  SDL_RenderFillRectF(r, &d);
}

ScreenRect CurrentClip(SDL_Renderer* r) {
  if (SDL_RenderIsClipEnabled(r)) {
    SDL_Rect c;
    SDL_RenderGetClipRect(r, &c);
    return {float(c.x), float(c.y), float(c.w), float(c.h)};
  }
  // With no clip set, the answer is the renderer's whole output.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  return {0, 0, float(w), float(h)};
}

void SetClip(SDL_Renderer* r, const ScreenRect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(r, nullptr);
    return;
  }
  // Rounds outward, so partly covered pixels stay visible: a clip from 10.4 to 15.6 becomes x 10
  // with width 6.
  SDL_Rect c{int(std::floor(clip->x)), int(std::floor(clip->y)), int(std::ceil(clip->xMax()) - std::floor(clip->x)),
             int(std::ceil(clip->yMax()) - std::floor(clip->y))};
  if (c.w <= 0 || c.h <= 0) c = {-10, -10, 1, 1};  // nothing visible, but still clipping
  SDL_RenderSetClipRect(r, &c);
}

}  // namespace eng::draw
