#pragma once
// Asset bundles from the streaming folder: fetched through file:// requests, kept in a
// table by name while in use, asked for single assets, unloaded again.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Application.h"
#include "engine/storage/AssetBundle.h"

namespace ft {

class MgrBundle : public eng::Component {
  FT_COMPONENT(MgrBundle, eng::Component)
  static constexpr const char* BundleExtension = ".bundle";

  std::map<std::string, eng::AssetBundlePtr> loadedBundles;
  std::string bundleRoot;

  /// "file://" + streaming folder + "/" everywhere but Android, which takes the bare path.
  static std::string BundleRootFor(eng::RuntimePlatform platform, const std::string& streamingPath);
  std::string BundleUrl(const std::string& name) const { return bundleRoot + name + BundleExtension; }

  bool IsBundleLoaded(const std::string& name) const { return loadedBundles.count(name) > 0; }
  eng::Routine LoadBundle(std::string name);
  eng::Routine LoadAsset(std::string bundleName, std::string assetName, std::function<void(eng::AssetPtr)> onLoaded,
                         bool unloadAfter);
  eng::Routine LoadAssetAsync(std::string bundleName, std::string assetName,
                              std::function<void(eng::AssetPtr)> onLoaded, bool unloadAfter);
  void UnloadBundle(const std::string& name, bool unloadObjects);
  void UnloadAllBundles(bool unloadObjects);
  /// Writes a bundle file unless one exists; through a temporary file, so a crash leaves none half-written.
  void WriteBundleFile(const std::string& path, const eng::Bytes& bytes, std::size_t length);

  void Awake() override;
  void Start() override;

 private:
  static eng::Routine LoadAssetImpl(MgrBundle* self, std::string bundleName, std::string assetName,
                                    std::function<void(eng::AssetPtr)> onLoaded, bool unloadAfter, bool async);
};

}  // namespace ft
