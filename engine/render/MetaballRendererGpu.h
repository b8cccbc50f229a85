#pragma once
// The water's field built and cut by the GPU, with SDL's render targets and custom blend
// modes (SDL has no shaders). All targets are `kFieldScale` of the screen's size; each
// frame only the grid cells the droplets reach are touched (a spray's arc leaves most of
// its box dry, and a software GL pays for every pixel of every pass), and the cells of the
// last frame that are dry now are cleared, so that outside the cells every target is clear:
//   field:  every droplet's bump (a premultiplied white sprite) added up, then cut in place:
//           the outline level subtracted and the rest doubled a few times, a sharp 0..1 cover;
//   body:   the cover shrunk by the rim's width: the product of the cover moved four ways;
//   shine:  the body moved towards the light by the gap minus the body moved by the gap and
//           the band's width: a band inside the light-facing edge;
//   water:  cover, body and shine in their colours, premultiplied, drawn on the scene once,
//           filtered up to the screen.
// The CPU's work is one triangle per droplet and one batch of the cells' rectangles per step.
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/render/MetaballBlob.h"

namespace eng {

class Texture2D;

class MetaballGpuPass {
 public:
  MetaballGpuPass() = default;
  MetaballGpuPass(const MetaballGpuPass&) = delete;
  MetaballGpuPass& operator=(const MetaballGpuPass&) = delete;
  ~MetaballGpuPass() { Release(); }

  /// Whether the view's renderer can do this pass: it has render targets and its custom
  /// blending gives the right numbers on a 1 x 1 trial (asked once per renderer).
  bool Supported(SDL_Renderer* sdl);
  /// Draws the water into the view's current target; false when it could not (nothing drawn).
  bool Draw(const View& view, const std::vector<MetaballBlob>& blobs, const MetaballLook& look);
  void Release();

  static constexpr float kFieldScale = 0.5f;
  /// The side of a grid cell, in field pixels.
  static constexpr int kCell = 16;

 private:
  bool MakeTargets(SDL_Renderer* sdl, int w, int h);
  static bool BlendsRight(SDL_Renderer* sdl);
  /// This frame's cells (the field pixels within reach of a droplet's bump, the shine's
  /// shift and the filtering on the way up) as runs along the grid's rows, and the last
  /// frame's runs that are dry now; false when no droplet is on the field.
  bool MarkCells(const std::vector<MetaballBlob>& blobs);
  void Accumulate(SDL_Renderer* sdl, const std::vector<MetaballBlob>& blobs);
  /// Turns the field into its cover at `level` (a sum of weights).
  void Cut(SDL_Renderer* sdl, float level);
  /// Draws `from` into the current target's cells moved by `by` field pixels.
  void Moved(SDL_Renderer* sdl, SDL_Texture* from, Vec2 by, SDL_BlendMode mode);
  /// Paints a cover texture into the current target in a colour, premultiplied.
  void Paint(SDL_Renderer* sdl, SDL_Texture* cover, Color c, float alpha);
  /// Draws the cells of `from`, read `shift` field pixels away, into the cells of the
  /// current target `scale` times as large, tinted `tint`.
  void CopyCells(SDL_Renderer* sdl, SDL_Texture* from, Vec2 shift, float scale, SDL_BlendMode mode, SDL_Color tint);
  void Fill(SDL_Renderer* sdl, SDL_Texture* target, SDL_BlendMode mode, Uint8 r, Uint8 g, Uint8 b, Uint8 a,
            const std::vector<SDL_Rect>& rects);
  /// Clears the dry runs of the last frame in `target` (and this frame's as well when `all`).
  void Clear(SDL_Renderer* sdl, SDL_Texture* target, bool all);

  SDL_Texture* field_ = nullptr;
  SDL_Texture* body_ = nullptr;
  SDL_Texture* shine_ = nullptr;
  SDL_Texture* water_ = nullptr;
  std::shared_ptr<Texture2D> bump_;
  unsigned gen_ = 0;
  int supported_ = -1;  // -1: not asked yet for this renderer
  int w_ = 0, h_ = 0;
  int columns_ = 0, rows_ = 0;
  std::vector<unsigned char> wet_, wasWet_;  // per cell, this frame and the last
  std::vector<SDL_Rect> runs_, dryRuns_;     // in field pixels
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
