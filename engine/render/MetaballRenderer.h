#pragma once
// Draws all droplets (objects with a WaterParticle) as one body of water. Each droplet is a
// smooth bump, stretched along its travel of the last frame so that a jet reads as one
// stream rather than a string of beads; the bumps add up to a density field that is cut at
// `threshold`, so nearby droplets merge. The water has three tones: a darker rim, the body
// in the droplets' colour, and a white highlight on the side facing the light (upper left).
//
// On a GPU renderer the field is built and cut in render targets with blend modes
// (MetaballGpuPass): the CPU's work is one quad per droplet, whatever area the water covers.
// SDL's software renderer (headless runs) has no custom blending; there the same field is
// computed on the CPU (MetaballCpuPass). One per scene is enough.
#include <vector>

#include "engine/render/MetaballRendererCpu.h"
#include "engine/render/MetaballRendererGpu.h"
#include "engine/render/Renderer.h"

namespace eng {

class MetaballRenderer : public Renderer {
  FT_COMPONENT(MetaballRenderer, Renderer)
  Color edgeColor{0.08f, 0.38f, 0.78f, 1};
  Color highlightColor{0.92f, 0.98f, 1, 1};
  float alpha = 0.92f;
  /// Influence radius of a droplet as a multiple of its radius (how far it reaches to merge).
  float blobScale = 2.2f;
  float threshold = 0.5f;
  /// Frames of a droplet's travel it is drawn stretched over (0: round droplets).
  float motionStretch = 1.5f;
  /// Screen pixels per grid cell of the CPU field (larger is faster and softer).
  float cellPixels = 3;

  /// Droplets drawn in the last frame.
  int dropletsDrawn() const { return drawn_; }
  /// True when the last frame's water went through the GPU pass.
  bool drewOnGpu() const { return onGpu_; }

  Bounds2D bounds() const override;
  void Draw(const View& view) override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<MetaballRenderer>& t);

 private:
  MetaballLook Look(Color body, float screenH) const;

  std::vector<MetaballBlob> blobs_;
  MetaballGpuPass gpu_;
  MetaballCpuPass cpu_;
  int drawn_ = 0;
  bool onGpu_ = false;
};

}  // namespace eng
