#pragma once
// An engine with the game's real content plus small test scenes, and the root made fresh.
#include "engine/core/Template.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {

class GameTest : public EngineTest {
 protected:
  eng::EngineConfig Config() override;
  void TearDown() override;
  /// `--set`-style override of a template field for this test.
  static void Set(const std::string& templateName, const std::string& field, nlohmann::json value);
  /// Loads one of tests/data/game/scenes (or the game's content scenes).
  void Load(const std::string& scene);
};

}  // namespace ft::test
