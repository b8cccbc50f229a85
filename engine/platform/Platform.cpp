/*
 * Ties the window, the event pump and the renderer together. The window opens first and the
 * renderer then attaches to it; closing runs the other way round. Size changes from the player,
 * from Resize and from full screen all end in WindowChanged.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace eng {

// Both actions capture this, so the object must stay at one address; it cannot be copied.
Platform::Platform(Engine& engine)
    : engine_(engine),
      render_(engine.Service<RenderSystem>()),
      pump_(window_, {.resized = [this] { WindowChanged(); }, .toggleFullscreen = [this] { ToggleFullscreen(); }}) {}

Platform::~Platform() { Close(); }

bool Platform::OpenWindow(WindowSize size, const std::string& title, PlatformOptions options) {
  Close();
  if (!window_.Open(size, title)) return false;
  // A window without a renderer is closed again, so isOpen is true only when both worked.
  if (!render_.DrawInto(window_.sdl(), {.vsync = options.vsync})) {
    window_.Close();
    return false;
  }
  if (options.fullscreen) ToggleFullscreen();
  return true;
}

void Platform::Close() {
  if (!window_.isOpen()) return;
  if (render_.windowed()) render_.Close();
  window_.Close();
}

bool Platform::PumpEvents() { return pump_.Pump(engine_); }

void Platform::Resize(WindowSize size) {
  window_.SetSize(size);
  SDL_PumpEvents();  // lets the renderer see the new size before we ask for it
  WindowChanged();
}

void Platform::ToggleFullscreen() {
  window_.SetFullscreen(!window_.fullscreen());
  WindowChanged();
}

void Platform::WindowChanged() { render_.HandleResize(); }

}  // namespace eng
