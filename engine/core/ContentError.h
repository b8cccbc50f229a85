#pragma once
#include <stdexcept>

namespace eng {

/// A content mistake: names the file, object, component and field, and what was expected.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace eng
