#pragma once
// The one random source of the engine and the game. Every draw of every component and
// service comes from here, so a run started from the same seed with the same input
// replays exactly. The generator and the ranges are our own code, not the standard
// library's distributions, so a seed means the same sequence with any compiler.
#include <cstdint>
#include <vector>

namespace eng {

class Random {
 public:
  /// Starts the sequence again from `seed`.
  static void Seed(std::uint64_t seed);
  /// The seed the sequence last started from.
  static std::uint64_t seed();
  /// A fresh seed from the device, for runs that are not asked to replay.
  static std::uint64_t DeviceSeed();

  /// Whole number in [lo, hi], both included; lo when hi <= lo.
  static int Range(int lo, int hi);
  /// Uniform in [lo, hi); lo when hi <= lo.
  static float Range(float lo, float hi);
  /// True with probability p: never for p <= 0, always for p >= 1.
  static bool Chance(float p);
  /// One item, uniformly; the list must not be empty.
  template <class T>
  static const T& Pick(const std::vector<T>& items) {
    return items[std::size_t(Range(0, int(items.size()) - 1))];
  }
  /// 64 raw bits: for components that keep a stream of their own, seeded from here.
  static std::uint64_t Next();
};

}  // namespace eng
