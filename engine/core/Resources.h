#pragma once
// Content addressed by path below the resource root, without extension:
// "App", "Prefabs/Car", "Audios/button_press", "Jsons/AdConfig".
// Files live under one or more resource folders (the source content and what the
// build generates). Each file kind has a loader, registered by extension.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace eng {

using Bytes = std::vector<unsigned char>;

class ResourceDB {
 public:
  /// Turns the bytes of one file into an asset, or returns null and sets `error`.
  using Loader = std::function<AssetPtr(const std::string& name, const Bytes& bytes, std::string& error)>;

  /// Extension with its dot (".wav"). Later registrations replace earlier ones.
  static void RegisterLoader(const std::string& extension, Loader loader);
  /// Loads bytes with the loader for `extension`; null (and `error`) when none fits.
  static AssetPtr LoadFromBytes(const std::string& name, const std::string& extension, const Bytes& bytes,
                                std::string& error);
  /// Extensions with a loader, in the order they are tried.
  static std::vector<std::string> Extensions();

  explicit ResourceDB(std::vector<std::string> roots);
  const std::vector<std::string>& roots() const { return roots_; }
  void setRoots(std::vector<std::string> roots);

  /// The asset at `path` (any known extension), cached; null when missing or broken
  /// (broken files are logged with their file name and the loader's message).
  AssetPtr Load(const std::string& path);
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(Load(path));
  }
  /// The file behind `path`, or "" when there is none.
  std::string FindFile(const std::string& path) const;
  /// Drops cached assets that nothing else holds.
  void UnloadUnused();
  /// Forgets the cached asset at `path`, so the next Load reads its file again.
  void Forget(const std::string& path) { cache_.erase(path); }

 private:
  std::vector<std::string> roots_;
  std::map<std::string, AssetPtr> cache_;
};

/// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::string& path, Bytes& out);
bool ReadTextFile(const std::string& path, std::string& out);

}  // namespace eng
