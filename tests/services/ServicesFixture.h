#pragma once
// An engine on the manual clock with the services' test content: short clips of known
// length under "Audios/", a bundle clip, two empty scenes and a small "App" root.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {

class ServicesTest : public EngineTest {
 protected:
  eng::EngineConfig Config() override;
  void SetUp() override;
  void TearDown() override;

  /// Lines the trace would have written since SetUp ("0.250 audio.play tick").
  static std::vector<std::string>& TraceLines();
  /// Game time of every trace line "<time> <event> <args>", in order.
  static std::vector<double> TraceTimes(const std::string& event, const std::string& args);

  /// Runs frames of 1/60 s until game time reaches `t` (or real time, while paused).
  void RunUntilGameTime(double t);
  int CountChildren(const std::string& rootName, const std::string& childName);
};

}  // namespace ft::test
