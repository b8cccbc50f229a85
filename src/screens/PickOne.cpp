#include "src/screens/PickOne.h"

#include <random>

namespace ft {

std::string PickOne(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  static std::mt19937 rng{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
  return names[pick(rng)];
}

}  // namespace ft
