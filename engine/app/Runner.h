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

/// Makes the backend for the options (null = headless only).
using BackendFactory = std::function<std::unique_ptr<Backend>(Engine&, const RunOptions&, std::string& error)>;

/// What a program is made of: its types, the services it starts once its engine exists,
/// and its window. Put together in one place (engine/app/Modules.cpp, src/GameModules.cpp).
struct Program {
  std::function<void()> registerTypes;
  std::function<void(Engine&, const RunOptions&)> startServices;
  BackendFactory backend;
};

/// Runs the program; returns the process exit code.
int RunGame(int argc, char** argv, const Program& program);

}  // namespace eng
