#pragma once
// Reading content JSON safely: a nesting limit checked before parsing (deep input would
// otherwise exhaust the stack in everything that walks the tree), and short excerpts
// of offending values for error messages.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

/// Arrays and objects inside each other deeper than this are refused.
inline constexpr int kMaxContentNesting = 256;
/// Offending values are quoted up to about this many characters.
inline constexpr std::size_t kMaxExcerpt = 80;

/// Parses `text`; false with `error` ("not valid JSON: ...", "nests deeper than ...") when it
/// cannot be used. Never throws.
bool ParseContentJson(std::string_view text, nlohmann::json& out, std::string& error);

/// The value as JSON text, cut to about `limit` characters ("[1, 2, 3, ... (cut)").
std::string Excerpt(const nlohmann::json& j, std::size_t limit = kMaxExcerpt);
/// A text cut the same way.
std::string Excerpt(std::string_view text, std::size_t limit = kMaxExcerpt);
inline std::string Excerpt(const std::string& text, std::size_t limit = kMaxExcerpt) {
  return Excerpt(std::string_view(text), limit);
}

}  // namespace eng
