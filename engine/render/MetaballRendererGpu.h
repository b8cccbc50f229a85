#pragma once
// The water's field built and cut by the GPU, with SDL's render targets and custom blend
// modes (SDL has no shaders). All targets are `kFieldScale` of the screen's size; each
// frame only the droplets' box of them is touched:
//   field:  every droplet's bump (a premultiplied white sprite) added up, then cut in place:
//           the outline level subtracted and the rest doubled a few times, a sharp 0..1 cover;
//   body:   the cover shrunk by the rim's width: the product of the cover moved four ways;
//   shine:  the body moved towards the light by the gap minus the body moved by the gap and
//           the band's width: a band inside the light-facing edge;
//   water:  cover, body and shine in their colours, premultiplied, drawn on the scene once,
//           filtered up to the screen.
// The CPU's work is one quad per droplet and a fixed few rectangles per frame.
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

 private:
  bool MakeTargets(SDL_Renderer* sdl, int w, int h);
  static bool BlendsRight(SDL_Renderer* sdl);
  void Accumulate(SDL_Renderer* sdl, const std::vector<MetaballBlob>& blobs);
  /// Turns the field into its cover at `level` (a sum of weights).
  void Cut(SDL_Renderer* sdl, float level);
  /// Draws `from` into the current target moved by `by` field pixels.
  void Moved(SDL_Renderer* sdl, SDL_Texture* from, Vec2 by, SDL_BlendMode mode);
  /// Paints a cover texture into the current target in a colour, premultiplied.
  void Paint(SDL_Renderer* sdl, SDL_Texture* cover, Color c, float alpha);
  void Fill(SDL_Renderer* sdl, SDL_Texture* target, SDL_BlendMode mode, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

  SDL_Texture* field_ = nullptr;
  SDL_Texture* body_ = nullptr;
  SDL_Texture* shine_ = nullptr;
  SDL_Texture* water_ = nullptr;
  std::shared_ptr<Texture2D> bump_;
  unsigned gen_ = 0;
  int supported_ = -1;  // -1: not asked yet for this renderer
  int w_ = 0, h_ = 0;
  SDL_Rect box_{};  // the part of the targets in use this frame
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
