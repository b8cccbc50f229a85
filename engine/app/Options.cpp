/*
 * Turns the command line into a RunOptions and an input script into a list of timed ScriptedInput
 * events. Both parsers go through their input once, front to back, and stop at the first mistake,
 * returning false with a message in `error`; what was parsed before it stays in the output. The
 * small number readers at the top accept a text only as a whole, and callers add their own ranges.
 * RunGame then reads the filled struct, loads the script through ReadInputScript and converts
 * --set texts with SetValue.
 */
#include "engine/app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/ContentJson.h"
#include "engine/core/Resources.h"

namespace eng {

namespace {
/// Times and screen positions beyond this are typing mistakes (a million seconds is eleven days).
constexpr double kMaxNumber = 1e6;

// For an unsigned type from_chars takes no sign and no leading space, and the end check refuses
// leftovers, so "-1", " 7" and "12x" all fail. A number too big for 64 bits fails through r.ec.
bool ToSeed(const std::string& s, std::uint64_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// Takes a minus sign, so callers check the range themselves. `out` may stay unset when this
// returns false, so the result has to be tested before the number is read.
bool ToLong(const std::string& s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
/// A finite decimal number with at most `limit` in size; "nan", "inf" and hex are refused.
bool ToDouble(const std::string& s, double& out, double limit = kMaxNumber) {
  // from_chars reads "nan" and "inf" as numbers, so isfinite has to turn them away; "0x10" stops
  // after the 0 and fails the end check. The limit holds for both signs: -5 passes here, and
  // callers that need zero or more test for it.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out) && std::fabs(out) <= limit;
}
}  // namespace

std::string UsageText() {
  return "usage: firetruck [options]\n"
         "  --headless            no window and no sound device; manual clock, as fast as it can\n"
         "  --scene NAME          start in that scene instead of the first one\n"
         "  --frames N            stop after N frames\n"
         "  --seconds S           stop after S seconds of game time\n"
         "  --input FILE          scripted input: 'TIME down X Y', 'TIME move X Y', 'TIME up', 'TIME key escape',\n"
         "                        'TIME focus out', 'TIME focus in', 'TIME resize W H'\n"
         "  --size WxH            window or headless screen size (default 1024x768)\n"
         "  --fullscreen          start full screen (F11 or Alt+Enter toggles it in the window)\n"
         "  --no-vsync            present frames as soon as they are drawn (benchmarks)\n"
         "  --set T.field=value   override a field of every instance of template T, e.g. --set App._ExportType=HuaWeiFree\n"
         "  --set T/path:C.field=value\n"
         "                        the same for component C of the object at path inside T,\n"
         "                        e.g. --set App/MgrData:MgrData.SelectCarType=PinkCar; a --set\n"
         "                        that never applies is reported when the run ends\n"
         "  --lang NAME           the system language the game sees (French, ChineseTraditional, ...)\n"
         "  --platform NAME       the platform the game sees (LinuxPlayer, Android, IPhonePlayer)\n"
         "  --data-dir DIR        the per-user data folder (preferences, promotion cache)\n"
         "  --content DIR         the content folder to load from\n"
         "  --offline             the network is unreachable\n"
         "  --log FILE            the runtime log's lines, each prefixed by game time\n"
         "  --trace FILE          engine events worth asserting, one per line\n"
         "  --screenshot FILE     save the last rendered frame as PNG at the end\n"
         "  --autoplay            a bot plays: it chooses, drives to the building and sprays\n"
         "  --seed N              start the random source from N (a whole number), so the same input replays\n"
         "  --help                this text\n";
}

// A repeated option overwrites its earlier value, except --set, which adds another entry. --help
// is only noted: a bad option after it still makes the parse fail.
bool ParseOptions(int argc, char** argv, RunOptions& o, std::string& error) {
  // Switches, and options whose value is taken as it stands.
  const std::pair<const char*, bool*> switches[] = {{"--headless", &o.headless}, {"--autoplay", &o.autoplay},
                                                    {"--offline", &o.offline},   {"--fullscreen", &o.fullscreen},
                                                    {"--help", &o.help},         {"-h", &o.help}};
  // Each row points at the field of `o` it fills, so a new option that takes any text needs a row
  // here and a line in UsageText.
  const std::pair<const char*, std::string*> texts[] = {{"--scene", &o.scene},        {"--input", &o.inputFile},
                                                        {"--platform", &o.platform},  {"--data-dir", &o.dataDir},
                                                        {"--content", &o.contentDir}, {"--log", &o.logFile},
                                                        {"--trace", &o.traceFile},    {"--screenshot", &o.screenshot}};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the option and moves `i` past it, so the loop does not read the
    // value as an option. It accepts whatever comes next, so "--frames -1" reaches the range check
    // below and gets that message.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    auto switchOption = std::find_if(std::begin(switches), std::end(switches), [&](auto& s) { return a == s.first; });
    auto textOption = std::find_if(std::begin(texts), std::end(texts), [&](auto& t) { return a == t.first; });
    std::string v;
    if (switchOption != std::end(switches))
      *switchOption->second = true;
    else if (textOption != std::end(texts)) {
      if (!value(*textOption->second)) return false;
    } else if (a == "--no-vsync")
      o.vsync = false;
    else if (a == "--lang") {
      if (!value(o.lang)) return false;
      if (!Application::IsLanguageName(o.lang)) {
        error = "--lang expects a language name such as English, French or ChineseTraditional, got \"" + o.lang + "\"";
        return false;
      }
    } else if (a == "--frames") {
      long n;
      if (!value(v)) return false;
      // `n` has no starting value; the || reads it only once ToLong has succeeded.
      if (!ToLong(v, n) || n < 0) {
        error = "--frames expects a whole number, got \"" + v + "\"";
        return false;
      }
      // 0 is a valid count and differs from leaving the option out: the optional is set, and
      // RunGame stops before its first frame.
      o.frames = n;
    } else if (a == "--seed") {
      std::uint64_t n;
      if (!value(v)) return false;
      if (!ToSeed(v, n)) {
        error = "--seed expects a whole number from 0 to 18446744073709551615, got \"" + v + "\"";
        return false;
      }
      o.seed = n;
    } else if (a == "--seconds") {
      double s;
      if (!value(v)) return false;
      if (!ToDouble(v, s) || s < 0) {
        error = "--seconds expects a number of seconds from 0 to 1000000, got \"" + v + "\"";
        return false;
      }
      o.seconds = s;
    } else if (a == "--size") {
      if (!value(v)) return false;
      // For "1280x720" the x is at 4, giving 1280 from the part before it and 720 from the part
      // after. "1280x" and "1280x720x2" fail in ToLong, "32x32" fails the range.
      size_t x = v.find('x');
      long w = 0, h = 0;
      if (x == std::string::npos || !ToLong(v.substr(0, x), w) || !ToLong(v.substr(x + 1), h) || w < 64 || h < 64 ||
          w > 8192 || h > 8192) {
        error = "--size expects WxH, for example 1280x720, got \"" + v + "\"";
        return false;
      }
      o.width = int(w);
      o.height = int(h);
      o.sizeGiven = true;
    } else if (a == "--set") {
      if (!value(v)) return false;
      // The first = ends the key, so the value may hold more of them. The field starts after the
      // last dot before that =, so dots in the value do not count: "T.f=1.5" has eq 3 and dot 1.
      // The template part and the field name need at least one character each; the value may be
      // empty.
      size_t eq = v.find('=');
      size_t dot = eq == std::string::npos ? std::string::npos : v.rfind('.', eq);
      if (eq == std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 == eq) {
        error = "--set expects Template.field=value or Template/child/path:Component.field=value, got \"" + v + "\"";
        return false;
      }
      o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else {
      error = "unknown option \"" + a + "\" (see --help)";
      return false;
    }
  }
  return true;
}

// Failing to parse is a normal outcome: the message is dropped and the text itself becomes a JSON
// string. PinkCar therefore needs no quotes, while 3 arrives as a number unless the value itself
// carries quotes.
nlohmann::json SetValue(const std::string& text) {
  nlohmann::json j;
  std::string error;
  if (!ParseContentJson(text, j, error)) return text;
  return j;
}

// Adds to `out` without clearing it. Events come out in file order with times that never decrease,
// and RunGame relies on that to step through them with a single index.
bool ParseInputScript(const std::string& text, const std::string& name, std::vector<ScriptedInput>& out,
                      std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  double last = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so messages give the line number an
    // editor shows.
    ++number;
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    // Splitting at white space also drops the carriage return that a Windows line ending leaves.
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    auto fail = [&](const std::string& what) {
      error = name + ":" + std::to_string(number) + ": " + what;
      return false;
    };
    ScriptedInput e;
    if (!ToDouble(w[0], e.time) || e.time < 0)
      return fail("expected a time in seconds from 0 to 1000000 first, got \"" + w[0] + "\"");
    // Equal times are allowed, so two fingers can go down at the same moment; they are posted in
    // file order.
    if (e.time < last) return fail("times must not go backwards");
    last = e.time;
    if (w.size() < 2) return fail("expected down, move, up or key after the time");
    const std::string& verb = w[1];
    // Reads an optional finger number at word `at`. A missing word gives finger 0; one that is
    // present must be from 0 to 9.
    auto finger = [&](size_t at) {
      long f = 0;
      if (w.size() > at && (!ToLong(w[at], f) || f < 0 || f > 9)) return false;
      e.finger = int(f);
      return true;
    };
    if (verb == "down" || verb == "move") {
      double x, y;
      // The word count is tested first, so w[2] and w[3] exist when they are read. "1.5 down 100
      // 200 1" puts finger 1 at 100, 200; without the fifth word it would be finger 0. Coordinates
      // may be negative.
      if (w.size() < 4 || w.size() > 5 || !ToDouble(w[2], x) || !ToDouble(w[3], y) || !finger(4))
        return fail("expected 'TIME " + verb + " X Y [FINGER]'");
      e.kind = verb == "down" ? ScriptedInput::Down : ScriptedInput::Move;
      e.x = float(x);
      e.y = float(y);
    } else if (verb == "up") {
      // A release carries no position, so x and y stay 0 in the event.
      if (w.size() > 3 || !finger(2)) return fail("expected 'TIME up [FINGER]'");
      e.kind = ScriptedInput::Up;
    } else if (verb == "key") {
      if (w.size() != 3) return fail("expected 'TIME key NAME'");
      e.kind = ScriptedInput::Key;
      e.key = w[2];
    } else if (verb == "focus") {
      if (w.size() != 3 || (w[2] != "in" && w[2] != "out")) return fail("expected 'TIME focus in' or 'TIME focus out'");
      e.kind = ScriptedInput::Focus;
      e.focused = w[2] == "in";
    } else if (verb == "resize") {
      long width = 0, height = 0;
      // The same bounds as --size, so a script cannot ask for a size the command line would
      // refuse; change both together.
      if (w.size() != 4 || !ToLong(w[2], width) || !ToLong(w[3], height) || width < 64 || height < 64 || width > 8192 ||
          height > 8192)
        return fail("expected 'TIME resize W H' with sizes from 64 to 8192");
      e.kind = ScriptedInput::Resize;
      e.width = int(width);
      e.height = int(height);
    } else {
      return fail("unknown event \"" + verb + "\" (expected down, move, up, key, focus or resize)");
    }
    out.push_back(e);
  }
  return true;
}

bool ReadInputScript(const std::string& file, std::vector<ScriptedInput>& out, std::string& error) {
  std::string text;
  std::error_code ec;
  // The error_code form does not throw for a bad path. One that does not exist gives false here
  // and ends in the "cannot be read" message below.
  if (std::filesystem::is_directory(file, ec)) {
    error = file + ": is a folder, expected an input script file";
    return false;
  }
  if (!ReadTextFile(file, text)) {
    error = file + ": cannot be read";
    return false;
  }
  return ParseInputScript(text, file, out, error);
}

}  // namespace eng
