#pragma once
// Triangle meshes in the object's local space (water surfaces are strips updated every
// physics step). MeshFilter holds the mesh; MeshRenderer draws the mesh of its object's
// MeshFilter with vertex colours times `color`, textured when `texture` is set.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Color> colors;   // per vertex; empty = white
  std::vector<Vec2> uv;        // per vertex; empty = (0, 0)
  std::vector<int> triangles;  // three indices per triangle
  void Clear() {
    vertices.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
  }
  /// Two rows of `columns` vertices (bottom i*2, top i*2+1) joined into a strip.
  void MakeStrip(int columns);
};

class MeshFilter : public Component {
  FT_COMPONENT(MeshFilter, Component)
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
};

class MeshRenderer : public Renderer {
  FT_COMPONENT(MeshRenderer, Renderer)
  Color color = Color::White();
  std::shared_ptr<Texture2D> texture;

  Bounds2D bounds() const override;
  void Draw(const View& view) override;

  static void Describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace eng
