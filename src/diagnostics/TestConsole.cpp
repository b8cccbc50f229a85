/*
 * Feeds the runtime log into the on-screen list. Awake subscribes to the log and makes sure an
 * overlay exists; from then on HandleLog filters each line by level, colours it and adds it to
 * MyDebug. OnDestroy ends the subscription and removes the overlay.
 */
#include "src/diagnostics/TestConsole.h"

#include "engine/core/Describe.h"
#include "src/diagnostics/MyDebug.h"
#include "src/diagnostics/ShowFPS.h"

namespace ft {

FT_REGISTER_COMPONENT(TestConsole)

int TestConsole::messagesNum = 200;

void TestConsole::Describe(eng::TypeBuilder<TestConsole>& t) {
  t.field("isLog", &TestConsole::isLog)
      .field("isWarning", &TestConsole::isWarning)
      .field("isError", &TestConsole::isError)
      .field("isException", &TestConsole::isException);
}

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void TestConsole::Awake() {
  subscription_ = eng::Log::Subscribe([this](eng::LogLevel level, const std::string& line) { HandleLog(level, line); });
  // An overlay already on the object is reused, so the list is not drawn twice.
  if (!GetComponent<MyDebug>()) gameObject()->AddComponent<MyDebug>();
  MyDebug::Add("调试测试程序", std::string("已启动！") + "isLog : " + TrueFalse(isLog) +
                                   "; isWarning : " + TrueFalse(isWarning) + "; isError : " + TrueFalse(isError) +
                                   "; isException : " + TrueFalse(isException));
}

void TestConsole::HandleLog(eng::LogLevel level, const std::string& message, const std::string& stackTrace) {
  const char* colour = nullptr;
  switch (level) {
    case eng::LogLevel::Error:
      if (isError) colour = "<color=#A90404FF>";
      break;
    case eng::LogLevel::Warning:
      if (isWarning) colour = "<color=#0002FFFF>";
      break;
    case eng::LogLevel::Info:
      if (isLog) colour = "<color=#000000FF>";
      break;
  }
  // No colour means that the level is switched off, so the line is dropped and output and stack
  // keep the previous entry.
  if (!colour) return;
  output = colour + message + "</color>";
  stack = colour + stackTrace + "</color>";
  MyDebug::Add(output, stack);
  // Reached only while isError is on, so errors that are filtered out do not open the list.
  if (level == eng::LogLevel::Error) {
    MyDebug::Show = true;
    MyDebug::btnstr = "Hide";
  }
}

// An engine that ends without destroying its objects one by one still unsubscribes us.
TestConsole::~TestConsole() {
  if (subscription_) eng::Log::Unsubscribe(subscription_);
}

void TestConsole::OnDestroy() {
  // Unsubscribing comes before the log line below, so this console does not handle its own
  // farewell.
  eng::Log::Unsubscribe(subscription_);
  // Zero tells the destructor that there is nothing left to unsubscribe.
  subscription_ = 0;
  eng::Log::Info("Destroy test");
  if (auto* overlay = GetComponent<MyDebug>()) eng::Component::Destroy(overlay);
  if (auto* fps = GetComponent<ShowFPS>()) eng::Component::Destroy(fps);
}

}  // namespace ft
