#pragma once
// Draws all droplets (objects with a WaterParticle) as one body of water: each droplet adds
// a smooth bump to a density field on a low-resolution grid over the droplets' screen area;
// the field is cut at `threshold`, so nearby droplets merge into a stream, and shaded from
// its gradient (a bright highlight on the side facing the light, a darker rim). The cut is
// made per screen pixel from the interpolated field, so edges are smooth on any renderer,
// and the water goes to the screen as one texture. One per scene is enough.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

struct SDL_Texture;

namespace eng {

class MetaballRenderer : public Renderer {
  FT_COMPONENT(MetaballRenderer, Renderer)
  Color edgeColor{0.08f, 0.38f, 0.78f, 1};
  Color highlightColor{0.92f, 0.98f, 1, 1};
  float alpha = 0.92f;
  /// Influence radius of a droplet as a multiple of its radius (how far it reaches to merge).
  float blobScale = 2.2f;
  float threshold = 0.5f;
  /// Screen pixels per grid cell (larger is faster and softer).
  float cellPixels = 3;

  /// Droplets drawn in the last frame.
  int dropletsDrawn() const { return drawn_; }

  Bounds2D bounds() const override;
  void Draw(const View& view) override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<MetaballRenderer>& t);

 private:
  std::vector<float> field_, red_, green_, blue_, shade_;
  std::vector<std::uint32_t> pixels_;
  SDL_Texture* tex_ = nullptr;
  unsigned texGen_ = 0;
  int texW_ = 0, texH_ = 0;
  int drawn_ = 0;
};

}  // namespace eng
