// The synthesised clip set: complete for the game, identical on every build, clean to play.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/audio/AudioClip.h"
#include "tools/clipsynth/Synth.h"

namespace ft::test {
namespace {

using clipsynth::AllClips;
using clipsynth::ClipEntry;

// Every clip the game asks for by name ("Audios/" + name).
const char* const kGameClips[] = {
    "welcome",
    "logo_braking",
    "logo_horn",
    "kolvanir_idea",
    "kolvanir_aha",
    "kolvanir_water",
    "kolvanir_new_brand",
    "kolvanir_end",
    "fire_station_ring_short",
    "short_retro-game_0015",
    "loop1_2_retro-game",
    "button_press",
    "engine_loop_high",
    "firetruck_loop",
    "car_brake",
    "car_horn_1",
    "car_horn_2",
    "car_horn_3",
    "car_horn_4",
    "car_horn_10",
    "cartoon_jump_1",
    "cartoon_jump_2",
    "dino_jump",
    "car_truck_lading",
    "spring_boing",
    "water_2",
    "water-drop-hitting",
    "bump_hit_1",
    "bump_hit_2",
    "switch_plastic",
    "rotate_up",
    "rotate_down",
    "bridge_change",
    "machine-move-loop",
    "loop5_retro-game",
    "loop6_retro-game",
    "fire-extinguish_loop",
    "fire_out",
    "indextouch",
    "level-complete_01",
    "loop6_4_5_retro-game",
    "end_cheers",
    "coin_magic",
    "milestone_1",
    "m_aha_1",
    "m_aha_2",
    "m_aha_3",
    "m_aha_6",
    "m_aha_7",
    "cute_dino_01",
};
// Played with loop on: they must wrap without a click.
const char* const kGameLoops[] = {"loop1_2_retro-game",   "engine_loop_high",    "firetruck_loop",
                                  "machine-move-loop",    "loop5_retro-game",    "loop6_retro-game",
                                  "fire-extinguish_loop", "loop6_4_5_retro-game"};

std::string GeneratedFile(const ClipEntry& c) {
  return std::string(FT_GENERATED_DIR) + "/resources/" + c.RelativePath();
}

// An ASSERT cannot be used in a function that returns a value, so a failed decode is recorded and
// an empty pointer returned. Callers have to check it before use.
std::shared_ptr<eng::AudioClip> Decode(const std::vector<unsigned char>& bytes) {
  std::string error;
  auto clip = eng::AudioClip::Decode(bytes, error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

TEST(ClipSet, HasEveryClipTheGamePlaysAndNoDuplicates) {
  std::set<std::string> seen;
  for (const ClipEntry& c : AllClips())
    EXPECT_TRUE(seen.insert(c.RelativePath()).second) << "listed twice: " << c.RelativePath();
  for (const char* name : kGameClips) {
    const ClipEntry* c = clipsynth::FindClip(name);
    ASSERT_TRUE(c) << "no recipe for \"" << name << "\"";
    EXPECT_TRUE(std::filesystem::is_regular_file(GeneratedFile(*c))) << "not generated: " << GeneratedFile(*c);
  }
  // The pointer is used unchecked. This holds because each loop name also appears in kGameClips,
  // and the ASSERT above has already found a recipe for those.
  for (const char* name : kGameLoops) EXPECT_TRUE(clipsynth::FindClip(name)->loop) << name;
}

// Two renders in one process must agree, so no state may carry over from one render to the next.
// The comparison with the file on disk then ties the recipe to what the build produced.
TEST(ClipSet, FilesAreDeterministicAndMatchTheBuild) {
  for (const ClipEntry& c : AllClips()) {
    SCOPED_TRACE(c.RelativePath());
    auto first = clipsynth::ClipFile(c);
    auto second = clipsynth::ClipFile(c);
    EXPECT_EQ(first, second) << "two renders differ";
    eng::Bytes built;
    ASSERT_TRUE(eng::ReadFile(GeneratedFile(c), built));
    EXPECT_EQ(built, first) << "the generated file differs from a fresh render (stale build or nondeterminism)";
  }
}

TEST(ClipSet, StaysSmall) {
  // Music is Ogg and one-shots are short: the whole set ships in a few megabytes.
  std::uintmax_t total = 0;
  for (const ClipEntry& c : AllClips()) {
    total += std::filesystem::file_size(GeneratedFile(c));
    if (c.format == clipsynth::ClipFormat::Wav) EXPECT_LE(c.seconds, 3.0) << c.name << ": long sounds belong in Ogg";
  }
  // 3 << 20 is 3 MiB, or 3145728 bytes.
  EXPECT_LT(total, 3u << 20);
}

TEST(ClipSet, LevelsLengthsAndLoopSeamsAreClean) {
  for (const ClipEntry& c : AllClips()) {
    SCOPED_TRACE(c.RelativePath());
    eng::Bytes bytes;
    ASSERT_TRUE(eng::ReadFile(GeneratedFile(c), bytes));
    auto clip = Decode(bytes);
    ASSERT_TRUE(clip);
    const auto& s = clip->samples;
    // With one channel, neighbouring samples are neighbours in time and s.size() equals the frame
    // count. The peak, energy and seam calculations below rely on that.
    ASSERT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->frequency, clipsynth::kRate);
    EXPECT_EQ(clip->frames(), clipsynth::Samples(c.seconds)) << "exact length";
    // At least five samples keep the divisors s.size() and n - 2 above zero and the samples around
    // the seam distinct.
    ASSERT_GT(s.size(), 4u);

    int peak = 0;
    double energy = 0;
    for (auto x : s) {
      // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
      peak = std::max(peak, std::abs(int(x)));
      energy += double(x) * x;
    }
    // The ceiling works out to 29490, and the RMS floor below it to about 655.
    EXPECT_LE(peak, int(0.9 * 32767)) << "too loud";
    EXPECT_GT(std::sqrt(energy / s.size()), 0.02 * 32767) << "nearly silent";

    const double fs = 32767;
    const double first = s.front() / fs, last = s.back() / fs;
    if (c.loop) {
      // The seam: both ends within a step of zero, and the wave bends across the wrap no more
      // sharply than it does anywhere else (no click when it repeats).
      EXPECT_LT(std::fabs(first), 0.1) << "loop starts away from zero";
      EXPECT_LT(std::fabs(last), 0.1) << "loop ends away from zero";
      // Ends of opposite sign give a negative product and pass. Ends of the same sign pass only
      // when tiny: 0.005 * 0.005 = 0.000025 does, 0.05 * 0.05 = 0.0025 does not.
      EXPECT_LT(first * last, 1e-4) << "the wrap does not cross zero cleanly";
      const size_t n = s.size();
      // Wraps the index, so at(-1) is the last sample and at(n) the first. Adding n once is enough
      // because no caller goes below -2, and the signed type keeps negative indices meaningful.
      auto at = [&](long i) { return s[size_t((i + long(n)) % long(n))] / fs; };
      // The second difference, which is zero on a straight line and large at a corner: 0, 0.1, 0.2
      // gives 0, while 0, 0.1, 0 gives -0.2.
      auto bend = [&](long i) { return at(i + 1) - 2 * at(i) + at(i - 1); };
      double sum = 0;
      // Runs over interior samples only, so a kink at the seam cannot raise the level it is
      // measured against. Indices 1 to n - 2 make n - 2 terms, which matches the divisor.
      for (long i = 1; i + 1 < long(n); ++i) sum += bend(i) * bend(i);
      const double typical = std::sqrt(sum / double(n - 2));
      EXPECT_LT(std::fabs(bend(0)), 4 * typical + 0.01) << "kink at the loop start, typical " << typical;
      EXPECT_LT(std::fabs(bend(-1)), 4 * typical + 0.01) << "kink at the loop end, typical " << typical;
      // The step over the seam should be close to the mean of the steps on either side: with 0.02
      // before and 0.04 after, about 0.03 is expected.
      const double across = first - last, before = at(-1) - at(-2), after = at(1) - at(0);
      EXPECT_LT(std::fabs(across - (before + after) / 2), 2 * typical + 0.01)
          << "slope across the seam " << across << " vs " << before << " / " << after;
    } else {
      // Vorbis leaves a little coding noise where the PCM is exactly faded to zero.
      const double tolerance = c.format == clipsynth::ClipFormat::Ogg ? 0.03 : 0.01;
      EXPECT_LT(std::fabs(first), tolerance) << c.name << ": one-shot starts with a click";
      EXPECT_LT(std::fabs(last), tolerance) << c.name << ": one-shot ends with a click";
    }
  }
}

}  // namespace
}  // namespace ft::test
