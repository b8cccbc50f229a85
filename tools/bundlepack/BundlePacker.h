#pragma once
// Packs content into bundles for the streaming folder:
//   scenes/<name>.scene.json              -> <name>.bundle            entry "<name>.scene.json"
//   <res>/Prefabs/<path>.prefab.json       -> BundleNameFor(path)      entry "<path>.prefab.json"
//   <res>/<path>.prefab.json (not "App")   -> BundleNameFor(path)      entry "<path>.prefab.json"
//   <res>/Audios/<clip>.wav|.ogg           -> BundleNameFor("Audios/<clip>")  entry "Audios/<clip>.<ext>"
//   <res>/BundleAudios/<clip>.wav|.ogg     -> BundleNameFor(clip)      entry "<clip>.<ext>"
// Views are asked for by the name without "Prefabs/" (that folder is the build's copy of
// them), so a template under Prefabs/ wins over one of the same name outside it. A bundle
// clip is asked for by its bare clip name, so that is its asset name inside.
// Output is byte-for-byte the same for the same input (fixed times, sorted entries), and
// files that would not change are left alone.
#include <string>
#include <vector>

namespace bundlepack {

struct PackInput {
  std::string scenesDir;
  /// Resource folders in order; a folder that does not exist holds nothing.
  std::vector<std::string> resourceDirs;
  std::string outDir;
};

struct PackReport {
  std::vector<std::string> bundles;  // names written or kept, sorted
  int written = 0;
  int unchanged = 0;
  int removed = 0;  // stale bundles deleted from outDir
};

/// One bundle to write: its name and the entries (name inside the archive, source file).
struct BundlePlan {
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;
};

/// What Pack would write; false and `error` (naming the file) on bad input.
bool Plan(const PackInput& in, std::vector<BundlePlan>& out, std::string& error);
/// Writes every bundle into in.outDir and removes ".bundle" files it no longer makes.
bool Pack(const PackInput& in, PackReport& report, std::string& error);

}  // namespace bundlepack
