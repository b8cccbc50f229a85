#pragma once
// A fresh engine per test on the manual clock, with its own data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ft::test {

/// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  bool Contains(const std::string& text) const;
  std::vector<std::string> lines;

 private:
  int id_;
};

std::string MakeTempDir(const std::string& prefix);

class EngineTest : public ::testing::Test {
 public:
  /// What a program starts on top of the engine's services (the game tests' main sets the game's).
  static inline std::function<void(eng::Engine&)> programServices;

 protected:
  /// Resource roots and scenes folder; the default is tests/data/core.
  virtual eng::EngineConfig Config();
  void SetUp() override;
  void TearDown() override;

  /// Runs n frames of `dt` seconds of real time each.
  void Frames(int n, float dt = 1.f / 60.f);
  /// Runs frames until `seconds` of real time have passed.
  void RunSeconds(float seconds, float dt = 1.f / 60.f);

  eng::Engine& engine() { return *engine_; }
  eng::World& world() { return engine_->world(); }

  std::string dataDir_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<LogCapture> log_;
};

}  // namespace ft::test
