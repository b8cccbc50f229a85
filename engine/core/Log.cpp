/*
 * Sends log lines to standard error and to subscribers, and also holds the placeholder formatter
 * behind Format. The level shortcuts go through Write, which reads one shared state holding the
 * switches and the subscriber list. Terminal text gets a level prefix and loses its tags, while
 * subscribers receive the raw text and the level.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace eng {

namespace {
struct LogState {
  bool enabled = true;
  bool terminal = true;
  int nextId = 1;
  std::vector<std::pair<int, Log::Subscriber>> subscribers;
};
// Built on first use, so code that logs during static initialisation still finds a constructed
// state.
LogState& State() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  if (!s.enabled) return;
  std::string line(text);
  if (s.terminal) std::fprintf(stderr, "%s%s\n", Prefix(level), StripRichText(line).c_str());
  // Copy: a subscriber may unsubscribe itself.
  auto subs = s.subscribers;
  // Working on the copy means a subscriber removed during this pass still gets this line, and one
  // added gets only later lines.
  for (auto& [id, fn] : subs) fn(level, line);
}

void Log::ContentError(std::string_view text) {
  auto& s = State();
  if (s.enabled) {
    Write(LogLevel::Error, text);
    return;
  }
  // The terminal switch still applies here, and subscribers are not called while the log is
  // disabled.
  if (s.terminal) std::fprintf(stderr, "%s%s\n", Prefix(LogLevel::Error), StripRichText(text).c_str());
}

void Log::SetEnabled(bool on) { State().enabled = on; }
bool Log::Enabled() { return State().enabled; }
void Log::SetTerminal(bool on) { State().terminal = on; }

int Log::Subscribe(Subscriber s) {
  auto& st = State();
  st.subscribers.emplace_back(st.nextId, std::move(s));
  return st.nextId++;
}

void Log::Unsubscribe(int id) {
  auto& subs = State().subscribers;
  std::erase_if(subs, [id](auto& p) { return p.first == id; });
}

std::string Log::StripRichText(std::string_view text) {
  static const char* tags[] = {"color", "b", "i", "size"};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    bool skipped = false;
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view inner = text.substr(i + 1, close - i - 1);
        if (!inner.empty() && inner[0] == '/') inner.remove_prefix(1);
        for (const char* t : tags) {
          std::string_view tag(t);
          // The name must end the tag or be followed by '=', so "<b>" and "<size=12>" go but
          // "<bold>" stays.
          if (inner.substr(0, tag.size()) == tag && (inner.size() == tag.size() || inner[tag.size()] == '=')) {
            i = close + 1;
            skipped = true;
            break;
          }
        }
      }
    }
    if (!skipped) out.push_back(text[i++]);
  }
  return out;
}

namespace detail {
// Makes a single pass, so braces inside an inserted argument are not expanded. With arguments "a"
// and "b", "{1} of {0} {2}" gives "b of a {2}".
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view num = pattern.substr(i + 1, close - i - 1);
        bool digits = num.find_first_not_of("0123456789") == std::string_view::npos;
        if (digits) {
          size_t index = std::stoul(std::string(num));
          if (index < args.size()) {
            out += args[index];
            // Stops on the closing brace; the loop's own increment then steps past it.
            i = close;
            continue;
          }
        }
      }
    }
    out.push_back(pattern[i]);
  }
  return out;
}
}  // namespace detail

}  // namespace eng
