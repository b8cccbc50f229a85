#pragma once
// The rendering server on SDL2's renderer. The game program's runner uses it as its backend:
//
//   auto& rs = eng::Engine::Get().Service<eng::RenderSystem>();
//   rs.OpenWindow(1024, 768, "Fire Truck Rescue");   // or rs.OpenHeadless(w, h)
//   while (rs.PumpEvents()) { engine.Frame(dt); }     // the frame presents itself in EndFrame
//   rs.SaveScreenshot("shot.png");                    // the last frame, window or headless
//
// PumpEvents turns SDL events into Engine::PostInput events: the mouse is finger 0, SDL
// touch fingers get the lowest free index (from 0), Escape and the Android back key are
// the key "escape", F11 toggles full screen (and is posted as "f11"), closing the window
// asks the engine to quit. Positions are in drawing pixels (high-DPI aware), origin
// top-left. Engine::screenWidth/screenHeight always hold the drawing size.
//
// Headless mode draws the same way with SDL's software renderer into a surface; it needs
// no video driver. Without either, the frame still works out visibility (tests).
//
// Each frame (Render hook): cameras in depth order clear and draw their renderers, then the
// overlay passes (the UI widgets) draw on top; the GUI pass (OnGUI) draws after that; EndFrame
// presents.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderTypes.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class Camera;
class Renderer;

/// Something drawn after all cameras, in screen pixels (the UI pass).
class OverlayPass {
 public:
  virtual ~OverlayPass() = default;
  virtual int overlayOrder() const { return 0; }
  virtual void DrawOverlay(SDL_Renderer* sdl, int screenW, int screenH) = 0;
};

struct RenderStats {
  int renderersDrawn = 0;
  int camerasDrawn = 0;
};

class RenderSystem : public Service {
 public:
  RenderSystem();
  ~RenderSystem() override;
  int order() const override { return 100; }

  /// A resizable, high-DPI aware window. False (logged) when no display is available.
  bool OpenWindow(int width, int height, const std::string& title);
  /// An off-screen w x h surface drawn by the software renderer.
  bool OpenHeadless(int width, int height);
  void Close();
  bool isOpen() const { return sdl_ != nullptr; }
  bool headless() const { return surface_ != nullptr; }
  SDL_Renderer* sdl() const { return sdl_; }
  SDL_Window* window() const { return window_; }

  /// Re-reads the window's drawing size after a resize (PumpEvents calls it).
  void HandleResize();
  /// Resizes the off-screen surface (headless) or the window.
  void Resize(int width, int height);
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  /// Posts pending SDL events to the engine; false once the window was closed.
  bool PumpEvents();
  /// Shows the frame (EndFrame does it; harmless to call again).
  void Present();
  /// Off-screen only: with false, frames are not drawn as they run (the game plays at full
  /// speed); a capture or screenshot draws the current state on demand, GUI pass included.
  void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  bool drawEveryFrame() const { return drawEveryFrame_; }

  /// Writes the last drawn frame as PNG; false (logged) when nothing was drawn or on a write error.
  bool SaveScreenshot(const std::string& path);
  /// A copy of the last drawn frame as RGBA pixels (caller frees), or null.
  SDL_Surface* CaptureFrame();
  /// The colour of one pixel of the last frame (tests).
  Color PixelAt(int x, int y);
  bool hasFrame() const { return framesDrawn_ > 0; }
  const RenderStats& stats() const { return stats_; }

  // Registries (cameras and renderers add themselves while enabled)
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  void AddRenderer(Renderer* r);
  void RemoveRenderer(Renderer* r);
  /// Out of the lists without telling anyone (its object is going away).
  void ForgetRenderer(Renderer* r);
  void AddOverlay(OverlayPass* p);
  void RemoveOverlay(OverlayPass* p);
  /// Active cameras in drawing order.
  std::vector<Camera*> cameras() const;
  int CameraSlot(const Camera* c) const;
  const std::vector<Renderer*>& renderers() const { return renderers_; }

  // Hooks
  void FrameBegin(float realDt) override;
  void PreRender() override;
  void Render() override;
  void EndFrame() override;

 private:
  void ApplySize(int w, int h);
  void DrawCamera(Camera& cam, const View& view);
  void NotifyVisibility();
  void BeginTarget();
  void DrawScene(int w, int h, bool notify);
  void DrawNow();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Texture* frame_ = nullptr;    // window mode: the frame is kept for screenshots
  int width_ = 0, height_ = 0;
  bool fullscreen_ = false;
  bool presented_ = true;
  std::uint64_t framesDrawn_ = 0;
  std::uint64_t framesRun_ = 0, lastDrawnRun_ = 0;
  bool drawEveryFrame_ = true;
  RenderStats stats_;

  std::vector<Camera*> cameras_;
  std::vector<const Camera*> slots_;  // camera slot for visibility bits
  std::vector<Renderer*> renderers_;
  std::vector<Renderer*> drawList_;
  std::vector<OverlayPass*> overlays_;
  std::uint64_t nextSequence_ = 1;
  std::vector<long long> touchIds_;
  std::vector<InputEvent> unread_;  // events nobody took in the last input phase  // SDL finger id per finger index (-1 = free)
};

}  // namespace eng
