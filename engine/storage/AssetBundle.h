#pragma once
// A bundle: a zip file "<bundle name>.bundle" in the streaming folder holding scenes
// ("<scene>.scene.json") or assets under their plain names plus a file extension
// ("Lock/NumLockView.prefab.json", "button_press.wav"). The whole archive is checked and
// unpacked when it is opened, so damage shows up at once with the bundle's name.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Async.h"
#include "engine/core/Asset.h"
#include "engine/core/Resources.h"

namespace eng {

class SceneManager;

class AssetBundle {
 public:
  /// Entries bigger than this in total are refused (a damaged or hostile archive).
  static constexpr std::size_t kMaxUnpackedBytes = 256u << 20;
  static constexpr std::string_view kSceneExtension = ".scene.json";

  /// Opens a bundle held in memory. Null, with `error` naming the bundle
  /// ("bundle Lock2fNumLockView: not a zip archive"), when the data is damaged.
  static std::shared_ptr<AssetBundle> FromBytes(std::string bundleName, const Bytes& data, std::string& error);
  /// Opens a bundle file; its name is the file name without ".bundle".
  static std::shared_ptr<AssetBundle> FromFile(const std::string& path, std::string& error);

  const std::string& name() const { return name_; }

  /// Whether an entry "<assetName><extension>" exists for an extension that has a loader.
  bool Contains(std::string_view assetName) const;
  /// Names of the assets (not scenes), without extensions, sorted.
  std::vector<std::string> AssetNames() const;
  /// Names of the scenes held, sorted.
  std::vector<std::string> SceneNames() const;
  bool isSceneBundle() const { return !SceneNames().empty(); }
  /// The text of the scene "<sceneName>.scene.json", if held.
  std::optional<std::string> SceneText(std::string_view sceneName) const;

  /// Lets `scenes` load this bundle's scenes by name (they win over the content folder);
  /// errors in them name "<bundle>.bundle/<scene>.scene.json".
  void AddScenesTo(SceneManager& scenes) const;
  void RemoveScenesFrom(SceneManager& scenes) const;

  /// Every entry's file name inside the archive, sorted.
  std::vector<std::string> EntryNames() const;
  /// The bytes of one entry by its file name; null when there is none.
  const Bytes* Entry(std::string_view entryName) const;

  /// Turns the entry of `assetName` into an asset through ResourceDB's loader for its
  /// extension. Loading the same name twice gives the same asset. Null and `error` when
  /// the asset is missing or its loader refuses it.
  AssetPtr LoadAsset(const std::string& assetName, std::string& error);
  /// The same; a failure is logged as a warning.
  AssetPtr LoadAsset(const std::string& assetName);
  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& assetName) {
    return std::dynamic_pointer_cast<T>(LoadAsset(assetName));
  }

  /// Lets go of the archive's data. Assets loaded from it stay valid for whoever holds
  /// them; with `unloadObjects` the bundle also forgets the assets it handed out.
  void Unload(bool unloadObjects);
  bool isUnloaded() const { return unloaded_; }
  /// Assets loaded from this bundle that are still alive.
  std::vector<AssetPtr> LoadedAssets() const;

 private:
  AssetBundle() = default;
  std::string name_;
  std::map<std::string, Bytes, std::less<>> entries_;
  std::map<std::string, AssetPtr, std::less<>> loaded_;
  std::vector<std::weak_ptr<Asset>> handedOut_;
  bool unloaded_ = false;
};

using AssetBundlePtr = std::shared_ptr<AssetBundle>;

/// Loading an asset from a bundle as an operation to wait for (it is done at once).
class AssetLoadOperation : public AsyncOperation {
 public:
  AssetPtr asset;
  std::string error;
};

std::shared_ptr<AssetLoadOperation> LoadAssetAsync(AssetBundle& bundle, const std::string& assetName);

}  // namespace eng
