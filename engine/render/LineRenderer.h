#pragma once
// A polyline with width for ropes and cables: `positions` in world space (or local when
// `useWorldSpace` is false), width from startWidth to endWidth (or `widths` per point),
// colour from startColor to endColor, round joints.
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class LineRenderer : public Renderer {
  FT_COMPONENT(LineRenderer, Renderer)
  std::vector<Vec3> positions;
  std::vector<float> widths;  // per point; empty = startWidth..endWidth
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;

  int positionCount() const { return int(positions.size()); }
  void SetPositionCount(int n) { positions.resize(size_t(std::max(0, n))); }
  void SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < int(positions.size())) positions[size_t(i)] = p;
  }
  float WidthAt(int i) const;

  Bounds2D bounds() const override;
  void Draw(const View& view) override;

  static void Describe(TypeBuilder<LineRenderer>& t);

 private:
  Vec2 WorldPoint(int i) const;
};

}  // namespace eng
