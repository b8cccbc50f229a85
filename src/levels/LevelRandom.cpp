/*
 * Keeps one generator, seeded on first use, for Range and Index.
 */
#include "src/levels/LevelRandom.h"

namespace ft::levelrandom {

std::mt19937& Source() {
  static std::mt19937 rng{std::random_device{}()};
  return rng;
}

}  // namespace ft::levelrandom
