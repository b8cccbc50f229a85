#pragma once
// The game program's main loop: options, engine, platform backend, scripted input,
// log and trace files, stop conditions.
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Options.h"

namespace eng {

class Engine;

/// A window (or nothing, headless) the loop presents to and reads events from.
class Backend {
 public:
  virtual ~Backend() = default;
  /// Posts the platform's events to the engine; false once the user closed the window.
  virtual bool Pump(Engine& engine) { return true; }
  virtual void Present(Engine& engine) {}
  virtual bool SaveScreenshot(Engine& engine, const std::string& path) { return false; }
  /// As if the player had resized the window (or a new off-screen size).
  virtual void Resize(Engine& engine, int width, int height) {}
  /// Real time or the manual clock.
  virtual bool realTime() const { return false; }
};

/// Makes the backend for the options (set by the platform module; null = headless only).
using BackendFactory = std::function<std::unique_ptr<Backend>(Engine&, const RunOptions&, std::string& error)>;
void SetBackendFactory(BackendFactory f);

/// Hooks other modules add to prepare the engine once it exists (audio device, web client...).
using StartupHook = std::function<void(Engine&, const RunOptions&)>;
void AddStartupHook(StartupHook hook);

/// Runs the game; returns the process exit code.
int RunGame(int argc, char** argv);

}  // namespace eng
