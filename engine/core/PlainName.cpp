/*
 * Checks a name byte by byte against an ASCII allow-list, so the limit of 200 counts bytes and an
 * accented letter in UTF-8 is refused.
 */
#include "engine/core/PlainName.h"

namespace eng {

bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '.' || name.front() == ' ') return false;
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.' || c == ' ';
    if (!ok) return false;
  }
  return true;
}

}  // namespace eng
