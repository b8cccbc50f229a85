/*
 * Turns scenes, templates and sound clips into one zip archive each. Plan does all the checking
 * and naming without writing anything: it lists the folders, parses the JSON files and refuses two
 * files that claim one bundle name. Pack then writes each planned archive to a temporary file,
 * puts it in place only if its bytes differ from the bundle already there, and finally deletes
 * bundles that were not planned. Errors travel up as false with a message in `error`, and the
 * first one ends the run.
 */
#include "tools/bundlepack/BundlePacker.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/storage/BundleName.h"

namespace fs = std::filesystem;

namespace bundlepack {

namespace {

constexpr std::string_view kScene = ".scene.json";
constexpr std::string_view kPrefab = ".prefab.json";
constexpr std::string_view kPrefabsFolder = "Prefabs/";
// 2020-01-01 00:00 in MS-DOS form; the zip format has no "no time".
constexpr zip_uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

// A string that equals the suffix does not match, so cutting the suffix off a matching string
// leaves at least one character.
bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() > end.size() && s.substr(s.size() - end.size()) == end;
}

bool ReadAll(const fs::path& p, std::string& out) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

// Parsing serves only to reject bad input early. The parsed value is dropped, and the bundle later
// gets the file's bytes as they are.
bool CheckJson(const fs::path& p, std::string& error) {
  std::string text;
  if (!ReadAll(p, text)) {
    error = p.string() + ": cannot be read";
    return false;
  }
  try {
    nlohmann::json parsed = nlohmann::json::parse(text);
    (void)parsed;
  } catch (const nlohmann::json::exception& e) {
    error = p.string() + ": not valid JSON: " + e.what();
    return false;
  }
  return true;
}

/// Regular files below `dir`, as paths relative to it with "/" separators, sorted.
bool ListFiles(const fs::path& dir, std::vector<std::string>& out, std::string& error) {
  std::error_code ec;
  // A missing folder is no error and simply adds nothing, while a path that is something other
  // than a folder is refused.
  if (!fs::exists(dir, ec)) return true;
  if (!fs::is_directory(dir, ec)) {
    error = dir.string() + ": not a folder";
    return false;
  }
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), dir, ec).generic_string());
  if (ec) {
    error = dir.string() + ": " + ec.message();
    return false;
  }
  // Directory iteration has no defined order, so sorting is what makes later steps, and the file
  // named in a clash message, the same on every run.
  std::sort(out.begin(), out.end());
  return true;
}

struct Planner {
  std::map<std::string, BundlePlan> bundles;
  std::map<std::string, std::string> sourceOf;  // bundle name -> first file packed into it

  // The first file to claim a name keeps it. A second one fails with a message naming both files,
  // and each bundle ends up with exactly one entry.
  bool Add(const std::string& bundle, const std::string& entry, const fs::path& file, std::string& error) {
    auto [it, fresh] = sourceOf.emplace(bundle, file.string());
    if (!fresh) {
      error = file.string() + ": its bundle name \"" + bundle + "\" is already taken by " + it->second;
      return false;
    }
    bundles[bundle] = BundlePlan{bundle, {{entry, file.string()}}};
    return true;
  }
};

bool IsClip(const std::string& rel) { return EndsWith(rel, ".wav") || EndsWith(rel, ".ogg"); }

std::string WithoutExtension(const std::string& rel) { return rel.substr(0, rel.rfind('.')); }

}  // namespace

bool Plan(const PackInput& in, std::vector<BundlePlan>& out, std::string& error) {
  Planner planner;
  std::vector<std::string> files;
  if (!in.scenesDir.empty()) {
    if (!ListFiles(in.scenesDir, files, error)) return false;
    for (const auto& rel : files) {
      if (!EndsWith(rel, kScene)) continue;
      fs::path file = fs::path(in.scenesDir) / rel;
      // Only the file name counts, not its subfolder, so "a/title.scene.json" and
      // "b/title.scene.json" both ask for the bundle "title" and the second is refused.
      std::string leaf = fs::path(rel).filename().string();
      std::string scene = leaf.substr(0, leaf.size() - kScene.size());
      if (!CheckJson(file, error)) return false;
      if (!planner.Add(scene, leaf, file, error)) return false;
    }
  }
  struct TemplateFile {
    std::string asset;
    fs::path file;
    bool underPrefabs;
  };
  // Templates from all resource folders are gathered before any is added, because a copy under
  // Prefabs/ in a later folder must still win over a plain one in an earlier folder.
  std::vector<TemplateFile> templates;
  for (const auto& dir : in.resourceDirs) {
    files.clear();
    if (!ListFiles(dir, files, error)) return false;
    for (const auto& rel : files) {
      fs::path file = fs::path(dir) / rel;
      if (EndsWith(rel, kPrefab)) {
        std::string asset = rel.substr(0, rel.size() - kPrefab.size());
        if (asset == "App") continue;  // the application root always comes from the build
        bool underPrefabs = asset.starts_with(kPrefabsFolder);
        if (underPrefabs) asset.erase(0, kPrefabsFolder.size());
        if (!CheckJson(file, error)) return false;
        templates.push_back({asset, file, underPrefabs});
      } else if (rel.starts_with("Audios/") && IsClip(rel)) {
        if (!planner.Add(eng::BundleNameFor(WithoutExtension(rel)), rel, file, error)) return false;
      } else if (rel.starts_with("BundleAudios/") && IsClip(rel)) {
        std::string entry = rel.substr(std::string_view("BundleAudios/").size());
        if (!planner.Add(eng::BundleNameFor(WithoutExtension(entry)), entry, file, error)) return false;
      }
    }
  }
  // Puts the templates under Prefabs/ first, so viewAssets is complete before the first plain
  // template is tested against it. The sort is stable and keeps folder order within both groups.
  std::stable_sort(templates.begin(), templates.end(),
                   [](const TemplateFile& a, const TemplateFile& b) { return a.underPrefabs > b.underPrefabs; });
  std::set<std::string> viewAssets;
  for (const auto& t : templates) {
    if (t.underPrefabs)
      viewAssets.insert(t.asset);
    else if (viewAssets.count(t.asset))
      continue;  // the Prefabs/ copy is the one views use
    // Only a plain template shadowed by a Prefabs/ copy is skipped quietly. Two copies under
    // Prefabs/ in different resource folders still meet in Add and are an error.
    if (!planner.Add(eng::BundleNameFor(t.asset), t.asset + std::string(kPrefab), t.file, error)) return false;
  }

  // `out` is touched only after everything has passed, so a failed call leaves it as it was. The
  // map hands the plans over sorted by name.
  out.clear();
  for (auto& [name, plan] : planner.bundles) out.push_back(std::move(plan));
  return true;
}

namespace {

bool WriteZip(const BundlePlan& plan, const fs::path& target, std::string& error) {
  int code = 0;
  zip_t* zip = zip_open(target.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    error = target.string() + ": cannot create: " + zip_error_strerror(&e);
    zip_error_fini(&e);
    return false;
  }
  // Sized once up front because libzip keeps pointers into these strings; growing the vector could
  // move them.
  std::vector<std::string> contents(plan.entries.size());  // kept alive until zip_close
  // The message has to be read before zip_discard, which frees the archive it comes from.
  auto fail = [&](const std::string& what) {
    error = target.string() + ": " + what + ": " + zip_strerror(zip);
    zip_discard(zip);
    return false;
  };
  for (std::size_t i = 0; i < plan.entries.size(); ++i) {
    const auto& [entry, source] = plan.entries[i];
    if (!ReadAll(source, contents[i])) {
      zip_discard(zip);
      error = source + ": cannot be read";
      return false;
    }
    zip_source_t* src = zip_source_buffer(zip, contents[i].data(), contents[i].size(), 0);
    if (!src) return fail("entry " + entry);
    zip_int64_t index = zip_file_add(zip, entry.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // zip_file_add takes over the source only when it succeeds, so after a failure it must be
      // freed here.
      zip_source_free(src);
      return fail("entry " + entry);
    }
    auto idx = static_cast<zip_uint64_t>(index);
    // Ogg is compressed already; everything else shrinks well.
    zip_int32_t method = EndsWith(entry, ".ogg") ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(zip, idx, method, 9) != 0 ||
        zip_file_set_dostime(zip, idx, kDosTime, kDosDate, 0) != 0 ||
        zip_file_set_external_attributes(zip, idx, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
      return fail("entry " + entry);
  }
  // The data is read and written only at this point. When zip_close fails the archive is still
  // open, so `fail` may read its error and discard it.
  if (zip_close(zip) != 0) return fail("cannot write");
  return true;
}

}  // namespace

bool Pack(const PackInput& in, PackReport& report, std::string& error) {
  std::vector<BundlePlan> plans;
  // Planning comes before the output folder is touched, so bad input changes nothing on disk.
  if (!Plan(in, plans, error)) return false;
  std::error_code ec;
  fs::path outDir(in.outDir);
  fs::create_directories(outDir, ec);
  if (ec) {
    error = in.outDir + ": cannot create the folder: " + ec.message();
    return false;
  }
  report = PackReport{};
  std::set<std::string> made;
  for (const auto& plan : plans) {
    std::string file = plan.name + std::string(eng::kBundleExtension);
    fs::path target = outDir / file;
    // The temporary file lies in the same folder, so the rename stays within one file system, and
    // its ".tmp" ending keeps it out of the clean-up below.
    fs::path temp = outDir / ("." + file + ".tmp");
    if (!WriteZip(plan, temp, error)) {
      fs::remove(temp, ec);
      return false;
    }
    std::string fresh, old;
    // With no earlier bundle the second read fails and the new file is moved into place. Equal
    // bytes leave the old file untouched, its modification time included.
    if (ReadAll(temp, fresh) && ReadAll(target, old) && fresh == old) {
      fs::remove(temp, ec);
      ++report.unchanged;
    } else {
      fs::rename(temp, target, ec);
      if (ec) {
        error = target.string() + ": cannot write: " + ec.message();
        return false;
      }
      ++report.written;
    }
    made.insert(file);
    report.bundles.push_back(plan.name);
  }
  // Reached only when every bundle is in place, so a failed run deletes no old bundles. Files with
  // other endings and subfolders are left alone, and a bundle counts as removed only if the
  // deletion worked.
  for (const auto& entry : fs::directory_iterator(outDir, ec)) {
    std::string file = entry.path().filename().string();
    if (EndsWith(file, eng::kBundleExtension) && !made.count(file) && fs::remove(entry.path(), ec)) ++report.removed;
  }
  return true;
}

}  // namespace bundlepack
