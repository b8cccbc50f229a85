#pragma once
// What the two water passes share: a droplet's bump on the screen and the water's tones.
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace eng {

/// One droplet's bump in screen pixels: an ellipse about `centre`, `along` pixels from the
/// centre in the unit direction `axis` and `across` pixels at right angles to it. Its
/// weight falls from 1 at the centre to 0 at the outline as (1 - q)^2, q the squared
/// elliptic distance.
struct MetaballBlob {
  Vec2 centre;
  Vec2 axis{1, 0};
  float along = 0, across = 0;
  Color color;

  /// The bump's weight at a screen point.
  float Weight(Vec2 p) const {
    Vec2 d = p - centre;
    float u = Vec2::Dot(d, axis) / along, v = (d.x * -axis.y + d.y * axis.x) / across;
    float q = u * u + v * v;
    return q >= 1 ? 0.f : (1 - q) * (1 - q);
  }
  /// Half the width and height of the box around the ellipse.
  Vec2 Extent() const {
    return {std::sqrt(along * along * axis.x * axis.x + across * across * axis.y * axis.y),
            std::sqrt(along * along * axis.y * axis.y + across * across * axis.x * axis.x)};
  }
};

/// The cut's steepness: past the outline level the field is doubled this many times. Four
/// times over a quarter of a droplet's weight is about two field pixels of soft edge on the
/// GPU pass, filtered up to four screen pixels: smooth, not blurred.
constexpr int kMetaballCutDoublings = 2;

/// Where the tones lie: the water starts where the summed weights reach `outline`; a rim
/// `rimPixels` wide runs inside its edge; the highlight is a band `highlightPixels` wide,
/// `highlightGap` inside the rim, on the sides that face the light (towards `toLight`).
struct MetaballLook {
  float outline = 0.5f;
  float rimPixels = 2.5f;
  float highlightGap = 2.5f;
  float highlightPixels = 4;
  Vec2 toLight{-0.6f, -0.8f};  // unit, screen axes (y down)
  Color rim, fill, highlight;
  float highlightAlpha = 0.9f;
  float alpha = 1;  // of the whole water over the scene
};

}  // namespace eng
