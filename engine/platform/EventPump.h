#pragma once
// SDL's events turned into the engine's: the mouse's left button is finger 0; SDL touch
// fingers take the lowest free index (from 0) and keep it until they lift; Escape and the
// Android back key are the key "escape", other keys their lower-case SDL names. Positions
// are drawing pixels from the top-left (high-DPI aware). Focus loss and minimising pause
// the game through Engine::SetApplicationFocus; closing the window asks the engine to quit.
// F11 and Alt+Enter toggle full screen (F11 still reaches the game as "f11").
#include <functional>
#include <vector>

#include <SDL_events.h>

namespace eng {

class Engine;
class Window;

class EventPump {
 public:
  /// What the window's owner does for events that are not input.
  struct Actions {
    std::function<void()> resized;  // the window's size may have changed
    std::function<void()> toggleFullscreen;
  };
  EventPump(const Window& window, Actions actions);

  /// Posts every pending event; false once the player closed the window.
  bool Pump(Engine& engine);

 private:
  /// False for a request to quit.
  bool Translate(const SDL_Event& e, Engine& engine);
  void TranslateWindow(const SDL_WindowEvent& e, Engine& engine);
  void TranslateFinger(const SDL_TouchFingerEvent& e, Engine& engine);
  void TranslateKey(const SDL_KeyboardEvent& e, Engine& engine);
  /// The finger index of an SDL finger; a new one takes the lowest free index. -1 for a
  /// finger that moves or lifts without having gone down here.
  int FingerIndex(SDL_FingerID id, bool down);
  /// Window points to drawing pixels.
  float Scale(Engine& engine, bool vertical) const;

  const Window& window_;
  Actions actions_;
  std::vector<SDL_FingerID> touchIds_;  // per finger index; kFree when lifted
};

}  // namespace eng
