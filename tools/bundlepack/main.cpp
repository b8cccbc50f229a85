// bundlepack --scenes DIR --resources DIR [--resources DIR...] --out DIR [--quiet]
// Writes the streaming folder's bundles at build time.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/bundlepack/BundlePacker.h"

namespace {
int Usage(const char* why) {
  std::fprintf(
      stderr,
      "bundlepack: %s\nusage: bundlepack --scenes DIR --resources DIR [--resources DIR...] --out DIR [--quiet]\n", why);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  bundlepack::PackInput in;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--quiet") {
      quiet = true;
      continue;
    }
    // Anything but --quiet consumes the next argument whatever it looks like, so "--out --quiet"
    // stores "--quiet" as the folder. This test runs before the name is checked, so an unknown
    // option in last place is reported as a missing value.
    if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
    std::string value = argv[++i];
    if (arg == "--scenes")
      in.scenesDir = value;
    else if (arg == "--resources")
      in.resourceDirs.push_back(value);
    else if (arg == "--out")
      in.outDir = value;
    else
      return Usage(("unknown option " + arg).c_str());
  }
  // Only the output folder is checked here; empty scene or resource settings go on to Pack.
  if (in.outDir.empty()) return Usage("--out is required");

  bundlepack::PackReport report;
  std::string error;
  if (!bundlepack::Pack(in, report, error)) {
    std::fprintf(stderr, "bundlepack: %s\n", error.c_str());
    // Exit code 1 means Pack failed, 2 comes from Usage for a bad command line, and 0 means
    // success, so a build script can tell them apart.
    return 1;
  }
  if (!quiet)
    std::printf("bundlepack: %zu bundles in %s (%d written, %d unchanged, %d removed)\n", report.bundles.size(),
                in.outDir.c_str(), report.written, report.unchanged, report.removed);
  return 0;
}
