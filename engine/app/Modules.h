#pragma once
// The engine's modules, in the order they start. Both the game program and the tests
// start the engine through these, so a test sees the program's start-up.
#include "engine/app/Runner.h"

namespace eng {

class Engine;

/// Registers every engine module's component types and loaders, then the bridges between
/// modules. Safe to call again.
void RegisterEngineTypes();
/// Creates the engine's services in their start order.
void StartEngineServices(Engine& engine);
/// The engine part of a program: its types, services and the render module's window.
Program EngineProgram();

}  // namespace eng
