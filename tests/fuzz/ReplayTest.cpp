// Every input the fuzzers ever broke a reader with, and every hand-made seed, goes through
// its reader again: a mend that regresses crashes here instead of in a player's hands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzTargets.h"

namespace ft::test {
namespace {

namespace fs = std::filesystem;

void ReplayFolder(const fs::path& dir) {
  if (!fs::is_directory(dir)) return;
  for (auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
    auto run = fuzz::FindTarget(dir.filename().string());
    ASSERT_NE(run, nullptr) << dir << " is named after no fuzz target";
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

TEST(FuzzReplay, KeptCrashesAndSeedsRunThroughTheirReaders) {
  for (const char* kind : {"crashes", "corpus"})
    for (auto& dir : fs::directory_iterator(fs::path(FT_FUZZ_DIR) / kind)) ReplayFolder(dir.path());
}

}  // namespace
}  // namespace ft::test
