#pragma once
// The test build's console: every line of the runtime log is kept as an entry of the
// on-screen list drawn by MyDebug, errors in red (and they pop the list open), warnings
// in blue, the rest in black. The root makes it from its `_DebugConsole` template.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace ft {

class TestConsole : public eng::Component {
  FT_COMPONENT(TestConsole, eng::Component)
  bool isLog = true;
  bool isWarning = true;
  bool isError = true;
  // The runtime reports no exceptions apart from its error lines; kept for the templates.
  bool isException = true;
  /// The last entry's title and text as coloured.
  std::string output, stack;
  static int messagesNum;

  ~TestConsole() override;
  void Awake() override;
  void OnDestroy() override;

  /// One log line (the runtime's lines carry no stack trace).
  void HandleLog(eng::LogLevel level, const std::string& message, const std::string& stackTrace = "");

  static void Describe(eng::TypeBuilder<TestConsole>& t);

 private:
  int subscription_ = 0;
};

}  // namespace ft
