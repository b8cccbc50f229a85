#pragma once
// Base of everything the world cameras draw. A renderer takes part while its component is
// enabled on an active object. Renderers are drawn by sorting layer (fixed order below),
// then `sortingOrder`, then farther z first, then creation order.
//
// Visibility: after each frame's drawing, a renderer whose bounds meet the view of a camera
// that draws its layer is visible; when that changes, every component of its object gets
// OnBecameVisible or OnBecameInvisible.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace eng {

/// Sorting layers, back to front. Unknown names sort as "Default" (with a warning).
struct SortingLayers {
  static const std::vector<std::string>& Names();
  /// The index of a layer name, or -1.
  static int IndexOf(const std::string& name);
};

class Renderer : public Component {
  FT_COMPONENT(Renderer, Component)
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  /// Seen by at least one camera in the last frame.
  bool isVisible() const { return visibleMask_ != 0; }
  bool IsVisibleFrom(const Camera* camera) const;
  int sortingLayerIndex() const;

  /// The world box of what is drawn; empty = nothing to draw.
  virtual Bounds2D bounds() const = 0;
  /// Draws into the view (only called when the bounds meet it).
  virtual void Draw(const View& view) = 0;
  /// Draws nothing but quads through the view's quad run, so a run may go on across it.
  virtual bool joinsQuadRuns() const { return false; }

  ~Renderer() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Renderer>& t);

 private:
  // One unit with RenderSystem: these are its registry's record of the renderer, kept here so removal is O(1).
  friend class RenderSystem;
  std::uint64_t visibleMask_ = 0;  // bit per camera slot
  std::uint64_t seenMask_ = 0;     // being filled this frame
  std::uint64_t sequence_ = 0;
  int slot_ = -1;
  mutable int layerCache_ = -2;
  mutable std::string layerCacheName_;
};

}  // namespace eng
