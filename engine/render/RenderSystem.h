#pragma once
// The rendering server on SDL2's renderer. It draws into the window the platform layer
// gives it (engine/platform owns the window and its events), or off-screen:
//
//   auto& rs = eng::Engine::Get().Service<eng::RenderSystem>();
//   rs.DrawInto(window, {.vsync = true});   // or rs.OpenHeadless(w, h)
//   engine.Frame(dt);                        // the frame presents itself in EndFrame
//   rs.SaveScreenshot("shot.png");           // the last frame, window or headless
//
// Engine::screenWidth/screenHeight always hold the drawing size (high-DPI aware); the
// platform calls HandleResize when the window changed, and the new size reaches the engine.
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
  int quadBatchesDrawn = 0;  // particles' batches, one per run of a texture and blending
};

class RenderSystem : public Service {
 public:
  RenderSystem();
  ~RenderSystem() override;
  int order() const override { return 100; }

  struct WindowTarget {
    /// Presents in step with the display's refresh where the driver offers it.
    bool vsync = true;
  };
  /// Draws into `window` (owned by the caller, who calls Close before destroying it): the
  /// GPU renderer, or SDL's software one where there is none. False (logged) without either.
  bool DrawInto(SDL_Window* window, WindowTarget target);
  /// An off-screen w x h surface drawn by the software renderer.
  bool OpenHeadless(int width, int height);
  /// Lets go of the renderer, its frame and the window it drew into.
  void Close();
  bool isOpen() const { return sdl_ != nullptr; }
  bool headless() const { return surface_ != nullptr; }
  bool windowed() const { return windowed_; }
  /// Whether presenting waits for the display's refresh (false off-screen).
  bool vsync() const;
  SDL_Renderer* sdl() const { return sdl_; }

  /// Re-reads the window's drawing size after the window changed (the platform calls it).
  void HandleResize();
  /// A new off-screen size (headless), or just the engine's screen size with no target.
  void ResizeOffscreen(int width, int height);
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

  bool windowed_ = false;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Texture* frame_ = nullptr;    // window mode: the frame is kept for screenshots
  int width_ = 0, height_ = 0;
  bool presented_ = true;
  std::uint64_t framesDrawn_ = 0;
  std::uint64_t framesRun_ = 0, lastDrawnRun_ = 0;
  bool drawEveryFrame_ = true;
  RenderStats stats_;

  std::vector<Camera*> cameras_;
  std::vector<const Camera*> slots_;  // camera slot for visibility bits
  std::vector<Renderer*> renderers_;
  /// A renderer of this camera's frame with its drawing-order keys, each read once.
  struct Drawn {
    int layer, order;
    float z;
    std::uint64_t sequence;
    Renderer* renderer;
  };
  std::vector<Drawn> drawList_;
  std::unique_ptr<draw::QuadRun> quadRun_;
  std::vector<OverlayPass*> overlays_;
  std::uint64_t nextSequence_ = 1;
  std::vector<InputEvent> unread_;  // events nobody took in the last input phase
};

}  // namespace eng
