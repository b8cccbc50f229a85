#pragma once
// What every benchmark times the same way on its two sides.
#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

// Each side's timed frame runs inside its own function, so that callgrind can count the
// instructions of each apart (bench/instructions.sh); the counts keep the compiler from
// folding the two into one.
inline volatile int engineFrames = 0, plainFrames = 0;
[[gnu::noinline]] inline void EngineSideFrame(const std::function<void()>& frame) {
  frame();
  engineFrames = engineFrames + 1;
}
[[gnu::noinline]] inline void PlainSideFrame(const std::function<void()>& frame) {
  frame();
  plainFrames = plainFrames + 1;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace bench
