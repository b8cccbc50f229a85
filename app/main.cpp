// Fire Truck Rescue.
#include "engine/app/Runner.h"

int main(int argc, char** argv) { return eng::RunGame(argc, argv); }
