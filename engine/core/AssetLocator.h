#pragma once
#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace eng {

/// Finds an asset of type A by path; specialise for assets that do not live in the resource folders.
/// The asset at a resource path from the running engine's resource folders.
AssetPtr LoadAssetByPath(const std::string& path);

template <class A>
struct AssetLocator {
  static std::shared_ptr<A> Find(const std::string& path) {
    return std::dynamic_pointer_cast<A>(LoadAssetByPath(path));
  }
};

}  // namespace eng
