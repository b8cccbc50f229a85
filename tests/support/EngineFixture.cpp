/*
 * Gives each test its own engine, log capture and data folder. SetUp starts the capture before it
 * builds the engine, so start-up lines are kept, then starts the engine's services and after them
 * the program's. TearDown goes the other way: engine, capture, folder.
 */
#include "tests/support/EngineFixture.h"

#include "engine/app/Modules.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace ft::test {

LogCapture::LogCapture() {
  // The callback holds this object's address, so the destructor must unsubscribe before the lines
  // go away.
  id_ = eng::Log::Subscribe([this](eng::LogLevel, const std::string& line) { lines.push_back(line); });
}
LogCapture::~LogCapture() { eng::Log::Unsubscribe(id_); }

bool LogCapture::Contains(const std::string& text) const {
  for (auto& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

std::string MakeTempDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test programs apart and the counter keeps calls within one
  // program apart. Leftovers under the same name are cleared first.
  auto dir = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

eng::EngineConfig EngineTest::Config() {
  eng::EngineConfig c;
  c.resourceRoots = {std::string(FT_TEST_DATA_DIR) + "/core/resources"};
  c.scenesDir = std::string(FT_TEST_DATA_DIR) + "/core/scenes";
  return c;
}

void EngineTest::SetUp() {
  eng::Log::SetEnabled(true);
  eng::Log::SetTerminal(false);
  log_ = std::make_unique<LogCapture>();
  if (dataDir_.empty()) dataDir_ = MakeTempDir("ft-test");
  auto c = Config();
  // Set after Config(), so an override cannot change the data folder.
  c.app.persistentDataPath = dataDir_;
  c.quietTerminal = true;
  engine_ = std::make_unique<eng::Engine>(c);
  // The program's own start-up, so tests run on the engine it plays on.
  eng::RegisterEngineTypes();
  eng::StartEngineServices(*engine_);
  if (programServices) programServices(*engine_);
}

void EngineTest::TearDown() {
  engine_.reset();
  log_.reset();
  eng::Log::SetEnabled(true);
  std::filesystem::remove_all(dataDir_);
}

void EngineTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine_->Frame(dt);
}

void EngineTest::RunSeconds(float seconds, float dt) {
  // Adding 0.5 rounds to the nearest whole frame, as a plain cast could lose one when the division
  // lands just below.
  int n = int(seconds / dt + 0.5f);
  Frames(n, dt);
}

}  // namespace ft::test
