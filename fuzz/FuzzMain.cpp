// One libFuzzer executable per target; FT_FUZZ_TARGET names it.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The static looks the target up once, on the first input; an unknown name aborts there instead
  // of running with nothing to test.
  static ft::fuzz::TargetFn run = [] {
    auto fn = ft::fuzz::FindTarget(FT_FUZZ_TARGET);
    if (!fn) {
      std::fprintf(stderr, "no fuzz target \"%s\"\n", FT_FUZZ_TARGET);
      std::abort();
    }
    return fn;
  }();
  return run(data, size);
}
