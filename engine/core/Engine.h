#pragma once
// One running engine: world, scheduler, time, resources, scenes, preferences and the
// services (physics, rendering, input, audio, web) that hook into the frame.
//
// Frame order (Frame):
//   1. physics steps while the accumulated game time >= the fixed step:
//      FixedUpdate, services' FixedStep (world step, contact callbacks), routines waiting a step
//   2. input: services' Input (touches, keys, UI messages, gestures)
//   3. Update; routines waiting a frame, seconds, conditions, routines or async operations; delayed calls
//   4. LateUpdate
//   5. services' Render, then the GUI pass (OnGUI, services' Gui), routines waiting the end
//      of the frame, services' EndFrame, deferred destructions, pending scene loads
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {

/// A server of the engine. Hooks run in `order()` (smaller first) within each phase.
class Service {
 public:
  virtual ~Service() = default;
  virtual int order() const { return 0; }
  virtual void FrameBegin(float realDt) {}
  virtual void FixedStep(float dt) {}
  /// After the frame's physics steps; `timeAhead` is the game time the frame is past the last one.
  virtual void FixedStepsDone(float timeAhead) {}
  virtual void Input() {}
  virtual void PreRender() {}
  virtual void Render() {}
  virtual void Gui() {}
  virtual void EndFrame() {}
  /// Before the old scene's objects are destroyed.
  virtual void SceneUnloading() {}
  /// The window gained or lost the player's attention (focus, minimising).
  virtual void FocusChanged(bool focused) {}
  /// The drawing size changed (a resized window, full screen, a new off-screen size).
  virtual void ScreenResized(int width, int height) {}
};

/// Raw input as the platform delivers it (window, SDL touch, or a script).
struct InputEvent {
  enum Kind { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp } kind = FingerDown;
  int finger = 0;      // mouse = 0
  float x = 0, y = 0;  // screen pixels, origin top-left
  std::string key;     // "escape", "f11", ...
};

struct EngineConfig {
  std::vector<std::string> resourceRoots;  // searched in order
  std::string scenesDir;
  ApplicationConfig app;
  bool headless = true;
  int screenWidth = 1024, screenHeight = 768;
  bool quietTerminal = false;         // keep log lines off stderr
  std::optional<std::uint64_t> seed;  // the random source's start; else one from the device
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  const EngineConfig& config() const { return config_; }
  World& world() { return *world_; }
  Scheduler& scheduler() { return scheduler_; }
  /// The loop's own clock, written by Frame(); everyone else reads it through eng::Time.
  TimeState& time() { return time_; }
  ResourceDB& resources() { return resources_; }
  SceneManager& scenes() { return scenes_; }
  Prefs& prefs() { return prefs_; }
  ApplicationConfig& app() { return config_.app; }

  /// The service of type S; it must have been started (see engine/app/Modules.cpp).
  template <class S>
  S& Service() {
    if (auto* s = FindService<S>()) return *s;
    MissingService(typeid(S).name());
  }
  /// Creates the service of type S (once; a second start returns the first).
  template <class S>
  S& StartService() {
    if (auto* s = FindService<S>()) return *s;
    auto owned = std::make_unique<S>();
    S& ref = *owned;
    AddService(std::type_index(typeid(S)), std::move(owned));
    return ref;
  }
  template <class S>
  S* FindService() {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  void AddService(std::type_index type, std::unique_ptr<eng::Service> s);
  [[noreturn]] static void MissingService(const char* type);

  /// Runs one frame that took `realDt` seconds of real time.
  void Frame(float realDt);
  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  /// Input for the next frame's input phase (taken by the input service; dropped at the end of that frame).
  void PostInput(InputEvent e) { input_.push_back(std::move(e)); }
  std::vector<InputEvent> TakeInput() { return std::move(input_); }

  /// Losing focus pauses the game (time scale 0) and tells the services (sound goes
  /// quiet); regaining it restores the scale it had, unless something changed it since.
  void SetApplicationFocus(bool focused);
  bool focused() const { return focused_; }

  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  /// Tells the services when the size really changes, so placement that depends on the
  /// screen's shape can follow a live resize.
  void setScreenSize(int w, int h);

  int targetFrameRate = -1;
  std::vector<std::string> openedUrls;

  /// Services in hook order (for the scene manager's unloading notice).
  const std::vector<eng::Service*>& orderedServices() const { return ordered_; }

 private:
  EngineConfig config_;
  TimeState time_;
  Scheduler scheduler_;
  ResourceDB resources_;
  SceneManager scenes_;
  Prefs prefs_;
  std::unique_ptr<World> world_;
  std::map<std::type_index, std::unique_ptr<eng::Service>> services_;
  std::vector<eng::Service*> ordered_;
  std::vector<InputEvent> input_;
  double accumulator_ = 0;
  bool quit_ = false;
  bool focused_ = true;
  float scaleBeforeFocusLoss_ = 1;
  int screenW_ = 1024, screenH_ = 768;
  Engine* previous_ = nullptr;
};

}  // namespace eng
