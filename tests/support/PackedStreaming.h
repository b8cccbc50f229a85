#pragma once
// A streaming folder of a test's own, filled by the real bundle packer.
// Header-only: tests that use it link ft_bundlepack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"
#include "tools/bundlepack/BundlePacker.h"

namespace ft::test {

/// Packs `scenesDir` (may be "") and `resourceDirs` into a new temporary folder and returns it.
inline std::string PackStreamingFolder(const std::string& prefix, const std::string& scenesDir,
                                       const std::vector<std::string>& resourceDirs) {
  std::string dir = MakeTempDir(prefix);
  bundlepack::PackInput in;
  in.scenesDir = scenesDir;
  in.resourceDirs = resourceDirs;
  in.outDir = dir;
  bundlepack::PackReport report;
  std::string error;
  EXPECT_TRUE(bundlepack::Pack(in, report, error)) << error;
  return dir;
}

}  // namespace ft::test
