#pragma once
// Small drawing helpers over SDL's renderer, shared by the renderers, the UI and the GUI.
#include <SDL.h>

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CoverTriangle.h"
#include "engine/render/RenderTypes.h"

namespace eng::draw {

inline Uint8 Byte(float v) { return Uint8(mathf::Clamp01(v) * 255.f + 0.5f); }
inline SDL_Color ToSDL(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

/// Draws `tex` w x h pixels large with its pivot (normalised, 0 0 = bottom-left) at screen
/// point (x, y), turned by `degrees` counter-clockwise. Negative w or h mirror the picture
/// about the pivot.
void Quad(SDL_Renderer* r, SDL_Texture* tex, float x, float y, float w, float h, Vec2 pivot, float degrees, Color tint,
          SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
/// Draws part of `tex` (`src` in texture pixels) into a screen rectangle.
void Rect(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const ScreenRect& dst, Color tint,
          SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
/// The same, turned by `degrees` counter-clockwise about `centre` (pixels from the top-left of `dst`).
void RectTurned(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const ScreenRect& dst, Vec2 centre,
                float degrees, Color tint, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
/// Adds a textured quad to a geometry list, corners in the order of a strip ((0, 0), (1, 0),
/// (0, 1), (1, 1) of its texture), cut to `bounds` (the target's pixels): a quad across
/// the edge becomes the polygon inside it, one wholly outside adds nothing. The same pixels
/// are drawn; a software GL clips in a slow path of its own, every draw that holds one such
/// triangle.
void AddQuadWithin(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const SDL_Vertex (&corners)[4],
                   const SDL_FRect& bounds);
/// The same for a convex polygon, its corners in order around it.
void AddPolygonWithin(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, std::span<const SDL_Vertex> around,
                      const SDL_FRect& bounds);
/// The current target's pixels (its viewport) for AddQuadWithin.
SDL_FRect TargetBounds(SDL_Renderer* r);
/// Turned, tinted quads of one texture drawn together (particles). A GPU renderer gets them
/// as one SDL_RenderGeometry call instead of one draw and one tint change per quad; SDL's
/// software renderer turns single textures faster than it fills triangles, so it gets them
/// one by one.
class QuadBatch {
 public:
  /// A w x h quad centred on screen point (x, y), turned by `degrees` counter-clockwise.
  /// `cover` is the part of the texture with anything in it: on a GPU only that part of the
  /// quad is drawn, the same picture with fewer pixels to blend.
  void Add(float x, float y, float w, float h, float degrees, Color tint, UvRect cover = {});
  /// The same quad drawn as the one triangle around its picture, from a texture with a clear
  /// margin (Sprite::TriangleTextureFor); the software renderer draws the quad's box of it.
  void AddTriangle(float x, float y, float w, float h, float degrees, Color tint, const TriangleCover& cover);
  /// Draws what was added and empties the batch.
  void Draw(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode blend);
  bool empty() const { return quads_.empty(); }

 private:
  struct Item {
    float x, y, w, h, degrees;
    Color tint;
    UvRect cover;
    std::optional<TriangleCover> triangle;
  };
  std::vector<Item> quads_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};
/// The quads of consecutive draws that share a texture and blending (all fires' flames, say),
/// held and drawn as one batch when another texture or blending comes or on Flush: a
/// software GL pays per draw call, not per quad.
class QuadRun {
 public:
  /// The batch for quads of `tex` in `blend`; what is held for another texture or blending is
  /// drawn first. `tex` must stay alive until the run is flushed.
  QuadBatch& For(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode blend);
  /// Draws what is held.
  void Flush();
  /// How many batches were drawn since the count was last taken, and resets it.
  int TakeBatchCount();

 private:
  QuadBatch batch_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
  int batches_ = 0;
};
/// A plain filled rectangle.
void Fill(SDL_Renderer* r, const ScreenRect& dst, Color c);
/// The clip rectangle in effect (the whole target when none).
ScreenRect CurrentClip(SDL_Renderer* r);
void SetClip(SDL_Renderer* r, const ScreenRect* clip);

}  // namespace eng::draw
