/*
 * Drains SDL's queue and turns each event into engine input, a focus change, a request to quit or
 * a call to one of the owner's two actions. Pump polls, Translate picks the branch by event type,
 * and the smaller translators do the rest. The one state that lasts from event to event is the
 * table of touch ids, which ties an SDL finger to its index until it lifts.
 */
#include "engine/platform/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"

namespace eng {

namespace {
constexpr SDL_FingerID kFree = -1;

std::string KeyName(SDL_Keycode k) {
  if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) return "escape";
  std::string n = SDL_GetKeyName(k);
  // SDL names are UTF-8, so a byte can be negative as a plain char, and tolower is undefined for
  // that without the cast.
  for (auto& c : n) c = char(std::tolower((unsigned char)c));
  return n;
}

bool TogglesFullscreen(const SDL_Keysym& key) {
  bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
}
}  // namespace

EventPump::EventPump(const Window& window, Actions actions) : window_(window), actions_(std::move(actions)) {}

bool EventPump::Pump(Engine& engine) {
  // With no window the queue is left unread and the answer is still true, so a caller's loop goes
  // on.
  if (!window_.isOpen()) return true;
  bool open = true;
  // Translate stands left of the &&, so events queued behind a quit are still translated, and open
  // stays false once it is.
  SDL_Event e;
  while (SDL_PollEvent(&e)) open = Translate(e, engine) && open;
  return open;
}

// A window 800 points wide with 1600 drawing pixels gives 2, so a click at 100 lands on 200. The
// floor of 1 avoids dividing by a zero size.
float EventPump::Scale(Engine& engine, bool vertical) const {
  WindowSize points = window_.size();
  return vertical ? float(engine.screenHeight()) / std::max(1, points.height)
                  : float(engine.screenWidth()) / std::max(1, points.width);
}

bool EventPump::Translate(const SDL_Event& e, Engine& engine) {
  switch (e.type) {
    case SDL_QUIT: engine.RequestQuit(); return false;
    case SDL_WINDOWEVENT: TranslateWindow(e.window, engine); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as fingers too; the mouse copy of them is not a second finger.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      engine.PostInput({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::FingerDown : InputEvent::FingerUp, 0,
                        e.button.x * Scale(engine, false), e.button.y * Scale(engine, true), ""});
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only while the left button is held; hovering posts nothing.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
      engine.PostInput(
          {InputEvent::FingerMove, 0, e.motion.x * Scale(engine, false), e.motion.y * Scale(engine, true), ""});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: TranslateFinger(e.tfinger, engine); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(e.key, engine); break;
    default: break;
  }
  return true;
}

void EventPump::TranslateWindow(const SDL_WindowEvent& e, Engine& engine) {
  switch (e.event) {
    // SDL sends SIZE_CHANGED before RESIZED for one drag, so the action must bear being called
    // twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: actions_.resized(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: engine.SetApplicationFocus(false); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: engine.SetApplicationFocus(true); break;
    default: break;
  }
}

// If fingers 7 and 9 hold 0 and 1 and 7 lifts, 9 stays 1 and the next finger takes 0.
int EventPump::FingerIndex(SDL_FingerID id, bool down) {
  auto known = std::find(touchIds_.begin(), touchIds_.end(), id);
  if (known != touchIds_.end()) return int(known - touchIds_.begin());
  if (!down) return -1;
  auto free = std::find(touchIds_.begin(), touchIds_.end(), kFree);
  if (free == touchIds_.end()) free = touchIds_.insert(touchIds_.end(), kFree);
  *free = id;
  return int(free - touchIds_.begin());
}

void EventPump::TranslateFinger(const SDL_TouchFingerEvent& e, Engine& engine) {
  int index = FingerIndex(e.fingerId, e.type == SDL_FINGERDOWN);
  if (index < 0) return;
  InputEvent::Kind kind = e.type == SDL_FINGERDOWN ? InputEvent::FingerDown
                          : e.type == SDL_FINGERUP ? InputEvent::FingerUp
                                                   : InputEvent::FingerMove;
  // The slot is freed only after the index is looked up, so the lift still carries it.
  if (kind == InputEvent::FingerUp) touchIds_[size_t(index)] = kFree;
  // SDL gives finger positions as fractions of the window.
  engine.PostInput({kind, index, e.x * engine.screenWidth(), e.y * engine.screenHeight(), ""});
}

void EventPump::TranslateKey(const SDL_KeyboardEvent& e, Engine& engine) {
  // A held key posts one KeyDown, and holding F11 toggles once.
  if (e.repeat) return;
  if (e.type == SDL_KEYDOWN && TogglesFullscreen(e.keysym)) actions_.toggleFullscreen();
  engine.PostInput({e.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp, 0, 0, 0, KeyName(e.keysym.sym)});
}

}  // namespace eng
