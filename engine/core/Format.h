#pragma once
// "{0} load over !"-style formatting with numbered placeholders.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

namespace detail {
template <class T>
std::string ToText(const T& v) {
  if constexpr (std::is_convertible_v<T, std::string_view>) {
    return std::string(std::string_view(v));
  } else {
    std::ostringstream s;
    s << v;
    return s.str();
  }
}
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args);
}  // namespace detail

/// Replaces {0}, {1}, ... by the arguments; unknown placeholders stay as they are.
template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
  return detail::FormatIndexed(pattern, {detail::ToText(args)...});
}

}  // namespace eng
