/*
 * Formats engine events as single lines and passes each to an optional file and an optional hook,
 * which work independently of each other.
 */
#include "engine/core/Trace.h"

#include <cstdio>

#include "engine/core/Time.h"

namespace eng {

namespace {
std::FILE* g_file = nullptr;
void (*g_hook)(std::string_view) = nullptr;
}  // namespace

void Trace::Open(const std::string& path) {
  Close();
  g_file = std::fopen(path.c_str(), "w");
}

void Trace::Close() {
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
}

bool Trace::IsOpen() { return g_file != nullptr || g_hook != nullptr; }

std::string Trace::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Unsigned, so that UTF-8 bytes from 0x80 up pass through unchanged; as negative chars they
  // would count as below 0x20 and be escaped.
  for (unsigned char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else
      out += char(c);
  }
  return out;
}

void Trace::Event(std::string_view event, std::string_view args) {
  // Skips the formatting work when nobody listens.
  if (!g_file && !g_hook) return;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f ", Time::time());
  std::string line = stamp;
  line += Escape(event);
  if (!args.empty()) {
    line += ' ';
    line += Escape(args);
  }
  if (g_file) {
    std::fprintf(g_file, "%s\n", line.c_str());
    // Flushed per line, so the events so far are in the file even if the process dies.
    std::fflush(g_file);
  }
  if (g_hook) g_hook(line);
}

void Trace::SetHook(void (*hook)(std::string_view)) { g_hook = hook; }

}  // namespace eng
