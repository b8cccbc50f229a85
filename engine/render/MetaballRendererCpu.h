#pragma once
// The water's field computed on the CPU, for renderers without custom blending (SDL's
// software renderer): the bumps are summed on a grid of `cellPixels` cells over the
// droplets' screen box, and each screen pixel of the box is cut and toned from the
// interpolated field. Its cost follows the covered area; the GPU pass is used wherever it can be.
#include <cstdint>
#include <vector>

#include "engine/render/MetaballBlob.h"

struct SDL_Texture;

namespace eng {

class MetaballCpuPass {
 public:
  MetaballCpuPass() = default;
  MetaballCpuPass(const MetaballCpuPass&) = delete;
  MetaballCpuPass& operator=(const MetaballCpuPass&) = delete;
  ~MetaballCpuPass() { Release(); }

  void Draw(const View& view, const std::vector<MetaballBlob>& blobs, const MetaballLook& look, float cellPixels);
  void Release();

 private:
  /// The field at a grid point given in cells (bilinear; zero outside the grid).
  float FieldAt(float fx, float fy) const;
  void Upload(const View& view, int x, int y, int w, int h);

  std::vector<float> field_;
  int gw_ = 0, gh_ = 0;
  std::vector<std::uint32_t> pixels_;
  SDL_Texture* tex_ = nullptr;
  unsigned texGen_ = 0;
  int texW_ = 0, texH_ = 0;
};

/// The water's cover (0..1) of a field value at `level`: a short linear ramp, the same on both passes.
inline float MetaballCut(float field, float level) {
  return mathf::Clamp01((field - level) * float(1 << kMetaballCutDoublings));
}

}  // namespace eng
