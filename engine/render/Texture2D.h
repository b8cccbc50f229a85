#pragma once
// Pictures in memory: decoded PNG or JPEG bytes (downloaded at run time or read from the
// resource folders), SVG rasters and generated images. The pixels stay on the CPU side;
// the GPU copy is made on first use for the renderer that is current then.
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

namespace gpu {
/// The renderer drawing now (null when none is open) and a number that changes each time
/// a renderer is created or destroyed, so textures of a dead renderer are never used.
SDL_Renderer* Current();
unsigned Generation();
void SetCurrent(SDL_Renderer* r);
}  // namespace gpu

/// A GPU copy of a surface, tied to the renderer it was made for.
class GpuTexture {
 public:
  GpuTexture() = default;
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;
  ~GpuTexture() { Release(); }
  /// The texture for the current renderer, uploading `pixels` when needed or when `dirty`.
  SDL_Texture* Get(SDL_Surface* pixels, bool linear, bool dirty = false);
  void Release();

 private:
  SDL_Texture* tex_ = nullptr;
  unsigned gen_ = 0;
};

class Texture2D : public Asset {
 public:
  ~Texture2D() override;

  /// Decodes PNG or JPEG bytes; null with `error` set when they are not a picture.
  static std::shared_ptr<Texture2D> FromBytes(const Bytes& bytes, std::string& error);
  /// Takes ownership of `surface` (any format; kept as 32-bit ARGB, straight alpha).
  static std::shared_ptr<Texture2D> FromSurface(SDL_Surface* surface);
  /// A plain block of one colour.
  static std::shared_ptr<Texture2D> Solid(Color c, int w = 1, int h = 1);
  /// A shared 1 x 1 white texture (fades, tinted quads).
  static const std::shared_ptr<Texture2D>& White();
  /// A shared soft round dot, white with a radial alpha fall-off (particles).
  static const std::shared_ptr<Texture2D>& SoftCircle();

  int width() const;
  int height() const;
  SDL_Surface* surface() const { return surface_; }
  /// The GPU texture for the current renderer, or null when none is open.
  SDL_Texture* Get();
  /// Call after changing surface() pixels.
  void MarkDirty() { dirty_ = true; }
  bool linearFilter = true;

 private:
  SDL_Surface* surface_ = nullptr;
  GpuTexture gpu_;
  bool dirty_ = false;
};

/// Registers the ".png", ".jpg" and ".jpeg" loaders with the resource database.
void RegisterImageLoaders();

}  // namespace eng
