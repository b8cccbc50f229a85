/*
 * Tests the random source, a single generator shared by the whole process. Each test seeds it
 * first, directly, through Sequence or by starting an engine, so its draws repeat from run to run.
 * The range and spread tests can therefore use plain tolerances, and the last test checks that an
 * engine hands its configured seed to the same source.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

using eng::Random;

/// Each kind of draw, as text, so one table covers them all.
const std::vector<std::pair<const char*, std::function<std::string()>>> kDraws = {
    {"whole", [] { return std::to_string(Random::Range(-1000, 1000)); }},
    {"fraction", [] { return std::to_string(Random::Range(0.f, 1.f)); }},
    {"chance", [] { return std::string(Random::Chance(0.5f) ? "y" : "n"); }},
    {"pick",
     [] {
       // The lambda returns the string by value, so nothing refers to the temporary vector
       // afterwards.
       return Random::Pick(std::vector<std::string>{"a", "b", "c", "d"});
     }},
    {"bits", [] { return std::to_string(Random::Next()); }},
};

// Reseeds on every call, so each sequence starts afresh. With 64 draws even a yes/no draw has next
// to no chance of matching under two different seeds.
std::vector<std::string> Sequence(std::uint64_t seed, const std::function<std::string()>& draw, int n = 64) {
  Random::Seed(seed);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(draw());
  return out;
}

TEST(RandomTest, OneSeedGivesOneSequenceAndAnotherSeedAnother) {
  for (auto& [kind, draw] : kDraws) {
    SCOPED_TRACE(kind);
    auto first = Sequence(42, draw);
    auto again = Sequence(42, draw);
    auto other = Sequence(43, draw);
    EXPECT_EQ(first, again) << "the same seed replays";
    EXPECT_NE(first, other) << "a neighbouring seed is a different run";
    // After 64 draws seed() still gives the number that was set, not the generator's moving state.
    EXPECT_EQ(Random::seed(), 43u);
  }
}

TEST(RandomTest, ASeedMeansTheSameSequenceOnEveryMachine) {
  // The published splitmix64 sequence from 0: a trace's seed replays with any compiler.
  Random::Seed(0);
  EXPECT_EQ(Random::Next(), 0xe220a8397b1dcdafull);
  EXPECT_EQ(Random::Next(), 0x6e789e6aa1b965f4ull);
  EXPECT_EQ(Random::Next(), 0x06c45d188009454full);
}

TEST(RandomTest, WholeNumbersCoverTheirRangeBothEndsIncluded) {
  Random::Seed(7);
  struct Case {
    int lo, hi;
  } cases[] = {{0, 1}, {1, 5}, {-3, 3}, {5, 7}, {0, 2}};
  for (auto [lo, hi] : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(lo, hi);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seen.insert(v);
    }
    // The bounds were checked on each draw, so the size alone proves full cover: [-3, 3] needs 3 +
    // 3 + 1 = 7 distinct values.
    EXPECT_EQ(int(seen.size()), hi - lo + 1) << "every value of [" << lo << ", " << hi << "] comes up";
  }
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(9, 2), 9) << "an empty range gives its start";
  // This span holds 2^32 values, one more than a 32-bit unsigned number can express.
  for (int i = 0; i < 100; ++i) {
    int v = Random::Range(INT_MIN, INT_MAX);  // the widest span must not overflow
    (void)v;
  }
}

TEST(RandomTest, WholeNumbersAreEvenlySpread) {
  Random::Seed(11);
  std::vector<int> counts(3);
  const int n = 30000;
  for (int i = 0; i < n; ++i) counts[std::size_t(Random::Range(0, 2))]++;
  // Each value should come up about 10000 times; 0.02 allows 600 either way, roughly seven
  // standard deviations.
  for (int c : counts) EXPECT_NEAR(double(c) / n, 1.0 / 3, 0.02);
}

TEST(RandomTest, FractionsStayBelowTheirUpperEnd) {
  Random::Seed(3);
  struct Case {
    float lo, hi;
  } cases[] = {{0, 1}, {-0.03f, 0.03f}, {0.5f, 1.6f}, {-6, 11}, {100, 101}};
  for (auto [lo, hi] : cases) {
    float least = hi, most = lo;
    for (int i = 0; i < 5000; ++i) {
      float v = Random::Range(lo, hi);
      ASSERT_GE(v, lo);
      // Rounding can break this bound: near 100 floats lie about 0.0000076 apart, so 100 plus the
      // largest float below 1 rounds to 101.
      ASSERT_LT(v, hi);
      least = std::min(least, v);
      most = std::max(most, v);
    }
    EXPECT_LT(least - lo, (hi - lo) * 0.01f) << "the low end is reached";
    EXPECT_GT(most - lo, (hi - lo) * 0.99f) << "the high end is approached";
  }
  EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
  EXPECT_EQ(Random::Range(3.f, 1.f), 3.f);
  // Ordered comparisons with NaN are false, so a check written as hi <= lo would let this through.
  EXPECT_EQ(Random::Range(1.f, NAN), 1.f);
}

TEST(RandomTest, ChanceFollowsItsProbability) {
  Random::Seed(5);
  int never = 0, always = 0, some = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    // A bool adds 0 or 1, so the sums count the hits.
    never += Random::Chance(0);
    always += Random::Chance(1);
    some += Random::Chance(0.3f);
  }
  EXPECT_EQ(never, 0);
  EXPECT_EQ(always, n);
  EXPECT_NEAR(double(some) / n, 0.3, 0.02);
  EXPECT_FALSE(Random::Chance(-1));
}

eng::EngineConfig QuietConfig() {
  eng::EngineConfig c;
  c.app.persistentDataPath = MakeTempDir("ft-random");
  c.quietTerminal = true;
  return c;
}

TEST(RandomTest, AnEngineStartsTheSourceFromItsConfiguredSeed) {
  eng::EngineConfig seeded = QuietConfig();
  seeded.seed = 99;
  std::vector<int> first, second;
  {
    // The braces end the first engine before the second starts, since both seed the same source.
    eng::Engine engine(seeded);
    for (int i = 0; i < 16; ++i) first.push_back(Random::Range(0, 1000000));
  }
  {
    eng::Engine engine(seeded);
    EXPECT_EQ(Random::seed(), 99u);
    for (int i = 0; i < 16; ++i) second.push_back(Random::Range(0, 1000000));
  }
  EXPECT_EQ(first, second);
  // Without one, each start has a seed of its own.
  std::uint64_t a, b;
  {
    eng::Engine engine{QuietConfig()};
    a = Random::seed();
  }
  {
    eng::Engine engine{QuietConfig()};
    b = Random::seed();
  }
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace ft::test
