#pragma once
// Sprites: named pictures grouped in atlases. The art is SVG under the art folder
// (content/art/<atlas>/<name>.svg): 100 SVG user units are one world unit, and one SVG
// unit is one virtual pixel of the UI. The pivot is the centre unless the root element
// says data-pivot="px py" (normalised, 0 0 = bottom-left).
//
// An SVG sprite is rasterised with librsvg at the size it is drawn on screen, in size
// steps of about 19 %, and cached per step, so it stays sharp when the camera zooms and
// costs nothing while the size holds. A frame only spends a few milliseconds on new
// rasters; past that it draws the nearest raster it has, scaled.
//
// Fields of type std::shared_ptr<Sprite> take "atlas/name" in content files.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AssetLocator.h"
#include "engine/render/CoverTriangle.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"

struct SDL_Texture;
typedef struct _RsvgHandle RsvgHandle;

namespace eng {

class Sprite : public Asset {
 public:
  ~Sprite() override;

  /// Parses SVG text; null with `error` when it is not SVG librsvg can read.
  static std::shared_ptr<Sprite> FromSvg(const std::string& name, const Bytes& svg, std::string& error);
  /// A sprite over a whole picture; `pixelsPerUnit` picture pixels make one world unit.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100,
                                             Vec2 pivot = {0.5f, 0.5f});

  const std::string& atlasName() const { return atlas_; }
  const std::string& spriteName() const { return sprite_; }
  /// Size in world units.
  Vec2 size() const { return native_ / 100.f; }
  /// Size in SVG units (= UI virtual pixels; picture pixels for picture sprites).
  Vec2 nativeSize() const { return native_; }
  /// Normalised pivot, 0 0 = bottom-left.
  Vec2 pivot() const { return pivot_; }
  bool isVector() const { return svg_ != nullptr; }

  /// A texture to draw the sprite `pixelW` x `pixelH` screen pixels large, or null
  /// when no renderer is open.
  /// `cover`, when given, gets the part of that texture with any cover (one texel wider all
  /// round, for filtering): quads may leave out the rest and draw the same.
  SDL_Texture* TextureFor(float pixelW, float pixelH, UvRect* cover = nullptr);
  /// For particles on a GPU renderer: a texture of that size step with a clear margin, and
  /// the triangle around what it shows (see CoverTriangle.h), when that triangle is smaller
  /// than the quad cut to the cover; null otherwise (draw TextureFor's quad then).
  SDL_Texture* TriangleTextureFor(float pixelW, float pixelH, TriangleCover* cover);
  /// The raster of that size step as pixels (rasterised when needed; owned by the sprite).
  SDL_Surface* SurfaceFor(float pixelW, float pixelH);

  /// Starts a frame's rasterising budget (the render system calls it).
  static void BeginFrame();
  /// How many rasters were made since start (tests, diagnostics).
  static int rasterCount();

 private:
  // One unit with SpriteAtlas: the atlas that loads a sprite gives it its atlas and sprite names.
  friend class SpriteAtlas;
  struct Raster {
    void Free();
    SDL_Surface* surface = nullptr;
    std::unique_ptr<GpuTexture> gpu;
    unsigned lastUse = 0;
    UvRect cover;
    // Made on the first particle's asking.
    bool triangleTried = false;
    std::optional<TriangleCover> triangle;
    SDL_Surface* padded = nullptr;
    std::unique_ptr<GpuTexture> paddedGpu;
  };
  Raster* RasterFor(float pixelW, float pixelH);
  SDL_Surface* Rasterise(int w, int h) const;

  std::string atlas_, sprite_;
  Vec2 native_{1, 1};
  Vec2 pivot_{0.5f, 0.5f};
  RsvgHandle* svg_ = nullptr;
  std::shared_ptr<Texture2D> picture_;
  std::map<int, Raster> rasters_;  // by size step
};

/// The sprites of one art folder, loaded on first use and kept for the process.
class SpriteAtlas {
 public:
  /// The atlas named `name` (a folder under one of the art roots), or null.
  static std::shared_ptr<SpriteAtlas> Find(const std::string& name);
  /// Folders searched for atlases. Empty (the default) = "art" beside each of the engine's
  /// resource roots and inside them.
  static void SetSearchRoots(std::vector<std::string> roots);
  static std::vector<std::string> SearchRoots();

  const std::string& name() const { return name_; }
  /// The sprite of that name, or null (a broken file is logged once with its path).
  std::shared_ptr<Sprite> Get(const std::string& sprite);
  /// Sprite names that start with `prefix`, sorted (frame animations: "flame_" gives flame_0...).
  std::vector<std::string> Names(const std::string& prefix = "") const;

 private:
  std::string name_;
  std::map<std::string, std::string> files_;  // sprite name -> file
  std::map<std::string, std::shared_ptr<Sprite>> loaded_;
};

/// "atlas/name" finds a sprite of an atlas; any other resource path may name a picture.
std::shared_ptr<Sprite> FindSprite(const std::string& path);

template <>
struct AssetLocator<Sprite> {
  static std::shared_ptr<Sprite> Find(const std::string& path) { return FindSprite(path); }
};

/// Registers the ".svg" loader with the resource database.
void RegisterSvgLoader();

}  // namespace eng
