#pragma once
// One line per engine event worth asserting: "SECONDS EVENT ARGS", game time to 3 decimals.
// Written whatever the build model, to the file given with --trace.
#include <string>
#include <string_view>

namespace eng {

class Trace {
 public:
  static void Open(const std::string& path);
  static void Close();
  static bool IsOpen();
  /// For example Event("scene.loaded", "title"), Event("audio.play", "button_press").
  static void Event(std::string_view event, std::string_view args = {});
  /// Backslash and control characters as escapes, so one event stays one line.
  static std::string Escape(std::string_view text);
  /// Tests can read what would have been written.
  static void SetHook(void (*hook)(std::string_view line));
};

}  // namespace eng
