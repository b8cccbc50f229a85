/*
 * Turns SVG text or a whole picture into something that can be drawn at a given pixel size, and
 * finds such sprites by path. A path goes from FindSprite to an atlas, which parses the SVG on
 * first request, or else to the resource database. A draw call then goes through RasterFor, which
 * picks, makes or evicts a raster, and the GPU copy is uploaded only when a texture is asked for.
 * Picture sprites skip all rasterising. The time budget and frame number are shared by all
 * sprites, so BeginFrame must run once per frame before drawing.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <regex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Limits for the longer side of a raster in pixels; they bound the steps to 8 (4 pixels) through
// 44 (2048 pixels).
constexpr int kMinRaster = 4;
constexpr int kMaxRaster = 2048;
constexpr double kFrameBudgetMs = 6.0;
constexpr size_t kMaxRastersPerSprite = 4;

// Checked before a raster is started, so one slow raster can overrun the budget; only the next one
// is held back.
double g_spentMs = 0;
unsigned g_frame = 1;
int g_rasterCount = 0;

// About 19 % per step: the raster is never more than that larger than what is drawn.
int StepFor(float pixels) { return int(std::ceil(std::log2(std::max(pixels, 1.f)) * 4.f - 1e-4f)); }
// Inverse of StepFor. 100 pixels give log2 * 4 = 26.6, so step 27, which is 107.6 pixels. The
// small amount StepFor subtracts keeps exact sizes such as 64 on their own step (24) despite float
// error.
float PixelsOfStep(int step) { return std::pow(2.f, step / 4.f); }

// The box of the texels with any alpha, one texel wider all round: a filtered sample outside
// it reads nothing but clear texels.
UvRect CoverOf(const SDL_Surface* s) {
  // Starts inside out, so the first texel with alpha sets all four edges and x1 stays -1 when
  // there is none.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] >> 24) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  if (x1 < 0) return {0, 0, 0, 0};
  auto edge = [](int texel, int n) { return std::clamp(float(texel) / float(n), 0.f, 1.f); };
  // x1 and y1 are inclusive, so +2 is one for the far edge of the texel and one for the margin.
  // Texels 10 to 20 of 64 give 9/64 to 22/64; the clamp holds at the picture's border.
  return {edge(x0 - 1, s->w), edge(y0 - 1, s->h), edge(x1 + 2, s->w), edge(y1 + 2, s->h)};
}
}  // namespace

// The new frame number also makes every raster evictable again, since none has been used in it
// yet.
void Sprite::BeginFrame() {
  g_spentMs = 0;
  ++g_frame;
}
int Sprite::rasterCount() { return g_rasterCount; }

// Raster has no destructor that frees its surfaces, so this must run before one is erased or
// dropped. That also lets a Raster be moved into the map without a double free.
void Sprite::Raster::Free() {
  gpu.reset();
  paddedGpu.reset();
  if (surface) SDL_FreeSurface(surface);
  if (padded) SDL_FreeSurface(padded);
  surface = padded = nullptr;
}

Sprite::~Sprite() {
  for (auto& [k, r] : rasters_) r.Free();
  if (svg_) g_object_unref(svg_);
}

std::shared_ptr<Sprite> Sprite::FromSvg(const std::string& name, const Bytes& svg, std::string& error) {
  GError* gerr = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(svg.data(), svg.size(), &gerr);
  if (!h) {
    error = std::string("not readable SVG (") + (gerr ? gerr->message : "unknown error") + ")";
    if (gerr) g_error_free(gerr);
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  // From here the sprite owns the handle, so the error returns below release it through the
  // destructor.
  s->svg_ = h;
  s->setName(name);
  double w = 0, h2 = 0;
  // Fails for sizes that have no pixel value by themselves, such as percentages; the viewBox then
  // gives the size.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &h2) || w <= 0 || h2 <= 0) {
    gboolean hasW, hasH, hasViewBox;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
    if (!hasViewBox || vb.width <= 0 || vb.height <= 0) {
      error = "the <svg> element needs width and height or a viewBox";
      return nullptr;
    }
    w = vb.width;
    h2 = vb.height;
  }
  s->native_ = {float(w), float(h2)};
  // The pivot is an attribute of our own on the root element.
  std::string text(svg.begin(), svg.begin() + std::min<size_t>(svg.size(), 4096));
  // Only the first 4096 bytes are searched, so a root tag with its pivot further in keeps the
  // centre pivot without an error.
  static const std::regex pivotRe("<svg[^>]*data-pivot\\s*=\\s*\"\\s*([-0-9.eE]+)[\\s,]+([-0-9.eE]+)\\s*\"");
  std::smatch m;
  if (std::regex_search(text, m, pivotRe)) {
    // The pattern admits text that is no usable float, such as "-" or "1e99", and stof throws on
    // it.
    try {
      s->pivot_ = {std::stof(m[1].str()), std::stof(m[2].str())};
    } catch (...) {
      error = "data-pivot must be two numbers, got \"" + m[0].str() + "\"";
      return nullptr;
    }
  }
  return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit, Vec2 pivot) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->setName(texture->name());
  s->sprite_ = texture->name();
  // native_ counts 100 units to the world unit, whatever the picture's density. A 200 pixel
  // picture at 50 pixels per unit gets k = 2, so 400 native units and 4 world units. The lower
  // bound avoids dividing by zero.
  float k = 100.f / std::max(pixelsPerUnit, 1e-3f);
  s->native_ = {texture->width() * k, texture->height() * k};
  s->pivot_ = pivot;
  s->picture_ = std::move(texture);
  return s;
}

// Draws the SVG into a cairo surface and copies it to a new SDL surface, which the caller must
// free. A drawing error is only logged; what was drawn so far is still returned and then cached.
SDL_Surface* Sprite::Rasterise(int w, int h) const {
  cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(cs);
  RsvgRectangle vp{0, 0, double(w), double(h)};
  GError* gerr = nullptr;
  rsvg_handle_render_document(svg_, cr, &vp, &gerr);
  if (gerr) {
    Log::Warning("SVG sprite " + atlas_ + "/" + sprite_ + " did not draw: " + gerr->message);
    g_error_free(gerr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(cs);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  const unsigned char* src = cairo_image_surface_get_data(cs);
  int stride = cairo_image_surface_get_stride(cs);
  for (int y = 0; y < h; ++y) {
    const uint32_t* in = reinterpret_cast<const uint32_t*>(src + y * stride);
    Uint32* o = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < w; ++x) {
      uint32_t p = in[x];  // premultiplied ARGB in native order
      unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      // Cairo stores colour multiplied by alpha, while SDL's blend mode expects it straight, so it
      // is divided out with rounding: red 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128.
      // Alpha 0 must be skipped as a divisor, and 255 needs no change.
      if (a && a < 255) {
        r = std::min(255u, (r * 255 + a / 2) / a);
        g = std::min(255u, (g * 255 + a / 2) / a);
        b = std::min(255u, (b * 255 + a / 2) / a);
      }
      o[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_destroy(cs);
  ++g_rasterCount;
  return out;
}

// Finds or makes the raster for a size; null for picture sprites. The pointer stays good until
// that raster is evicted by a later call, which cannot happen in the frame it was returned in.
Sprite::Raster* Sprite::RasterFor(float pixelW, float pixelH) {
  if (!svg_) return nullptr;
  // The step follows the longer side so thin sprites stay sharp.
  float aspect = native_.x / native_.y;
  float longSide = std::max(std::fabs(pixelW), std::fabs(pixelH));
  int step = StepFor(std::clamp(longSide, float(kMinRaster), float(kMaxRaster)));
  auto it = rasters_.find(step);
  if (it == rasters_.end()) {
    // Over this frame's budget, or every kept raster already drawn this frame (a sprite
    // shown at many sizes at once): draw the nearest raster we have rather than make
    // one that would push out a raster the frame still needs, again every frame.
    bool full = rasters_.size() >= kMaxRastersPerSprite &&
                std::all_of(rasters_.begin(), rasters_.end(), [](auto& r) { return r.second.lastUse == g_frame; });
    // A sprite with no raster at all gets one even over budget, as there is nothing to stand in
    // for it.
    if (!rasters_.empty() && (g_spentMs > kFrameBudgetMs || full)) {
      auto best = rasters_.begin();
      for (auto i = rasters_.begin(); i != rasters_.end(); ++i)
        if (std::abs(i->first - step) < std::abs(best->first - step)) best = i;
      best->second.lastUse = g_frame;
      return &best->second;
    }
    auto t0 = std::chrono::steady_clock::now();
    float px = PixelsOfStep(step);
    // The longer requested side gets the step's size and the other follows the native aspect. A
    // 200 x 100 sprite asked for at 100 x 50 is rastered at 108 x 54.
    bool wide = std::fabs(pixelW) >= std::fabs(pixelH);
    float sx = wide ? px : px * aspect, sy = wide ? px / aspect : px;
    // A sprite drawn stretched keeps its own proportions in the raster; SDL stretches it.
    int w = std::clamp(int(std::ceil(sx)), 1, kMaxRaster), h = std::clamp(int(std::ceil(sy)), 1, kMaxRaster);
    // With the cache full, this is reached only if some raster was not used this frame, so the
    // oldest one is never a raster already handed out in it.
    if (rasters_.size() >= kMaxRastersPerSprite) {
      auto oldest = rasters_.begin();
      for (auto i = rasters_.begin(); i != rasters_.end(); ++i)
        if (i->second.lastUse < oldest->second.lastUse) oldest = i;
      oldest->second.Free();
      rasters_.erase(oldest);
    }
    Raster r;
    r.surface = Rasterise(w, h);
    r.cover = CoverOf(r.surface);
    r.gpu = std::make_unique<GpuTexture>();
    it = rasters_.emplace(step, std::move(r)).first;
    g_spentMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  it->second.lastUse = g_frame;
  return &it->second;
}

SDL_Surface* Sprite::SurfaceFor(float pixelW, float pixelH) {
  if (picture_) return picture_->surface();
  Raster* r = RasterFor(pixelW, pixelH);
  return r ? r->surface : nullptr;
}

SDL_Texture* Sprite::TextureFor(float pixelW, float pixelH, UvRect* cover) {
  // Reset first, so a picture or a null result leaves no value from an earlier call.
  if (cover) *cover = {};
  if (picture_) return picture_->Get();
  // Tested before RasterFor, so no budget is spent when nothing can be uploaded.
  if (!gpu::Current()) return nullptr;
  Raster* r = RasterFor(pixelW, pixelH);
  if (r && cover) *cover = r->cover;
  return r ? r->gpu->Get(r->surface, true) : nullptr;
}

// On success `cover` is written without a null check, so callers must pass one.
SDL_Texture* Sprite::TriangleTextureFor(float pixelW, float pixelH, TriangleCover* cover) {
  if (picture_ || !gpu::Current()) return nullptr;
  Raster* r = RasterFor(pixelW, pixelH);
  if (!r || !r->surface) return nullptr;
  // The attempt is remembered even when it yields no triangle, so its cost is paid once per
  // raster; a raster made anew after eviction tries again.
  if (!r->triangleTried) {
    r->triangleTried = true;
    r->triangle = MakeTriangleCover(r->surface, r->cover, &r->padded);
    if (r->triangle) r->paddedGpu = std::make_unique<GpuTexture>();
  }
  if (!r->triangle) return nullptr;
  *cover = *r->triangle;
  return r->paddedGpu->Get(r->padded, true);
}

// ---- atlases ----

namespace {
std::vector<std::string> g_roots;
std::map<std::string, std::shared_ptr<SpriteAtlas>>& Atlases() {
  static std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
  return atlases;
}
}  // namespace

// Dropping the cache makes the next Find scan the disk again; atlases that callers still hold live
// on unchanged.
void SpriteAtlas::SetSearchRoots(std::vector<std::string> roots) {
  g_roots = std::move(roots);
  Atlases().clear();
}

std::vector<std::string> SpriteAtlas::SearchRoots() {
  // Without set roots the list is built on each call, so it follows the engine's current roots. A
  // root "game/content" gives "game/art", then "game/content/art".
  if (!g_roots.empty() || !Engine::Exists()) return g_roots;
  std::vector<std::string> out;
  for (auto& r : Engine::Get().resources().roots()) {
    std::filesystem::path p(r);
    out.push_back((p.parent_path() / "art").string());
    out.push_back((p / "art").string());
  }
  return out;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Find(const std::string& name) {
  namespace fs = std::filesystem;
  // The first root with such a folder wins; folders of the same name are not merged. A miss is not
  // cached, so a folder created later can still be found.
  for (auto& root : SearchRoots()) {
    fs::path dir = fs::path(root) / name;
    std::string key = dir.lexically_normal().string();
    auto& cache = Atlases();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name_ = name;
    // Lists files directly in the folder, without parsing them. Files added after this scan stay
    // unknown to the cached atlas.
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".svg")
        atlas->files_[e.path().stem().string()] = e.path().string();
    cache[key] = atlas;
    return atlas;
  }
  return nullptr;
}

std::shared_ptr<Sprite> SpriteAtlas::Get(const std::string& sprite) {
  // May return a remembered null, for a file that failed before.
  if (auto it = loaded_.find(sprite); it != loaded_.end()) return it->second;
  auto f = files_.find(sprite);
  if (f == files_.end()) return nullptr;
  Bytes bytes;
  std::shared_ptr<Sprite> s;
  std::string error;
  if (!ReadFile(f->second, bytes)) {
    error = "cannot be read";
  } else {
    s = Sprite::FromSvg(name_ + "/" + sprite, bytes, error);
  }
  if (!s) {
    Log::Error("sprite file " + f->second + ": " + error);
  } else {
    s->atlas_ = name_;
    s->sprite_ = sprite;
  }
  loaded_[sprite] = s;  // a broken file is reported once
  return s;
}

// Works from the file list, so sprites not yet loaded, or broken, are named too. The order is that
// of text: flame_10 comes before flame_2.
std::vector<std::string> SpriteAtlas::Names(const std::string& prefix) const {
  std::vector<std::string> out;
  for (auto& [n, f] : files_)
    if (n.compare(0, prefix.size(), prefix) == 0) out.push_back(n);
  return out;  // std::map keeps them sorted
}

std::shared_ptr<Sprite> FindSprite(const std::string& path) {
  // Splits at the last slash: "ui/icons/star" is sprite "star" of atlas "ui/icons". If that fails,
  // the whole path is tried as a resource.
  size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    if (auto atlas = SpriteAtlas::Find(path.substr(0, slash)))
      if (auto s = atlas->Get(path.substr(slash + 1))) return s;
  }
  if (!Engine::Exists()) return nullptr;
  AssetPtr a = Engine::Get().resources().Load(path);
  if (auto s = std::dynamic_pointer_cast<Sprite>(a)) return s;
  // Each call wraps the texture in a new Sprite, at the default 100 pixels per unit and centre
  // pivot.
  if (auto t = std::dynamic_pointer_cast<Texture2D>(a)) return Sprite::FromTexture(t);
  return nullptr;
}

void RegisterSvgLoader() {
  // Sprites loaded this way have no atlas name, so SpriteRenderer::SetSprite cannot look up
  // sibling names from them.
  ResourceDB::RegisterLoader(".svg", [](const std::string& name, const Bytes& bytes, std::string& error) -> AssetPtr {
    return Sprite::FromSvg(name, bytes, error);
  });
}

}  // namespace eng
