#pragma once
// Scene and bundle names become parts of file paths and addresses: only plain names may.
#include <string_view>

namespace eng {

/// Letters, digits, '_', '-', '.' and spaces, at most 200 of them, not starting with '.' or
/// a space: nothing that can name another folder ("../x", "a/b", "%2e%2e", "C:").
bool IsPlainName(std::string_view name);

}  // namespace eng
