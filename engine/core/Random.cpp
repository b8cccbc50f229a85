#include "engine/core/Random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace eng {

namespace {
// splitmix64: one word of state, every 64-bit value once per period, cheap to seed.
struct State {
  std::uint64_t seed = 0;
  std::uint64_t word = 0;
};
State& S() {
  static State s = [] {
    State fresh;
    fresh.seed = fresh.word = Random::DeviceSeed();
    return fresh;
  }();
  return s;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { S().seed = S().word = seed; }

std::uint64_t Random::seed() { return S().seed; }

std::uint64_t Random::DeviceSeed() {
  std::random_device device;
  std::uint64_t bits = (std::uint64_t(device()) << 32) ^ device();
  // Some devices are deterministic; the clock keeps two runs apart anyway.
  return bits ^ std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::uint64_t Random::Next() {
  std::uint64_t z = (S().word += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uint64_t span = std::uint64_t(std::int64_t(hi) - lo) + 1;
  // Draws above the last whole multiple of the span are thrown away, so every value is equally likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t x;
  do x = Next();
  while (x >= limit);
  return int(std::int64_t(lo) + std::int64_t(x % span));
}

float Random::Range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  float unit = float(Next() >> 40) * 0x1p-24f;  // [0, 1) in steps of 2^-24
  float v = lo + (hi - lo) * unit;
  return v < hi ? v : std::nextafter(hi, lo);  // rounding can reach hi on wide ranges
}

bool Random::Chance(float p) { return Range(0.f, 1.f) < p; }

}  // namespace eng
