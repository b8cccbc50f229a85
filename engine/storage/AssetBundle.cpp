/*
 * Opens a zip archive held in memory, unpacks every file entry into a map, and turns entries into
 * assets or scene texts on request. FromFile reads the file and hands its bytes to FromBytes,
 * which returns a bundle only if the whole archive could be read. After that libzip is no longer
 * involved, and lookups go through the entry map. LoadAsset adds a cache that keeps assets alive
 * and a list of weak references to what it handed out. Unload empties the entries and the cache,
 * so scenes must be removed from a SceneManager before it.
 */
#include "engine/storage/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/BundleName.h"

namespace eng {

namespace {

// The result is a copy, because zip_error_strerror returns memory that belongs to `err` and goes
// away with zip_error_fini. The first letter is lowered since the text follows a prefix such as
// "bundle x: ".
std::string ZipErrorText(zip_error_t* err) {
  switch (zip_error_code_zip(err)) {
    case ZIP_ER_NOZIP: return "not a zip archive (damaged or cut short)";
    case ZIP_ER_INCONS: return "damaged zip archive (its directory does not match its entries)";
    case ZIP_ER_CRC: return "damaged data (checksum mismatch)";
    case ZIP_ER_COMPNOTSUPP: return "compression method not supported";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD: return "encrypted entries are not supported";
    case ZIP_ER_MEMORY: return "out of memory";
    default: break;
  }
  std::string text = zip_error_strerror(err);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

/// Extensions worth stripping from entry names: every loader's plus the ones the packer writes.
std::vector<std::string> KnownExtensions() {
  std::vector<std::string> ext = ResourceDB::Extensions();
  for (const char* e : {".scene.json", ".prefab.json", ".json", ".txt", ".wav", ".ogg", ".png", ".jpg"})
    if (std::find(ext.begin(), ext.end(), e) == ext.end()) ext.emplace_back(e);
  return ext;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The longest known extension wins: "Lock/View.prefab.json" ends in both ".json" and
// ".prefab.json" and becomes "Lock/View". An extension must be shorter than the entry, so the name
// left over is never empty.
std::string StripExtension(const std::string& entry, const std::vector<std::string>& known) {
  std::size_t best = 0;
  for (const auto& e : known)
    if (e.size() > best && e.size() < entry.size() && EndsWith(entry, e)) best = e.size();
  if (best) return entry.substr(0, entry.size() - best);
  std::size_t slash = entry.rfind('/');
  // With no known extension the name is cut at the first dot after the last slash, so dots in
  // folder names do not count: "v1.2/boom.a.b" becomes "v1.2/boom".
  std::size_t dot = entry.find('.', slash == std::string::npos ? 0 : slash + 1);
  return dot == std::string::npos || dot == 0 ? entry : entry.substr(0, dot);
}

// Discarding closes the archive without trying to write anything back, on every way out of
// FromBytes.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(std::string bundleName, const Bytes& data, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = "bundle " + bundleName + ": " + what;
    return nullptr;
  };
  if (data.empty()) return fail("the file is empty");

  zip_error_t zerr;
  zip_error_init(&zerr);
  // The 0 means libzip neither copies nor frees the buffer, so `data` has to outlive the archive,
  // which is closed before this function returns.
  zip_source_t* src = zip_source_buffer_create(data.data(), data.size(), 0, &zerr);
  if (!src) {
    std::string text = ZipErrorText(&zerr);
    zip_error_fini(&zerr);
    return fail(text);
  }
  std::unique_ptr<zip_t, ZipCloser> zip(zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr));
  if (!zip) {
    // zip_open_from_source takes over the source only when it succeeds; after a failure it is
    // still ours to free.
    zip_source_free(src);
    std::string text = ZipErrorText(&zerr);
    zip_error_fini(&zerr);
    return fail(text);
  }
  zip_error_fini(&zerr);

  // The constructor is private, so std::make_shared cannot be used here.
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->name_ = bundleName;
  std::size_t total = 0;
  zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      return fail("entry " + std::to_string(i) + ": " + ZipErrorText(zip_get_error(zip.get())));
    std::string entry = st.name;
    if (entry.empty() || entry.back() == '/') continue;  // folders
    if (bundle->entries_.count(entry)) return fail("entry " + entry + " appears twice");
    // `total` never exceeds the limit, so the subtraction cannot wrap. With 200 MiB already
    // unpacked, 56 MiB remain and an entry of 60 MiB is refused before its buffer is allocated.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxUnpackedBytes - total)
      return fail("entry " + entry + " is larger than the limit of " + std::to_string(kMaxUnpackedBytes) + " bytes");

    zip_file_t* file = zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0);
    if (!file) return fail("entry " + entry + ": " + ZipErrorText(zip_get_error(zip.get())));
    Bytes bytes(static_cast<std::size_t>(st.size));
    std::size_t got = 0;
    bool ok = true;
    // Read to the end (one byte past the stated size) so that libzip checks the checksum.
    while (true) {
      unsigned char extra;
      // For an entry of 5 bytes the reads fill the buffer first, then ask for one more byte into
      // `extra`. A result of 0 there is the normal end; a byte means the directory understated the
      // size.
      void* to = got < bytes.size() ? static_cast<void*>(bytes.data() + got) : &extra;
      zip_uint64_t want = got < bytes.size() ? bytes.size() - got : 1;
      zip_int64_t n = zip_fread(file, to, want);
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      if (got >= bytes.size()) {
        zip_fclose(file);
        return fail("entry " + entry + " holds more data than its directory says");
      }
      got += static_cast<std::size_t>(n);
    }
    // The error belongs to the open entry, so its text is taken before zip_fclose.
    std::string text = ok ? "" : ZipErrorText(zip_file_get_error(file));
    zip_fclose(file);
    if (!ok) return fail("entry " + entry + ": " + text);
    if (got != bytes.size()) return fail("entry " + entry + " is shorter than its directory says");
    total += got;
    bundle->entries_.emplace(std::move(entry), std::move(bytes));
  }
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::FromFile(const std::string& path, std::string& error) {
  // "/data/title.bundle" gives "title"; a file without the extension keeps its full name.
  std::string file = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  std::string name = EndsWith(file, kBundleExtension) ? file.substr(0, file.size() - kBundleExtension.size()) : file;
  Bytes data;
  if (!ReadFile(path, data)) {
    error = "bundle " + name + ": cannot read " + path;
    return nullptr;
  }
  return FromBytes(name, data, error);
}

// Looks only for extensions ResourceDB lists, so an entry can appear in AssetNames and still not
// be found here.
bool AssetBundle::Contains(std::string_view assetName) const {
  for (const auto& ext : ResourceDB::Extensions())
    if (entries_.count(std::string(assetName) + ext)) return true;
  return false;
}

std::vector<std::string> AssetBundle::AssetNames() const {
  auto known = KnownExtensions();
  std::vector<std::string> names;
  for (const auto& [entry, bytes] : entries_)
    if (!EndsWith(entry, kSceneExtension)) names.push_back(StripExtension(entry, known));
  // Stripping can change the order: "a-b.png" sorts before "a.png", but "a" before "a-b". Sorting
  // again also puts equal names side by side for std::unique, as "hit.wav" and "hit.ogg" both
  // become "hit".
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::string> AssetBundle::SceneNames() const {
  std::vector<std::string> names;
  // The size test skips an entry that is nothing but the extension, which would give an empty
  // scene name.
  for (const auto& [entry, bytes] : entries_)
    if (EndsWith(entry, kSceneExtension) && entry.size() > kSceneExtension.size())
      names.push_back(entry.substr(0, entry.size() - kSceneExtension.size()));
  return names;
}

std::optional<std::string> AssetBundle::SceneText(std::string_view sceneName) const {
  const Bytes* b = Entry(std::string(sceneName) + std::string(kSceneExtension));
  if (!b) return std::nullopt;
  return std::string(b->begin(), b->end());
}

// SceneText always has a value here, because each name was just derived from an entry that exists.
void AssetBundle::AddScenesTo(SceneManager& scenes) const {
  for (const auto& scene : SceneNames())
    scenes.AddSceneSource(scene,
                          {.text = *SceneText(scene),
                           .file = name_ + std::string(kBundleExtension) + "/" + scene + std::string(kSceneExtension)});
}

// Takes the names from the entries, so after Unload it finds none and removes nothing.
void AssetBundle::RemoveScenesFrom(SceneManager& scenes) const {
  for (const auto& scene : SceneNames()) scenes.RemoveSceneSource(scene);
}

std::vector<std::string> AssetBundle::EntryNames() const {
  std::vector<std::string> names;
  for (const auto& [entry, bytes] : entries_) names.push_back(entry);
  return names;
}

// The pointer stays valid until Unload or the bundle's end, since the map is not changed in
// between.
const Bytes* AssetBundle::Entry(std::string_view entryName) const {
  auto it = entries_.find(entryName);
  return it == entries_.end() ? nullptr : &it->second;
}

AssetPtr AssetBundle::LoadAsset(const std::string& assetName, std::string& error) {
  if (auto it = loaded_.find(assetName); it != loaded_.end()) return it->second;
  if (unloaded_) {
    error = "bundle " + name_ + ": already unloaded (asset " + assetName + ")";
    return nullptr;
  }
  // The order of ResourceDB's extensions decides when several entries share a name. The first
  // entry found settles it: if its loader refuses, the others are not tried. Failures are not
  // cached, so a later call tries again.
  for (const auto& ext : ResourceDB::Extensions()) {
    const Bytes* bytes = Entry(assetName + ext);
    if (!bytes) continue;
    std::string why;
    AssetPtr asset = ResourceDB::LoadFromBytes(assetName, ext, *bytes, why);
    if (!asset) {
      error = "bundle " + name_ + ": entry " + assetName + ext + ": " + (why.empty() ? "could not be loaded" : why);
      return nullptr;
    }
    if (asset->name().empty()) asset->setName(assetName);
    loaded_.emplace(assetName, asset);
    // The weak reference does not keep the asset alive; the strong one in loaded_ does, until
    // Unload.
    handedOut_.push_back(asset);
    return asset;
  }
  error = "bundle " + name_ + ": no asset named " + assetName;
  return nullptr;
}

AssetPtr AssetBundle::LoadAsset(const std::string& assetName) {
  std::string error;
  AssetPtr asset = LoadAsset(assetName, error);
  if (!asset) Log::Warning(error);
  return asset;
}

// Dropping loaded_ destroys the assets nobody else holds. Without `unloadObjects` the weak list
// stays, so LoadedAssets still reports the survivors.
void AssetBundle::Unload(bool unloadObjects) {
  entries_.clear();
  loaded_.clear();
  if (unloadObjects) handedOut_.clear();
  unloaded_ = true;
}

std::vector<AssetPtr> AssetBundle::LoadedAssets() const {
  std::vector<AssetPtr> out;
  for (const auto& w : handedOut_)
    if (auto a = w.lock()) out.push_back(std::move(a));
  return out;
}

// The load runs before this returns. Finish comes last, so `asset` or `error` is already set when
// the operation counts as done.
std::shared_ptr<AssetLoadOperation> LoadAssetAsync(AssetBundle& bundle, const std::string& assetName) {
  auto op = std::make_shared<AssetLoadOperation>();
  op->asset = bundle.LoadAsset(assetName, op->error);
  op->Finish();
  return op;
}

}  // namespace eng
