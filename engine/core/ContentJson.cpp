/*
 * Guards the reading of content JSON and shortens values for error messages. Text is scanned for
 * bracket depth before the parser sees it, and parser exceptions become a false result with a
 * message. Excerpts are built only until they pass their limit, so quoting a huge value stays
 * cheap.
 */
#include "engine/core/ContentJson.h"

namespace eng {

namespace {
/// The deepest nesting of brackets outside strings, stopping early once past `limit`.
int Nesting(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false;
  // An escape skips the next character, so \" does not end a string and brackets inside strings
  // are not counted. "[[1]]" gives 2.
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

/// Appends `j` as JSON text to `out`, stopping once `out` is longer than `limit`.
void DumpInto(const nlohmann::json& j, std::string& out, std::size_t limit) {
  // Checked on entry and in the loop, so the text can overshoot by one scalar and some closing
  // brackets; Excerpt trims that.
  if (out.size() > limit) return;
  if (j.is_array() || j.is_object()) {
    out += j.is_array() ? '[' : '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
      if (!first) out += ", ";
      first = false;
      if (j.is_object())
        out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ": ";
      DumpInto(it.value(), out, limit);
    }
    out += j.is_array() ? ']' : '}';
    return;
  }
  // The replace handler substitutes invalid UTF-8, where the default one would throw.
  out += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

bool ParseContentJson(std::string_view text, nlohmann::json& out, std::string& error) {
  if (Nesting(text, kMaxContentNesting) > kMaxContentNesting) {
    error = "lists and objects nest deeper than " + std::to_string(kMaxContentNesting) + " levels";
    return false;
  }
  try {
    // If parsing throws, the assignment does not happen and `out` keeps its old value.
    out = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    error = std::string("not valid JSON (") + e.what() + ")";
    return false;
  }
  return true;
}

std::string Excerpt(const nlohmann::json& j, std::size_t limit) {
  std::string out;
  DumpInto(j, out, limit);
  // [10, 20, 30] with limit 6 is built as "[10, 20]" and becomes "[10, 2 ... (cut)".
  if (out.size() > limit) {
    out.resize(limit);
    out += " ... (cut)";
  }
  return out;
}

std::string Excerpt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  return std::string(text.substr(0, limit)) + " ... (cut)";
}

}  // namespace eng
