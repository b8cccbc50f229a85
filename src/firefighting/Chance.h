#pragma once
// Random draws of the fire scenes' characters and props, from one fixed-seed source so a
// headless run replays the same way.
#include <random>

namespace ft::chance {

inline std::mt19937& Source() {
  static std::mt19937 rng{18};
  return rng;
}
/// Uniform in [lo, hi].
inline float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(Source()); }
/// Whole number in [lo, hi], both included.
inline int Whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Source()); }

}  // namespace ft::chance
