/*
 * Fetches asset bundles by name into a table, hands single assets from it to callbacks, and
 * unloads them. Awake and Start settle bundleRoot, from which the request addresses are built. A
 * load reports failure only by leaving the table without the entry, so code that awaits LoadBundle
 * has to look there afterwards.
 */
#include "src/core/MgrBundle.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/BundleRequest.h"

namespace ft {

FT_REGISTER_COMPONENT(MgrBundle)

std::string MgrBundle::BundleRootFor(eng::RuntimePlatform platform, const std::string& streamingPath) {
  // On Android the streaming folder is already an address inside the installed package.
  if (platform == eng::RuntimePlatform::Android) return streamingPath + "/";
  return "file://" + streamingPath + "/";
}

void MgrBundle::Awake() { bundleRoot = "file://" + eng::Application::streamingAssetsPath() + "/"; }

void MgrBundle::Start() {
  if (eng::Application::platform() == eng::RuntimePlatform::Android)
    bundleRoot = BundleRootFor(eng::RuntimePlatform::Android, eng::Application::streamingAssetsPath());
}

eng::Routine MgrBundle::LoadBundle(std::string name) {
  if (IsBundleLoaded(name)) co_return;
  auto req = eng::BundleRequest::Get(BundleUrl(name));
  co_await req->Send();
  if (req->isHttpError() || req->isNetworkError() || !req->error().empty() || !req->bundle()) {
    eng::Log::Info(name + " : " + req->error());
    co_return;
  }
  while (!req->isDone()) co_await eng::NextFrame{};
  eng::Log::Info(eng::Format("{0} load over !", name));
  // A parallel load of the same bundle may have finished first: keep that one.
  if (!IsBundleLoaded(name)) loadedBundles[name] = req->bundle();
}

// Serves both public loaders. The strings and the callback are taken by value because the routine
// outlives the call that started it.
eng::Routine MgrBundle::LoadAssetImpl(MgrBundle* self, std::string bundleName, std::string assetName,
                                      std::function<void(eng::AssetPtr)> onLoaded, bool unloadAfter, bool async) {
  auto it = self->loadedBundles.find(bundleName);
  if (it != self->loadedBundles.end()) {
    // The pointer is copied out of the table and the iterator is not used again, since the table
    // may change while the load is awaited.
    eng::AssetBundlePtr bundle = it->second;
    eng::AssetPtr asset;
    if (async) {
      auto op = eng::LoadAssetAsync(*bundle, assetName);
      co_await op;
      asset = op->asset;
    } else {
      asset = bundle->LoadAsset(assetName);
    }
    // An asset that is not found gives no callback, yet the bundle is still unloaded when that was
    // asked for.
    if (asset && onLoaded) onLoaded(asset);
    if (unloadAfter) self->UnloadBundle(bundleName, false);
    co_return;
  }
  // A missing bundle is fetched first, then the routine runs once more and finds the entry. If the
  // fetch failed, it ends here without calling onLoaded.
  co_await self->StartRoutine(self->LoadBundle(bundleName));
  if (self->IsBundleLoaded(bundleName))
    co_await self->StartRoutine(LoadAssetImpl(self, bundleName, assetName, onLoaded, unloadAfter, async));
}

eng::Routine MgrBundle::LoadAsset(std::string bundleName, std::string assetName,
                                  std::function<void(eng::AssetPtr)> onLoaded, bool unloadAfter) {
  return LoadAssetImpl(this, std::move(bundleName), std::move(assetName), std::move(onLoaded), unloadAfter, false);
}

eng::Routine MgrBundle::LoadAssetAsync(std::string bundleName, std::string assetName,
                                       std::function<void(eng::AssetPtr)> onLoaded, bool unloadAfter) {
  return LoadAssetImpl(this, std::move(bundleName), std::move(assetName), std::move(onLoaded), unloadAfter, true);
}

void MgrBundle::UnloadBundle(const std::string& name, bool unloadObjects) {
  auto it = loadedBundles.find(name);
  if (it == loadedBundles.end()) return;
  it->second->Unload(unloadObjects);
  loadedBundles.erase(it);
}

void MgrBundle::UnloadAllBundles(bool unloadObjects) {
  for (auto& [name, bundle] : loadedBundles) bundle->Unload(unloadObjects);
  loadedBundles.clear();
}

void MgrBundle::WriteBundleFile(const std::string& path, const eng::Bytes& bytes, std::size_t length) {
  namespace fs = std::filesystem;
  // With an error code these file calls report failure through ec instead of throwing.
  std::error_code ec;
  if (fs::exists(path, ec)) {
    eng::Log::Info(eng::Format("file is exists ! path: {0}", path));
    return;
  }
  eng::Log::Info(eng::Format("create ab file ! path: {0}", path));
  // The temporary file sits beside the target, so the rename stays within one folder.
  std::string temp = path + ".part";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) {
    eng::Log::Error("cannot create " + temp);
    return;
  }
  eng::Log::Info(eng::Format("write ab file ! path: {0}", path));
  // The smaller count wins: a length of 100 with 80 bytes present writes 80.
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(std::min(length, bytes.size())));
  // Closing flushes what is still buffered, so the test below also sees a write that fails only at
  // that point.
  out.close();
  if (!out) {
    eng::Log::Error("cannot write " + temp);
    fs::remove(temp, ec);
    return;
  }
  fs::rename(temp, path, ec);
  if (ec) {
    eng::Log::Error("cannot move " + temp + " to " + path + ": " + ec.message());
    fs::remove(temp, ec);
  }
}

}  // namespace ft
