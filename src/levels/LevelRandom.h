#pragma once
// The random source of the level props.
#include <random>

namespace ft::levelrandom {

std::mt19937& Source();
inline float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(Source()); }
inline int Index(int count) { return std::uniform_int_distribution<int>(0, count - 1)(Source()); }

}  // namespace ft::levelrandom
