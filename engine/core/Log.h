#pragma once
// The runtime log: information, warning and error lines. When disabled nothing
// reaches the terminal or the subscribers, except content errors found by the engine
// (a broken scene or template), which always reach the terminal. Rich-text colour tags ("<color=#ff0000>x</color>")
// reach subscribers unchanged and are stripped on the terminal.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Subscriber = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  /// An error in content the engine read: like Error, but printed on the terminal even while
  /// the log is disabled, so that a release build still says why a truck is missing.
  static void ContentError(std::string_view text);

  /// The program's switch: false suppresses every later line.
  static void SetEnabled(bool on);
  static bool Enabled();
  /// Lines also go to the process's standard error (on by default; tests turn it off).
  static void SetTerminal(bool on);

  /// Returns an id for Unsubscribe.
  static int Subscribe(Subscriber s);
  static void Unsubscribe(int id);

  /// Removes "<color=...>" and "</color>" tags and similar rich-text markup.
  static std::string StripRichText(std::string_view text);
};

}  // namespace eng
