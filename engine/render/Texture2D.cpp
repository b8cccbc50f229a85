/*
 * Keeps pictures as ARGB surfaces in memory and uploads them to the current SDL renderer on
 * demand. Each GpuTexture remembers the generation it was made in, and SetCurrent raises that
 * number, so older textures are dropped and made again from the surface. Loaders and generated
 * pictures all end in FromSurface, which settles format and ownership.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

namespace eng {

namespace gpu {
namespace {
SDL_Renderer* g_current = nullptr;
// Starts above GpuTexture's initial 0, so a new GpuTexture never matches by chance.
unsigned g_generation = 1;
}  // namespace
SDL_Renderer* Current() { return g_current; }
unsigned Generation() { return g_generation; }
// Every call makes existing textures stale, even with the same renderer.
void SetCurrent(SDL_Renderer* r) {
  g_current = r;
  ++g_generation;
}
}  // namespace gpu

SDL_Texture* GpuTexture::Get(SDL_Surface* pixels, bool linear, bool dirty) {
  SDL_Renderer* r = gpu::Current();
  if (!r || !pixels) return nullptr;
  if (gen_ != gpu::Generation()) {
    tex_ = nullptr;  // its renderer is gone and took the texture with it
    gen_ = gpu::Generation();
  }
  if (tex_ && dirty) {
    int w = 0, h = 0;
    SDL_QueryTexture(tex_, nullptr, nullptr, &w, &h);
    // Pixels can be replaced in place only at equal size; otherwise the texture is made anew
    // below.
    if (w == pixels->w && h == pixels->h) {
      SDL_UpdateTexture(tex_, nullptr, pixels->pixels, pixels->pitch);
      return tex_;
    }
    SDL_DestroyTexture(tex_);
    tex_ = nullptr;
  }
  if (!tex_) {
    tex_ = SDL_CreateTextureFromSurface(r, pixels);
    // tex_ stays null after a failure, so the next call tries again.
    if (!tex_) return nullptr;
    SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    // Set only on creation: a later change of the filter does not reach a texture that already
    // exists.
    SDL_SetTextureScaleMode(tex_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  return tex_;
}

void GpuTexture::Release() {
  // A texture of an earlier generation went with its renderer, so destroying it here would touch
  // freed memory.
  if (tex_ && gen_ == gpu::Generation() && gpu::Current()) SDL_DestroyTexture(tex_);
  tex_ = nullptr;
}

Texture2D::~Texture2D() {
  gpu_.Release();
  if (surface_) SDL_FreeSurface(surface_);
}

// Takes over the surface on every path, including a failed conversion, so the caller must not use
// or free its pointer afterwards.
std::shared_ptr<Texture2D> Texture2D::FromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  auto t = std::make_shared<Texture2D>();
  // One pixel layout everywhere: SDL's fast blitters and cairo both use 32-bit ARGB.
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    t->surface_ = surface;
  } else {
    t->surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!t->surface_) return nullptr;
  }
  return t;
}

std::shared_ptr<Texture2D> Texture2D::FromBytes(const Bytes& bytes, std::string& error) {
  if (bytes.empty()) {
    error = "the picture is empty (0 bytes)";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The 1 makes SDL_image close the stream, also when decoding fails.
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    error = std::string("not a PNG or JPEG picture (") + IMG_GetError() + ")";
    return nullptr;
  }
  auto t = FromSurface(s);
  if (!t) error = "the picture could not be converted to RGBA";
  return t;
}

// Channels are expected in 0 to 1; adding 0.5 rounds, so 0.5 becomes 128.
std::shared_ptr<Texture2D> Texture2D::Solid(Color c, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr,
               SDL_MapRGBA(s->format, Uint8(c.r * 255 + 0.5f), Uint8(c.g * 255 + 0.5f), Uint8(c.b * 255 + 0.5f),
                           Uint8(c.a * 255 + 0.5f)));
  return FromSurface(s);
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
  static std::shared_ptr<Texture2D> white = Solid(Color::White(), 4, 4);
  return white;
}

const std::shared_ptr<Texture2D>& Texture2D::SoftCircle() {
  static std::shared_ptr<Texture2D> dot = [] {
    const int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Measured at texel centres, from -0.984 to 0.984, which keeps the dot symmetrical.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // Half way out, 0.75 to the power 1.6 is 0.63, so alpha 161. Colour stays white even where
        // alpha is 0, so filtering does not darken the rim.
        float a = d >= 1 ? 0.f : std::pow(1 - d * d, 1.6f);
        reinterpret_cast<Uint32*>(px + y * s->pitch)[x] = (Uint32(a * 255 + 0.5f) << 24) | 0xFFFFFFu;
      }
    return FromSurface(s);
  }();
  return dot;
}

int Texture2D::width() const { return surface_ ? surface_->w : 0; }
int Texture2D::height() const { return surface_ ? surface_->h : 0; }

SDL_Texture* Texture2D::Get() {
  SDL_Texture* t = gpu_.Get(surface_, linearFilter, dirty_);
  // Cleared only once a texture exists, so a change made while no renderer is open is still
  // uploaded later.
  if (t) dirty_ = false;
  return t;
}

// Pictures in the resource folders load by path like every other resource.
void RegisterImageLoaders() {
  auto loader = [](const std::string& name, const Bytes& bytes, std::string& error) -> AssetPtr {
    auto t = Texture2D::FromBytes(bytes, error);
    // On failure the null passes through with the error set by FromBytes.
    if (t) t->setName(name);
    return t;
  };
  ResourceDB::RegisterLoader(".png", loader);
  ResourceDB::RegisterLoader(".jpg", loader);
  ResourceDB::RegisterLoader(".jpeg", loader);
}

}  // namespace eng
