#include "engine/storage/BundleName.h"

namespace eng {

namespace {
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}
}  // namespace

std::string BundleNameFor(std::string_view assetName) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(assetName.size() * 2);
  for (char ch : assetName) {
    auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else {
      // The escape's "%" is dropped, so only the two hex digits remain.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace eng
