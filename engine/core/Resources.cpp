/*
 * Finds content files under a list of root folders and turns their bytes into assets through
 * loaders chosen by extension. Load looks in the cache, then goes through FindFile, ReadFile and
 * LoadFromBytes, and caches a success under the requested path. The loader table is shared by
 * every ResourceDB in the process, and its order decides which file FindFile takes when several in
 * one root fit.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/ContentJson.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
struct LoaderTable {
  std::vector<std::pair<std::string, ResourceDB::Loader>> loaders;
  LoaderTable() {
    // Templates first: "X.prefab.json" must not be taken for the text "X.prefab".
    loaders.emplace_back(".prefab.json",
                         [](const std::string& name, const Bytes& bytes, std::string& error) -> AssetPtr {
                           auto t = std::make_shared<Template>();
                           std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                           if (!ParseContentJson(text, t->doc, error)) return nullptr;
                           // Text that parses may still be an array or a plain number at the top,
                           // so the shape is checked apart from the syntax.
                           if (!t->doc.is_object()) {
                             error = "a template holds one object description";
                             return nullptr;
                           }
                           return t;
                         });
    auto text = [](const std::string&, const Bytes& bytes, std::string&) -> AssetPtr {
      auto t = std::make_shared<TextAsset>();
      t->text.assign(bytes.begin(), bytes.end());
      return t;
    };
    loaders.emplace_back(".json", text);
    loaders.emplace_back(".txt", text);
  }
};
LoaderTable& Loaders() {
  // Built on first use, so a loader can be registered even during the start-up of static objects.
  static LoaderTable t;
  return t;
}
}  // namespace

void ResourceDB::RegisterLoader(const std::string& extension, Loader loader) {
  auto& l = Loaders().loaders;
  // Replacing a loader in place keeps its position and so the search order; a new extension goes
  // to the end.
  for (auto& [ext, fn] : l)
    if (ext == extension) {
      fn = std::move(loader);
      return;
    }
  l.emplace_back(extension, std::move(loader));
}

AssetPtr ResourceDB::LoadFromBytes(const std::string& name, const std::string& extension, const Bytes& bytes,
                                   std::string& error) {
  for (auto& [ext, fn] : Loaders().loaders)
    if (ext == extension) {
      // On failure the loader's own error text reaches the caller along with the null.
      AssetPtr a = fn(name, bytes, error);
      if (a) a->setName(name);
      return a;
    }
  error = "no loader for \"" + extension + "\" files";
  return nullptr;
}

std::vector<std::string> ResourceDB::Extensions() {
  std::vector<std::string> out;
  for (auto& [ext, fn] : Loaders().loaders) out.push_back(ext);
  return out;
}

ResourceDB::ResourceDB(std::vector<std::string> roots) : roots_(std::move(roots)) {}

void ResourceDB::setRoots(std::vector<std::string> roots) {
  roots_ = std::move(roots);
  // The same path may name another file under the new roots. Assets that others still hold live on
  // through their shared pointers.
  cache_.clear();
}

std::string ResourceDB::FindFile(const std::string& path) const {
  if (path.empty() || path.find("..") != std::string::npos) return "";
  // Roots come before extensions: with roots A and B, A/x.txt is taken ahead of B/x.prefab.json.
  for (auto& root : roots_)
    for (auto& [ext, fn] : Loaders().loaders) {
      fs::path p = fs::path(root) / (path + ext);
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  return "";
}

AssetPtr ResourceDB::Load(const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end()) return it->second;
  std::string file = FindFile(path);
  // A missing file gives null without a log entry, unlike one that cannot be read or parsed. No
  // failure is cached, so the next Load tries again.
  if (file.empty()) return nullptr;
  Bytes bytes;
  if (!ReadFile(file, bytes)) {
    Log::ContentError(file + ": cannot be read");
    return nullptr;
  }
  // The longest extension that fits: "a.controller.json" is not a plain ".json" text.
  std::string ext;
  // For "x.prefab.json" the 12 characters of ".prefab.json" win, and ".json" with 5 cannot replace
  // them, whatever the table's order.
  for (auto& [e, fn] : Loaders().loaders)
    if (file.size() > e.size() && e.size() > ext.size() && file.compare(file.size() - e.size(), e.size(), e) == 0)
      ext = e;
  std::string error;
  AssetPtr a = LoadFromBytes(path, ext, bytes, error);
  if (!a) {
    Log::ContentError(file + ": " + error);
    return nullptr;
  }
  // Loaders are given only the asset's name, so the file a template came from is filled in here.
  if (auto t = std::dynamic_pointer_cast<Template>(a)) t->file = file;
  cache_[path] = a;
  return a;
}

void ResourceDB::UnloadUnused() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A count of 1 means that only the cache still holds the asset. Going on from the iterator
    // erase returns keeps the loop valid.
    if (it->second.use_count() == 1)
      it = cache_.erase(it);
    else
      ++it;
  }
}

bool ReadFile(const std::string& path, Bytes& out) {
  // A folder opens as a stream too, and then claims an absurd size.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  // tellg gives -1 on failure, which must not reach the resize as a huge unsigned size.
  if (size < 0) return false;
  in.seekg(0);
  out.resize(size_t(size));
  // An empty file skips the read and succeeds with an empty buffer.
  if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
  return bool(in) || in.eof();
}

bool ReadTextFile(const std::string& path, std::string& out) {
  Bytes b;
  // On failure the caller's string keeps its old content.
  if (!ReadFile(path, b)) return false;
  out.assign(b.begin(), b.end());
  return true;
}

}  // namespace eng
