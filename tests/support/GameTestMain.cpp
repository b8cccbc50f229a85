// The tests of game code: the game's types, and the stand-ins the game test scenes name,
// are registered before any test loads content, as the program registers its types before
// its first scene.
#include <gtest/gtest.h>

#include "engine/app/Modules.h"
#include "src/GameModules.h"
#include "tests/support/EngineFixture.h"
#include "tests/game/TestGate.h"
#include "tests/game/TestScreen.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  eng::RegisterEngineTypes();
  ft::RegisterGameTypes();
  ft::test::TestGate::StaticType();
  ft::test::TestScreen::StaticType();
  ft::test::EngineTest::programServices = [](eng::Engine& e) { ft::StartGameServices(e, {}); };
  return RUN_ALL_TESTS();
}
