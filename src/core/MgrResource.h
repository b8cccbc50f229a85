#pragma once
// Build resources by name below a category folder.
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace ft {

enum class ResourceCategory {
  Root = 0,
  JsonRoot = 1,
  PrefabRoot = 2,
  AnimationRoot = 3,
  TextureRoot = 4,
  AudioRoot = 5
};

class MgrResource : public eng::Component {
  FT_COMPONENT(MgrResource, eng::Component)
  /// Folder prefix of a category ("Prefabs/"); null for a value outside the table.
  static const char* FolderOf(int category);

  /// The build resource folder + name, or null when missing (or the category is unknown).
  eng::AssetPtr LoadResource(const std::string& name, int category);
  eng::AssetPtr LoadResource(const std::string& name, ResourceCategory category) {
    return LoadResource(name, int(category));
  }
  template <class T>
  std::shared_ptr<T> LoadResource(const std::string& name, ResourceCategory category) {
    return std::dynamic_pointer_cast<T>(LoadResource(name, int(category)));
  }
  /// The text of "Jsons/" + name; empty (with a warning) when missing or empty.
  std::string LoadJsonText(const std::string& name);
};

}  // namespace ft
