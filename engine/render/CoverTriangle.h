#pragma once
// The smallest triangle around what a raster shows, for particles: a software GL pays per
// triangle far more than per pixel for small quads, so a flame drawn as one triangle that
// hugs its shape costs half of its two-triangle quad and blends fewer pixels. The triangle
// may reach past the raster, and SDL takes no texture point outside the texture, so it goes
// with a copy of the raster in a clear margin wide enough to hold it.
#include <SDL.h>

#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace eng {

struct TriangleCover {
  /// The corners as points of the sprite's own box (0..1 across it, origin top-left, y
  /// down; beyond it into the margin).
  Vec2 at[3];
  /// The texture point at each corner, in the texture with the margin.
  Vec2 uv[3];
  /// Where the sprite's box lies in that texture.
  UvRect box;
};

/// A triangle in raster pixels around every texel with any alpha and one texel round it
/// (so that filtering reads only clear texels outside it); none when the raster is clear.
/// It is the smallest of those whose sides face 48 even directions: within a few per cent
/// of the smallest of all.
std::optional<std::array<Vec2, 3>> TriangleAroundCover(const SDL_Surface* raster);

/// The triangle cover of `raster` with the raster copied into `padded` (a new surface the
/// caller owns), when that triangle is smaller than the box the raster's quads are cut to
/// (`box`, in texture points); none otherwise.
std::optional<TriangleCover> MakeTriangleCover(const SDL_Surface* raster, const UvRect& box, SDL_Surface** padded);

}  // namespace eng
