#pragma once
// Names of an enum's values as content files spell them. Light on purpose: headers that
// declare a field's enum name its values here without pulling in the field reader.
#include <vector>

namespace eng {

struct EnumEntry {
  const char* name;
  int value;
};
template <class E>
struct EnumTraits;  // specialised by FT_ENUM

}  // namespace eng

/// Names an enum's values for content files: FT_ENUM(StoreChannel, {"GoogleFree", 0}, {"GooglePaid", 1})
#define FT_ENUM(E, ...)                                                 \
  template <>                                                           \
  struct eng::EnumTraits<E> {                                           \
    static const std::vector<eng::EnumEntry>& Entries() {               \
      static const std::vector<eng::EnumEntry> entries = {__VA_ARGS__}; \
      return entries;                                                   \
    }                                                                   \
  };
