/*
 * Draws each frame through one SDL renderer, aimed at a window or an off-screen surface, and works
 * out which cameras see which renderers even when nothing is drawn. Render walks the cameras by
 * depth, sorts and draws what each sees, runs the overlays and sends visibility callbacks; Present
 * shows the result. In a window the picture goes through frame_, a texture that CaptureFrame can
 * read back. framesRun_ and lastDrawnRun_ tell a capture whether the last frame still has to be
 * drawn. Cameras, renderers and overlays are held as plain pointers, so they must be removed
 * before they are freed.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/Gui.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace eng {

RenderSystem::RenderSystem() : quadRun_(std::make_unique<draw::QuadRun>()) {}
RenderSystem::~RenderSystem() { Close(); }

bool RenderSystem::DrawInto(SDL_Window* window, WindowTarget target) {
  Close();
  // SDL reads this hint when a texture is created, so it has to be set before HandleResize makes
  // the frame texture.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (target.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | flags);
  if (!sdl_) sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | flags);
  if (!sdl_) {
    Log::Warning(std::string("no renderer for the window: ") + SDL_GetError());
    return false;
  }
  // Set before the calls below: vsync() and HandleResize() both give up early while this is false.
  windowed_ = true;
  // Some drivers take vsync only once the renderer exists; without it the runner's clock paces.
  if (target.vsync != vsync() && SDL_RenderSetVSync(sdl_, target.vsync ? 1 : 0) != 0 && target.vsync)
    Log::Info("the display offers no vsync; frames are paced by the clock");
  gpu::SetCurrent(sdl_);
  HandleResize();
  return true;
}

bool RenderSystem::vsync() const {
  SDL_RendererInfo info;
  return windowed_ && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

// The old target is closed first, so after a failure there is no target at all, not the previous
// one.
bool RenderSystem::OpenHeadless(int width, int height) {
  Close();
  width = std::max(1, width);
  height = std::max(1, height);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    Log::Error(std::string("the off-screen renderer could not be made: ") + SDL_GetError());
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return false;
  }
  gpu::SetCurrent(sdl_);
  ApplySize(width, height);
  return true;
}

// The order matters: the GUI reset and the frame texture come before the renderer they depend on,
// and the surface goes last because the software renderer draws into it. Zeroing framesDrawn_
// makes hasFrame() false until the next target has been drawn.
void RenderSystem::Close() {
  if (sdl_) {
    gui::Reset();
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    gpu::SetCurrent(nullptr);
  }
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  windowed_ = false;
  framesDrawn_ = 0;
}

void RenderSystem::ApplySize(int w, int h) {
  width_ = w;
  height_ = h;
  if (Engine::Exists()) Engine::Get().setScreenSize(w, h);
}

void RenderSystem::HandleResize() {
  if (!windowed_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  w = std::max(1, w);
  h = std::max(1, h);
  // An unchanged size is skipped only if frame_ exists, so a failed texture creation is tried
  // again on the next call.
  if (frame_ && w == width_ && h == height_) return;
  if (frame_) SDL_DestroyTexture(frame_);
  SDL_SetRenderTarget(sdl_, nullptr);
  frame_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!frame_) Log::Warning(std::string("no frame texture; screenshots are off: ") + SDL_GetError());
  ApplySize(w, h);
}

// With a surface this rebuilds the whole renderer, so the last picture and the textures made with
// the old renderer are lost. In window mode it does nothing, since the window sets the size.
void RenderSystem::ResizeOffscreen(int width, int height) {
  if (surface_)
    OpenHeadless(width, height);
  else if (!windowed_)
    ApplySize(width, height);
}

// ---- registries ----

void RenderSystem::AddCamera(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
  if (CameraSlot(c) >= 0) return;
  for (auto& s : slots_)
    if (!s) {
      s = c;
      return;
    }
  // Each slot is one bit of a renderer's 64-bit visibility mask. A camera beyond the 64th still
  // draws but gets no slot, so it does not count towards visibility.
  if (slots_.size() < 64) slots_.push_back(c);
}

void RenderSystem::RemoveCamera(Camera* c) {
  std::erase(cameras_, c);
  // The slot is emptied, not erased, so the other cameras keep their bits. Removing B from A, B, C
  // leaves C on bit 2, and the next new camera takes bit 1.
  for (auto& s : slots_)
    if (s == c) s = nullptr;
}

int RenderSystem::CameraSlot(const Camera* c) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i] == c) return int(i);
  return -1;
}

std::vector<Camera*> RenderSystem::cameras() const {
  std::vector<Camera*> out;
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void RenderSystem::AddRenderer(Renderer* r) {
  if (r->slot_ >= 0) return;
  // Given once and kept while the renderer is disabled, so its place among equals does not change
  // when it comes back. Zero means none given yet.
  if (!r->sequence_) r->sequence_ = nextSequence_++;
  r->slot_ = int(renderers_.size());
  renderers_.push_back(r);
}

void RenderSystem::ForgetRenderer(Renderer* r) {
  if (r->slot_ < 0) return;
  int slot = r->slot_;
  // The last renderer fills the gap, which avoids shifting the list: with five entries, removing
  // slot 1 moves slot 4 there. If r is itself the last, it is written onto itself, so its slot_
  // may only become -1 afterwards.
  renderers_[slot] = renderers_.back();
  renderers_[slot]->slot_ = slot;
  renderers_.pop_back();
  r->slot_ = -1;
  std::erase_if(drawList_, [r](const Drawn& d) { return d.renderer == r; });
}

void RenderSystem::RemoveRenderer(Renderer* r) {
  if (r->slot_ < 0) return;
  ForgetRenderer(r);
  bool wasVisible = r->visibleMask_ != 0;
  r->visibleMask_ = r->seenMask_ = 0;
  if (wasVisible && !r->object().destroyed()) {
    // The callbacks may remove components, so the loop runs over a copy of references and skips
    // those that have become empty.
    std::vector<Ref<Component>> comps;
    for (auto& c : r->object().components()) comps.emplace_back(c.get());
    for (auto& c : comps)
      if (c) c->OnBecameInvisible();
  }
}

void RenderSystem::AddOverlay(OverlayPass* p) {
  if (std::find(overlays_.begin(), overlays_.end(), p) == overlays_.end()) overlays_.push_back(p);
}
void RenderSystem::RemoveOverlay(OverlayPass* p) { std::erase(overlays_, p); }

// ---- the frame ----

namespace {
bool Same(const InputEvent& a, const InputEvent& b) {
  return a.kind == b.kind && a.finger == b.finger && a.x == b.x && a.y == b.y && a.key == b.key;
}
}  // namespace

void RenderSystem::FrameBegin(float) {
  // The GUI sees the frame's events; they stay queued for the input service. Events left
  // over from a frame without an input service were seen already.
  Engine& e = Engine::Get();
  auto events = e.TakeInput();
  // Skips the leading events that match unread_: with a, b left over and a, b, c queued, the GUI
  // gets only c.
  size_t skip = 0;
  while (skip < unread_.size() && skip < events.size() && Same(unread_[skip], events[skip])) ++skip;
  gui::BeginFrame(std::vector<InputEvent>(events.begin() + long(skip), events.end()));
  unread_.clear();
  for (auto& ev : events) e.PostInput(std::move(ev));
}

// Taking the input empties the queue, so the events are posted back. What is still queued here is
// what FrameBegin must not show the GUI a second time.
void RenderSystem::PreRender() {
  Engine& e = Engine::Get();
  unread_ = e.TakeInput();
  for (auto& ev : unread_) e.PostInput(ev);
}

void RenderSystem::BeginTarget() {
  // The target stays on frame_ until Present, so overlays and the GUI pass land in the same
  // picture. Without frame_ the drawing goes straight to the window.
  if (frame_) SDL_SetRenderTarget(sdl_, frame_);
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
}

void RenderSystem::DrawCamera(Camera& cam, const View& view) {
  int slot = CameraSlot(&cam);
  drawList_.clear();
  for (Renderer* r : renderers_) {
    if (!cam.DrawsLayer(r->object().layer())) continue;
    if (!r->bounds().Overlaps(view.world)) continue;
    // Marked even when nothing is drawn: slot 3 sets the value 8, and NotifyVisibility later
    // compares the masks.
    if (slot >= 0) r->seenMask_ |= (std::uint64_t(1) << slot);
    if (view.sdl)
      drawList_.push_back({r->sortingLayerIndex(), r->sortingOrder, r->transform().position().z, r->sequence_, r});
  }
  if (!view.sdl) return;
  // Keys read once per renderer, not twice per comparison: a hundred fires' particle
  // systems share a layer and an order, and each look at a key is a name compare or a pose.
  std::sort(drawList_.begin(), drawList_.end(), [](const Drawn& a, const Drawn& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // Larger z is drawn first, so z 1 covers z 5. The sequence settles ties, because std::sort
    // does not keep equal entries in order.
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
  });
  View batched = view;
  batched.quads = quadRun_.get();
  for (const Drawn& d : drawList_) {
    Renderer* r = d.renderer;
    // Quads still waiting belong to renderers earlier in the order, so they must reach the screen
    // before one that draws directly.
    if (!r->joinsQuadRuns()) quadRun_->Flush();
    r->Draw(batched);
    stats_.renderersDrawn++;
  }
  quadRun_->Flush();
  stats_.quadBatchesDrawn += quadRun_->TakeBatchCount();
}

void RenderSystem::NotifyVisibility() {
  // Changes are collected first, since a callback may add or remove renderers and upset a loop
  // over renderers_. Only the step between no camera and some camera counts: a mask going from 1
  // to 2 sends nothing.
  std::vector<std::pair<Ref<Object>, bool>> changes;
  for (Renderer* r : renderers_) {
    bool was = r->visibleMask_ != 0, now = r->seenMask_ != 0;
    r->visibleMask_ = r->seenMask_;
    if (was != now) changes.emplace_back(Ref<Object>(r->gameObject()), now);
  }
  for (auto& [obj, now] : changes) {
    if (!obj) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : obj->components()) comps.emplace_back(c.get());
    for (auto& c : comps) {
      if (!c) continue;
      if (now)
        c->OnBecameVisible();
      else
        c->OnBecameInvisible();
    }
  }
}

void RenderSystem::DrawScene(int w, int h, bool draw) {
  // Cleared once for all cameras, because each camera adds its own bit.
  for (Renderer* r : renderers_) r->seenMask_ = 0;
  for (Camera* cam : cameras()) {
    View v = cam->MakeView(w, h);
    v.sdl = draw ? sdl_ : nullptr;
    if (draw && cam->clearFlags == CameraClearFlags::SolidColor) {
      SDL_RenderSetClipRect(sdl_, nullptr);
      draw::Fill(sdl_, {0, 0, float(w), float(h)},
                 Color{cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b, 1});
    }
    DrawCamera(*cam, v);
    stats_.camerasDrawn++;
  }
  if (!draw) return;
  // Sorting a copy keeps the registration order, which decides between passes of equal
  // overlayOrder.
  auto passes = overlays_;
  std::stable_sort(passes.begin(), passes.end(),
                   [](OverlayPass* a, OverlayPass* b) { return a->overlayOrder() < b->overlayOrder(); });
  for (OverlayPass* p : passes) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    p->DrawOverlay(sdl_, w, h);
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
}

void RenderSystem::Render() {
  Sprite::BeginFrame();
  stats_ = {};
  Engine& eng = Engine::Get();
  int w = sdl_ ? width_ : eng.screenWidth(), h = sdl_ ? height_ : eng.screenHeight();
  // A window is drawn every frame; drawEveryFrame_ only matters off-screen. Without a renderer the
  // cameras still run, using the engine's screen size.
  bool draw = sdl_ && (drawEveryFrame_ || windowed_);
  if (draw) BeginTarget();
  gui::SetDrawing(draw);
  DrawScene(w, h, draw);
  if (sdl_) framesRun_++;
  if (draw) {
    framesDrawn_++;
    lastDrawnRun_ = framesRun_;
    presented_ = false;
  }
  NotifyVisibility();
}

// Sends no visibility callbacks: seenMask_ is worked out again, but visibleMask_ keeps the result
// of the last Render.
void RenderSystem::DrawNow() {
  // The state of the last frame, drawn now; the GUI pass runs again without new input.
  Sprite::BeginFrame();
  BeginTarget();
  DrawScene(width_, height_, true);
  gui::BeginFrame({});
  gui::SetDrawing(true);
  Engine& eng = Engine::Get();
  eng.world().OnGUI();
  for (auto* s : eng.orderedServices()) s->Gui();
  gui::SetDrawing(false);
  SDL_RenderFlush(sdl_);
  framesDrawn_++;
  lastDrawnRun_ = framesRun_;
}

void RenderSystem::EndFrame() {
  gui::SetDrawing(false);
  Present();
}

void RenderSystem::Present() {
  if (!sdl_ || presented_) return;
  presented_ = true;
  SDL_RenderSetClipRect(sdl_, nullptr);
  if (windowed_) {
    if (frame_) {
      SDL_SetRenderTarget(sdl_, nullptr);
      // Copied without blending, so alpha left in the frame cannot darken or tint the window.
      SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(sdl_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(sdl_);
  } else {
    SDL_RenderFlush(sdl_);
  }
}

SDL_Surface* RenderSystem::CaptureFrame() {
  // Behind means frames ran undrawn: with framesRun_ at 10 and lastDrawnRun_ at 4, the current
  // state is drawn before it is copied.
  if (sdl_ && lastDrawnRun_ < framesRun_) DrawNow();
  if (!sdl_ || !framesDrawn_) return nullptr;
  if (surface_) {
    SDL_RenderFlush(sdl_);
    return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* old = SDL_GetRenderTarget(sdl_);
  // Read from frame_, as a window's back buffer is not dependable after presenting. The previous
  // target is put back afterwards.
  if (frame_) SDL_SetRenderTarget(sdl_, frame_);
  int rc = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
  SDL_SetRenderTarget(sdl_, old);
  if (rc != 0) {
    Log::Warning(std::string("the frame could not be read back: ") + SDL_GetError());
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

Color RenderSystem::PixelAt(int x, int y) {
  SDL_Surface* s = CaptureFrame();
  if (!s) return Color{0, 0, 0, 0};
  Color c{0, 0, 0, 0};
  if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
    // Rows are pitch bytes apart, which may exceed the width times four. Alpha is the top byte:
    // 0xFFFF8000 gives red 1, green about 0.5, blue 0, alpha 1.
    Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    c = {((p >> 16) & 255) / 255.f, ((p >> 8) & 255) / 255.f, (p & 255) / 255.f, (p >> 24) / 255.f};
  }
  SDL_FreeSurface(s);
  return c;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  SDL_Surface* s = CaptureFrame();
  if (!s) {
    Log::Warning("no frame has been drawn; no screenshot for " + path);
    return false;
  }
  // The frame is opaque; keep the PNG opaque whatever the blending left in alpha.
  for (int y = 0; y < s->h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] |= 0xFF000000u;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("screenshot " + path + " could not be written: " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
