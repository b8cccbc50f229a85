// Analytics names, formed in every build (a store release too) and only traced.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Trace.h"
#include "src/diagnostics/AnalyticsHook.h"
#include "tests/views/ViewsFixture.h"

namespace ft::test {
namespace {

// Record is a free function with no fixture to write to, so lines collect here and the test clears
// the list first.
std::vector<std::string> g_events;
void Record(std::string_view line) {
  if (line.find("analytics") != std::string_view::npos) g_events.emplace_back(line);
}

TEST_F(ViewsTest, AnalyticsNamesGoToTheTraceOnEnterAndExit) {
  g_events.clear();
  eng::Trace::SetHook(&Record);
  Load("with_ui");
  eng::Object* hook = eng::Object::Create("Analytics");
  hook->AddComponent<AnalyticsHook>();
  Frames(1);
  eng::Object::Destroy(hook);
  Frames(1);
  // The hook comes off before the assertions: a failing ASSERT returns from the test at once and
  // would leave Record installed for whatever runs next.
  eng::Trace::SetHook(nullptr);
  ASSERT_EQ(g_events.size(), 2u);
  EXPECT_NE(g_events[0].find("analytics Enter_with_ui"), std::string::npos) << g_events[0];
  EXPECT_NE(g_events[1].find("analytics Exit_with_ui"), std::string::npos) << g_events[1];
}

}  // namespace
}  // namespace ft::test
