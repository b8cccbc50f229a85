/*
 * Answers an empty list itself and leaves the draw to the engine's random generator.
 */
#include "src/screens/PickOne.h"

#include "engine/core/Random.h"

namespace ft {

std::string PickOne(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  return eng::Random::Pick(names);
}

}  // namespace ft
