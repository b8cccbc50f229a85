#pragma once
// What the game adds to the engine, and how it starts: the game program is the engine's
// modules (engine/app/Modules.h) and these.
#include "engine/app/Runner.h"

namespace eng {
class Engine;
}

namespace ft {

/// Registers every component type of the game's subsystems, so content can name them.
void RegisterGameTypes();
/// The game's own services for a run with these options (the bot when --autoplay).
void StartGameServices(eng::Engine& engine, const eng::RunOptions& options);
/// The whole program: the engine's modules, then the game's.
eng::Program GameProgram();

}  // namespace ft
