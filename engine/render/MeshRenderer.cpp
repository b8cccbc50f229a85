/*
 * Builds strip meshes and draws the mesh of the object's MeshFilter as one batch of SDL triangles.
 * Draw reads the mesh and the transform anew on each call, so vertices may change between frames
 * without telling the renderer. With no filter or mesh, nothing is drawn and the bounds stay at
 * their default.
 */
#include "engine/render/MeshRenderer.h"

#include <SDL.h>

#include "engine/core/Describe.h"
#include "engine/render/Draw.h"

namespace eng {

FT_REGISTER_COMPONENT(MeshFilter)

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.field("color", &MeshRenderer::color);
  t.field("texture", &MeshRenderer::texture);
}
FT_REGISTER_COMPONENT(MeshRenderer)

void Mesh::MakeStrip(int columns) {
  // Colours and texture coordinates are dropped too, so callers set them after this call. Three
  // columns give 6 vertices and the triangles (0,1,2), (2,1,3), (2,3,4), (4,3,5); fewer than two
  // columns give no triangles.
  Clear();
  vertices.resize(size_t(std::max(columns, 0)) * 2);
  for (int k = 0; k + 1 < columns; ++k) {
    int v = 2 * k;
    triangles.insert(triangles.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
  }
}

Bounds2D MeshRenderer::bounds() const {
  Bounds2D b;
  auto* f = GetComponent<MeshFilter>();
  if (!f || !f->mesh || f->mesh->triangles.empty()) return b;
  const Transform& t = transform();
  Bounds2D local;
  for (const Vec3& v : f->mesh->vertices) local.Add(v.xy());
  if (local.empty()) return b;
  // All four corners are needed: under a rotation, two opposite ones no longer span the box.
  for (Vec2 c : {local.min, local.max, Vec2{local.min.x, local.max.y}, Vec2{local.max.x, local.min.y}})
    b.Add(t.TransformPoint(Vec3(c)).xy());
  return b;
}

void MeshRenderer::Draw(const View& view) {
  auto* f = GetComponent<MeshFilter>();
  if (!f || !f->mesh) return;
  const Mesh& m = *f->mesh;
  const Transform& t = transform();
  thread_local std::vector<SDL_Vertex> verts;
  thread_local std::vector<int> idx;
  verts.resize(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    Vec2 s = view.ToScreen(t.TransformPoint(m.vertices[i]).xy());
    Color c = i < m.colors.size() ? m.colors[i] : Color::White();
    c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    // Mesh v runs upwards while SDL's texture rows run downwards, hence 1 - v.
    Vec2 uv = i < m.uv.size() ? Vec2{m.uv[i].x, 1 - m.uv[i].y} : Vec2{};
    verts[i] = {{s.x, s.y}, draw::ToSDL(c), {uv.x, uv.y}};
  }
  idx.clear();
  int n = int(verts.size());
  // One or two indices left over at the end make no triangle and are ignored.
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // a half-built mesh draws what it can
    idx.insert(idx.end(), {a, b, c});
  }
  if (idx.empty()) return;
  SDL_Texture* tex = texture ? texture->Get() : nullptr;
  if (tex) SDL_SetTextureColorMod(tex, 255, 255, 255), SDL_SetTextureAlphaMod(tex, 255);
  SDL_SetRenderDrawBlendMode(view.sdl, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(view.sdl, tex, verts.data(), n, idx.data(), int(idx.size()));
}

}  // namespace eng
