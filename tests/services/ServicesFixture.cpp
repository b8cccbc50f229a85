/*
 * Starts an engine on the services' test content and records the trace lines it emits, so that
 * tests can ask when something happened. Set-up empties the shared list, hooks the trace to it and
 * loads scene "one". Tear-down removes the hook before the engine goes down, so nothing is
 * recorded after that.
 */
#include "tests/services/ServicesFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace ft::test {

std::vector<std::string>& ServicesTest::TraceLines() {
  static std::vector<std::string> lines;
  return lines;
}

eng::EngineConfig ServicesTest::Config() {
  eng::EngineConfig c;
  std::string data = std::string(FT_TEST_DATA_DIR) + "/services";
  c.resourceRoots = {data + "/resources"};
  c.scenesDir = data + "/scenes";
  return c;
}

void ServicesTest::SetUp() {
  EngineTest::SetUp();
  engine().Service<eng::AudioSystem>();
  TraceLines().clear();
  eng::Trace::SetHook([](std::string_view line) { ServicesTest::TraceLines().emplace_back(line); });
  ASSERT_TRUE(engine().scenes().LoadSceneNow("one")) << engine().scenes().lastError();
}

void ServicesTest::TearDown() {
  eng::Trace::SetHook(nullptr);
  EngineTest::TearDown();
}

std::vector<double> ServicesTest::TraceTimes(const std::string& event, const std::string& args) {
  std::vector<double> out;
  std::string tail = " " + event + (args.empty() ? "" : " " + args);
  for (auto& l : TraceLines()) {
    auto space = l.find(' ');
    // For "0.250 audio.play tick" the part from the first space on must equal the whole tail, and
    // 0.25 is kept.
    if (space != std::string::npos && l.substr(space) == tail) out.push_back(std::stod(l.substr(0, space)));
  }
  return out;
}

void ServicesTest::RunUntilGameTime(double t) {
  // The small slack absorbs rounding in summed frame times; the guard ends the loop if time stands
  // still.
  for (int guard = 0; eng::Time::time() < t - 1e-6 && guard < 100000; ++guard) Frames(1);
}

int ServicesTest::CountChildren(const std::string& rootName, const std::string& childName) {
  eng::Object* root = world().Find(rootName);
  if (!root) return 0;
  int n = 0;
  for (auto& c : root->children())
    if (c->name() == childName && !c->destroyed()) ++n;
  return n;
}

}  // namespace ft::test
