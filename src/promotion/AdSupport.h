#pragma once
// What the promotion views share: where a picture is read from (the cache or the server),
// loading it, opening an app's store page behind the parental gate, the back-key
// registration.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"

namespace ft {

/// LocalDownloadUrl + cacheFolder + picture when the cache holds it, else serverRoot + "Texture/" + picture.
/// `cacheFolder` is "AD/Texture/" or "AIAD/Texture/".
std::string PictureAddress(const std::string& cacheFolder, const std::string& serverRoot, const std::string& picture);

/// One picture request: on success `*texture` holds it, else `*error` says why.
/// Hostile names are refused without a request.
eng::Routine LoadPicture(std::string picture, std::string address, std::shared_ptr<eng::Texture2D>* texture,
                         std::string* error);

/// Opens a store address, through the parental gate when the build's _UseKidLock is set.
void OpenStorePage(const std::string& address);

/// Lets the scene's back-key handler close `view` first, when the scene has one.
void RegisterWithBackKey(eng::Object* view);

/// The network is unreachable: nothing is fetched and the button does not show.
bool Offline();

/// The scene's "UI Root" object, or null.
eng::Object* FindUIRoot();

}  // namespace ft
