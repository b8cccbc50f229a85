// The promotion side of MgrData: which server to ask, the two background routines that
// copy the catalogues and their pictures into the persistent folder, and the collections
// of pictures that failed and are fetched again on the next run.
#include <filesystem>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "src/promotion/AdCatalog.h"
#include "src/promotion/AdServers.h"
#include "src/promotion/AdSupport.h"
#include "src/services/MgrData.h"

namespace ft {

namespace fs = std::filesystem;

namespace {

// The error_code overload does not throw for file system errors; a path that can't be examined
// counts as absent.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// create_directories returns false for a folder that already exists, so the answer comes from
// is_directory instead.
bool EnsureFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

std::shared_ptr<eng::WebRequest> Request(const std::string& url) {
  auto req = eng::WebRequest::Get(url);
  req->timeoutSeconds = AdServers::Get()->_AdTimeout;
  return req;
}

/// A read of the cache this service wrote itself: the one place file: addresses are allowed.
std::shared_ptr<eng::WebRequest> LocalRequest(const std::string& url) {
  auto req = eng::WebRequest::GetLocal(url);
  req->timeoutSeconds = AdServers::Get()->_AdTimeout;
  return req;
}

// Cuts at the first dot: "a.b.png" gives "a", ".png" gives an empty string, and a name without a
// dot comes back whole. Callers use the empty result to spot an item that names no picture.
std::string StemOf(const std::string& name) { return name.substr(0, name.find('.')); }

// "a.png|b.png|" into its entries, empty parts dropped.
std::vector<std::string> Entries(const std::string& text) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, '|'))
    if (!part.empty()) out.push_back(part);
  return out;
}

}  // namespace

// Picks the host by channel family; Apple builds also look at the store country. The path always
// ends in "/ad2/", which GetAdTopServerRoot relies on. A build without a family gets an empty
// string.
std::string MgrData::GetAdServerRoot() {
  AdServers* s = AdServers::Get();
  switch (CurrentFamily()) {
    case ChannelFamily::Google: return s->_AdServerIntl1 + "/ad2/";
    case ChannelFamily::Amazon: return s->_AdServerIntl3 + "/ad2/";
    case ChannelFamily::HuaWei: return s->_AdServerCn2 + "/ad2/";
    case ChannelFamily::Apple: return (s->_StoreCountry == "CN" ? s->_AdServerCn1 : s->_AdServerIntl2) + "/ad2/";
    case ChannelFamily::None: break;
  }
  return "";
}

std::string MgrData::GetAdTopServerRoot() {
  std::string root = GetAdServerRoot();
  if (root.empty()) return "";
  // The root is not empty here, so it ends in "/ad2/" and the subtraction can't go below zero.
  // "X/ad2/" becomes "X/adtop/".
  return root.substr(0, root.size() - std::string("/ad2/").size()) + "/adtop/";
}

void MgrData::RefreshAdCache() {
  if (isCachaAD) StartRoutine(LoadAdTextureComplete());
}

void MgrData::RefreshAdTopCache() {
  if (isCachaAD) StartRoutine(LoadAiAdTextureComplete());
}

// Both routines run interleaved. They don't collide, because each has its own folder, catalogue
// file and missing-texture collection.
void MgrData::StartAdCaches() {
  RefreshAdCache();
  RefreshAdTopCache();
}

// ---- missing-texture collections ----
// Names are compared as whole entries: "a.png" is not inside "ba.png|".

std::string MgrData::MissingText(AdTextureKind kind) const {
  return kind == AdTextureKind::AD ? ADMissingTexturePathCollection() : AIADMissingTexturePathCollection();
}

void MgrData::StoreMissingText(AdTextureKind kind, const std::string& text) {
  if (kind == AdTextureKind::AD)
    SetADMissingTexturePathCollection(text);
  else
    SetAIADMissingTexturePathCollection(text);
}

void MgrData::AddMissingTexture(AdTextureKind kind, const std::string& name) {
  // A name containing the separator would be read back as two entries.
  if (name.empty() || name.find('|') != std::string::npos) return;
  std::string text = MissingText(kind);
  for (const std::string& e : Entries(text))
    if (e == name) return;
  // Each entry carries its own trailing separator, so plain appending works: "a.png|" plus "b.png"
  // gives "a.png|b.png|".
  text += name + "|";
  eng::Log::Info(text);
  StoreMissingText(kind, text);
}

// Rebuilds the text without the name and stores it only if it changed. An absent name therefore
// normally costs no write, though dropped empty parts count as a change.
void MgrData::RemoveMissingTexture(AdTextureKind kind, const std::string& name) {
  std::string text = MissingText(kind);
  std::string kept;
  for (const std::string& e : Entries(text))
    if (e != name) kept += e + "|";
  if (kept != text) StoreMissingText(kind, kept);
}

// Returns a separate list, so a caller can walk it while DownloadTexture adds and removes stored
// entries.
std::vector<std::string> MgrData::ListMissingTextures(AdTextureKind kind) {
  std::vector<std::string> list = Entries(MissingText(kind));
  for (std::size_t i = 0; i < list.size(); ++i) eng::Log::Info(std::to_string(i) + " " + list[i]);
  return list;
}

// ---- one picture ----

eng::Routine MgrData::DownloadTexture(AdTextureKind kind, std::string prefix, std::string folder, std::string name) {
  // An item without this picture names just the extension.
  if (name == ".png" || name == ".jpg") co_return;
  // Checked before the name goes into an address or a file path. A refused name is not added to
  // the missing collection, so it is not queued for retry there.
  if (std::string why = RefusePictureName(name); !why.empty()) {
    eng::Log::Warning("promotion picture \"" + name + "\" refused: " + why);
    co_return;
  }
  if (StemOf(name).empty()) co_return;
  // The file is stored under the converted name, while the request and the missing collection keep
  // the catalogue's name, so a retry asks the server for the same picture.
  std::string saved = SavedPictureName(name);
  auto req = Request(prefix + name);
  co_await req->Send();
  // error holds the first failure from here on, and each later step runs only while it is empty. A
  // picture of exactly kMaxPictureBytes still passes.
  std::string error = req->error();
  if (error.empty() && req->bytes().size() > kMaxPictureBytes) error = "the picture is larger than 8 MB";
  if (error.empty() && req->bytes().empty()) error = "the picture is empty";
  if (error.empty()) {
    if (!EnsureFolder(folder))
      error = "cannot create " + folder;
    else
      WriteFileAtomically(folder + "/" + saved, req->text(), error);
  }
  // The outcome settles the bookkeeping: success takes the name off the missing collection, any
  // failure puts it on, and the next catalogue run tries it first.
  if (error.empty()) {
    RemoveMissingTexture(kind, name);
    eng::Log::Info("缓存路径：" + folder + "/" + name);
  } else {
    AddMissingTexture(kind, name);
    eng::Log::Warning(error + ":" + prefix + name);
  }
}

// ---- the panel's catalogue and pictures ----

eng::Routine MgrData::LoadAdTextureComplete() {
  if (Offline()) co_return;
  eng::Log::Info("-------------------------------------------LoadAdTextureComplete:开始缓存");
  std::string root = GetAdServerRoot();
  eng::Log::Info("AD服务器地址：" + root);
  eng::Log::Info("AD保存路径地址：" + eng::Application::persistentDataPath());
  eng::Log::Info("AD加载本地路径地址：" + LocalCachaUrl);
  co_await eng::WaitRealSeconds{0.1f};

  auto serverReq = Request(root + "AdConfig.json");
  co_await serverReq->Send();
  // Both early exits, here and after parsing, come before any cache write, so a bad answer leaves
  // the previous catalogue and pictures as they were.
  if (!serverReq->error().empty()) {
    eng::Log::Warning(serverReq->error() + ":" + root + "AdConfig.json");
    co_return;
  }
  // The raw text is kept because it is what gets written to the cache, not a re-encoded message.
  std::string serverBytes = serverReq->text();
  std::string error;
  std::optional<AdMessage> server = ReadAdMessage(serverBytes, error);
  if (!server) {
    eng::Log::Warning(error + " (" + root + "AdConfig.json)");
    co_return;
  }

  std::string folder = LocalCachaUrl + "AD/Texture";
  if (!Exists(folder)) {
    eng::Log::Info("AD/Texture文件夹不存在，需要创建新的文件夹");
    EnsureFolder(folder);
  }
  std::string cachePath = LocalCachaUrl + "AD/AdConfig.json";
  // With no cached catalogue the server's text is stored first. The local copy read next then has
  // the same versions, so the comparison below queues just the pictures that are not on disk.
  if (!Exists(cachePath)) {
    eng::Log::Info("AD/AdConfig 不存在，需要创建新的文件");
    if (!WriteFileAtomically(cachePath, serverBytes, error)) eng::Log::Warning(error);
  }

  // Stays empty if the cached file can't be read or parsed. In that case the comparison is skipped
  // and the list of downloads stays empty.
  std::optional<AdMessage> local;
  auto localReq = LocalRequest(LocalDownloadUrl + "AD/AdConfig.json");
  co_await localReq->Send();
  if (localReq->error().empty()) {
    local = ReadAdMessage(localReq->text(), error);
    if (!local) eng::Log::Warning(error + " (" + cachePath + ")");
  }

  std::string prefix = root + "Texture/";
  // Earlier failures go first, so a picture recovered here is found on disk by the comparison and
  // not fetched again when its version is current.
  for (const std::string& name : ListMissingTextures(AdTextureKind::AD))
    co_await DownloadTexture(AdTextureKind::AD, prefix, folder, name);

  double began = eng::Time::unscaledTime();
  bool chinese = IsChineseLanguage();
  std::vector<std::string> downloads;
  // Must use the same name conversion as DownloadTexture, or stored pictures would look absent and
  // be fetched on each run.
  auto onDisk = [&](const std::string& name) { return Exists(folder + "/" + SavedPictureName(name)); };
  if (local) {
    eng::Log::Info(" AD Local config");
    for (const AdItemMessage& item : server->ADItemMessages) {
      std::string button = (chinese ? item.TitleButtonTexNameCn : item.TitleButtonTexNameEn) + ".png";
      std::string icon = item.IconAdTexName + ".png";
      std::string poster = item.BigAdTexName + ".jpg";
      bool found = false;
      for (const AdItemMessage& mine : local->ADItemMessages) {
        if (mine.AppID != item.AppID) continue;
        eng::Log::Info("server/local " + std::to_string(item.Version) + " : " + std::to_string(mine.Version));
        // An older local entry does not count as found. Server version 3 against local 2 fetches
        // the item's flagged pictures again even if they are on disk; local 3 or 4 adds just the
        // absent ones.
        if (mine.Version < item.Version) continue;
        found = true;
        auto supplement = [&](bool flagged, const std::string& name, const char* what) {
          // Skips pictures the item is not flagged for, names that are just an extension, and
          // files already there.
          if (!flagged || StemOf(name).empty() || onDisk(name)) return;
          eng::Log::Info(std::string("[补充下载]") + what + " : " + folder + "/" + name);
          downloads.push_back(name);
        };
        supplement(item.RandomAdPoster, button, "_btnTexName");
        supplement(item.RandomAd, icon, "_iconTexName");
        supplement(item.RandomAdPoster, poster, "_bigAdTexName");
        break;
      }
      if (!found) {
        eng::Log::Info("[覆盖下载]" + button + "|" + icon + "|" + poster);
        // RandomAd covers the icon, RandomAdPoster the button and the poster. Unnamed pictures may
        // enter the list here; DownloadTexture drops a bare ".png" or ".jpg" without a request.
        if (item.RandomAd) downloads.push_back(icon);
        if (item.RandomAdPoster) {
          downloads.push_back(button);
          downloads.push_back(poster);
        }
      }
    }
  }

  std::string count = std::to_string(downloads.size());
  eng::Log::Info("需要下载的文件数量：" + count);
  for (std::size_t i = 0; i < downloads.size(); ++i) {
    eng::Log::Info(std::to_string(i) + "/" + count);
    co_await DownloadTexture(AdTextureKind::AD, prefix, folder, downloads[i]);
  }
  eng::Log::Info("-------------------------------------------LoadAdTextureComplete耗时:" +
                 std::to_string(eng::Time::unscaledTime() - began));
  // Written last on purpose of order: if the run is cut short, an older cached catalogue keeps its
  // old versions, so the next run sees the items as outdated and queues them again. Single failed
  // pictures are covered by the missing collection.
  if (!WriteFileAtomically(cachePath, serverBytes, error)) eng::Log::Warning(error);
}

// ---- the icon strip's catalogue and pictures ----

eng::Routine MgrData::LoadAiAdTextureComplete() {
  if (Offline()) co_return;
  eng::Log::Info("---------------------------------------------------LoadAiAdTextureComplete:开始缓存");
  std::string root = GetAdTopServerRoot();
  eng::Log::Info("AIAD服务器地址：" + root);
  eng::Log::Info("AIAD保存路径地址：" + eng::Application::persistentDataPath());
  eng::Log::Info("AIAD加载本地路径地址：" + LocalCachaUrl);
  co_await eng::WaitRealSeconds{0.1f};

  auto serverReq = Request(root + "AdTopConfig.json");
  co_await serverReq->Send();
  if (!serverReq->error().empty()) {
    eng::Log::Warning(serverReq->error() + ":" + root + "AdTopConfig.json");
    co_return;
  }
  std::string serverBytes = serverReq->text();
  std::string error;
  std::optional<AiAdMessage> server = ReadAiAdMessage(serverBytes, error);
  if (!server) {
    eng::Log::Warning(error + " (" + root + "AdTopConfig.json)");
    co_return;
  }

  std::string folder = LocalCachaUrl + "AIAD/Texture";
  if (!Exists(folder)) {
    eng::Log::Info("不存在AIAD/Texture文件夹，路径：" + folder);
    EnsureFolder(folder);
  }
  std::string cachePath = LocalCachaUrl + "AIAD/AdTopConfig.json";
  // A seeded catalogue matches the server's versions, so on a first run the check for the file on
  // disk decides what is fetched.
  if (!Exists(cachePath)) {
    eng::Log::Info("不存在AIAD/AdTopConfig.json文件，路径：" + cachePath);
    if (!WriteFileAtomically(cachePath, serverBytes, error)) eng::Log::Warning(error);
  }

  std::optional<AiAdMessage> local;
  auto localReq = LocalRequest(LocalDownloadUrl + "AIAD/AdTopConfig.json");
  co_await localReq->Send();
  if (localReq->error().empty()) {
    local = ReadAiAdMessage(localReq->text(), error);
    if (!local) eng::Log::Warning(error + " (" + cachePath + ")");
  }

  std::string prefix = root + "Texture/";
  for (const std::string& name : ListMissingTextures(AdTextureKind::AIAD))
    co_await DownloadTexture(AdTextureKind::AIAD, prefix, folder, name);

  double began = eng::Time::unscaledTime();
  int appId = CurrentAppID();
  ChannelFamily family = CurrentFamily();
  // These point into server and local, which live as long as the routine and must not be changed
  // while the lists are in use.
  std::vector<const AdUnitMessage*> serverUnits, localUnits;
  for (const AdUnitMessage& unit : server->ADUnitMessages) {
    if (unit.AppID != appId) continue;
    // This app's own unit supplies the ids to advertise; each id is then looked up in the server's
    // catalogue and, if there is one, the local copy.
    for (int id : UnitList(unit, family, server->Type != 0)) {
      for (const AdUnitMessage& u : server->ADUnitMessages)
        if (u.AppID == id) serverUnits.push_back(&u);
      // Without a local copy localUnits stays empty, so each unit in serverUnits ends up in the
      // downloads.
      if (local) {
        eng::Log::Info("AIAD 本地文件存在，需要对比版本号！");
        for (const AdUnitMessage& u : local->ADUnitMessages)
          if (u.AppID == id) localUnits.push_back(&u);
      } else {
        eng::Log::Info("AIAD 本地文件不存在，需要重新加载！");
      }
    }
  }
  eng::Log::Info("_unitList : " + std::to_string(serverUnits.size()));

  std::vector<std::string> downloads;
  for (const AdUnitMessage* unit : serverUnits) {
    std::string name = unit->iconName + ".png";
    bool current = false;
    for (const AdUnitMessage* mine : localUnits) {
      // A picture is kept only if a local entry is at least as new and the file exists. Server 5
      // and local 5 with no file downloads it; server 5 and local 4 downloads it even over an
      // existing file.
      if (mine->AppID != unit->AppID || mine->Version < unit->Version) continue;
      bool exists = Exists(folder + "/" + SavedPictureName(name));
      eng::Log::Info("该路径：" + folder + "/" + name + "  是否存在：" + (exists ? "true" : "false"));
      if (exists) {
        current = true;
        break;
      }
    }
    if (current) continue;
    eng::Log::Info("AIAD覆盖/新增下载" + name);
    downloads.push_back(name);
  }
  eng::Log::Info("AIAD Download count : " + std::to_string(downloads.size()));
  for (const std::string& name : downloads) co_await DownloadTexture(AdTextureKind::AIAD, prefix, folder, name);
  eng::Log::Info("---------------------------------------------------LoadAiAdTextureComplete耗时:" +
                 std::to_string(eng::Time::unscaledTime() - began));
  // Stored after the downloads, so an interrupted run leaves an older catalogue in place and its
  // outdated units are queued again next time.
  if (!WriteFileAtomically(cachePath, serverBytes, error)) eng::Log::Warning(error);
}

}  // namespace ft
