/*
 * Helpers shared by the promotion's views: finding and loading pictures, opening store pages
 * behind the parental gate, and looking up objects in the world. PictureAddress() and
 * LoadPicture() work as a pair: the first returns an address under LocalDownloadUrl for a cached
 * picture, and the second knows by that prefix to read it locally.
 */
#include "src/promotion/AdSupport.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/UIRoot.h"
#include "src/core/App.h"
#include "src/core/MgrPrefab.h"
#include "src/promotion/AdCatalog.h"
#include "src/promotion/AdServers.h"
#include "src/screens/QuitApp.h"
#include "src/services/MgrData.h"

namespace ft {

std::string PictureAddress(const std::string& cacheFolder, const std::string& serverRoot, const std::string& picture) {
  MgrData* data = App::GetData("the promotion");
  std::string saved = SavedPictureName(picture);
  std::error_code ec;
  // The cache is searched under the saved name, but the server is asked for the full one, "?t="
  // part included. With the error code overload a failed look at the disk does not throw; it
  // counts as not cached.
  if (data && std::filesystem::is_regular_file(data->LocalCachaUrl + cacheFolder + saved, ec))
    return data->LocalDownloadUrl + cacheFolder + saved;
  return serverRoot + "Texture/" + picture;
}

// Takes its texts by value, because the routine suspends and a caller's string could be gone when
// it resumes. The two pointers must stay valid until it ends. A null texture afterwards means
// failure, with the reason in `error`.
eng::Routine LoadPicture(std::string picture, std::string address, std::shared_ptr<eng::Texture2D>* texture,
                         std::string* error) {
  texture->reset();
  // Checked before any request is made, even if the address was built from the same name.
  if (std::string why = RefusePictureName(picture); !why.empty()) {
    *error = "promotion picture \"" + picture + "\" refused: " + why;
    co_return;
  }
  // Pictures already in the cache are read from it; everything else comes from the server.
  MgrData* data = App::GetData();
  // Every address starts with an empty prefix, so without the emptiness test an unset
  // LocalDownloadUrl would make server addresses look cached.
  bool cached = data && !data->LocalDownloadUrl.empty() && address.rfind(data->LocalDownloadUrl, 0) == 0;
  auto req = cached ? eng::WebRequest::GetLocal(address) : eng::WebRequest::Get(address);
  req->timeoutSeconds = AdServers::Get()->_AdTimeout;
  co_await req->Send();
  if (!req->error().empty()) {
    *error = req->error() + ":" + address;
    co_return;
  }
  // Tested on the received bytes before decoding; exactly 8388608 bytes still passes.
  if (req->bytes().size() > kMaxPictureBytes) {
    *error = "the picture is larger than 8 MB:" + address;
    co_return;
  }
  std::string decodeError;
  *texture = eng::Texture2D::FromBytes(req->bytes(), decodeError);
  if (!*texture) *error = decodeError + ":" + address;
}

void OpenStorePage(const std::string& address) {
  if (address.empty()) return;
  // Without the root the lock's setting is unknown: the gate would be needed and cannot be shown.
  App* app = App::Instance();
  // The page opens directly only when the root exists and its lock is off. Otherwise the gate gets
  // a callback with its own copy of the address, so it does not depend on the caller's string.
  // Without the prefab service nothing opens.
  if (app && !app->_UseKidLock)
    eng::Application::OpenURL(address);
  else if (MgrPrefab* prefabs = App::GetPrefab("the store links"))
    prefabs->ShowParentalGate([address] { eng::Application::OpenURL(address); });
}

void RegisterWithBackKey(eng::Object* view) {
  if (!view) return;
  // The view goes to the first QuitApp whose object is active; if none is, it is not registered.
  for (QuitApp* quit : eng::Engine::Get().world().FindObjectsOfType<QuitApp>())
    if (quit->gameObject()->activeInHierarchy()) return quit->RegisterView(view);
}

bool Offline() { return eng::Application::internetReachability() == eng::NetworkReachability::NotReachable; }

// Other roots may exist, so the name must match exactly; the result is null when none does.
eng::Object* FindUIRoot() {
  for (eng::UIRoot* r : eng::Engine::Get().world().FindObjectsOfType<eng::UIRoot>())
    if (r->name() == "UI Root") return r->gameObject();
  return nullptr;
}

}  // namespace ft
