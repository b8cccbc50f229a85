// Fire Truck Rescue.
#include "engine/app/Runner.h"
#include "src/GameModules.h"

// Hands the engine the game's program; its result is the exit code.
int main(int argc, char** argv) { return eng::RunGame(argc, argv, ft::GameProgram()); }
