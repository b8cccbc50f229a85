#pragma once
// The command line of the game program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

struct RunOptions {
  bool headless = false;
  bool autoplay = false;
  bool offline = false;
  bool help = false;
  std::string scene;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string inputFile;
  int width = 1024, height = 768;
  bool sizeGiven = false;  // else the window opens at the remembered or a fitting size
  bool fullscreen = false;
  bool vsync = true;                                      // where the display offers it
  std::vector<std::pair<std::string, std::string>> sets;  // "App._ExportType", "HuaWeiFree"
  std::string lang;
  std::string platform;  // "Android", "IPhonePlayer" ... (tests pose as a phone)
  std::string dataDir;
  std::string contentDir;
  std::string logFile;
  std::string traceFile;
  std::string screenshot;
  std::optional<std::uint64_t> seed;  // else one from the device, named in the trace
};

/// Parses argv; false with `error` set on a bad option.
bool ParseOptions(int argc, char** argv, RunOptions& out, std::string& error);
std::string UsageText();
/// A --set value is JSON when it reads as JSON (numbers, true, "text"), otherwise plain text.
nlohmann::json SetValue(const std::string& text);

/// One scripted input event: "TIME down X Y [FINGER]", "TIME move X Y [FINGER]", "TIME up [FINGER]", "TIME key NAME",
/// "TIME focus in|out" (the window gains or loses focus), "TIME resize W H" (the player resizes the window).
struct ScriptedInput {
  double time = 0;  // seconds of real time since start
  enum Kind { Down, Move, Up, Key, Focus, Resize } kind = Down;
  float x = 0, y = 0;
  int finger = 0;
  std::string key;
  bool focused = true;        // Focus: "TIME focus in" or "TIME focus out"
  int width = 0, height = 0;  // Resize
};

/// Reads a whole input script; false with "FILE:LINE: what" in `error`.
bool ReadInputScript(const std::string& file, std::vector<ScriptedInput>& out, std::string& error);
bool ParseInputScript(const std::string& text, const std::string& name, std::vector<ScriptedInput>& out,
                      std::string& error);

}  // namespace eng
