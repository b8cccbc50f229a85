/*
 * Loads build resources by putting a category's folder before the name, and gives null or empty
 * text instead of failing hard.
 */
#include "src/core/MgrResource.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ft {

FT_REGISTER_COMPONENT(MgrResource)

const char* MgrResource::FolderOf(int category) {
  // Indexed by the ResourceCategory values, so the order must match the enum: category 2 with "A"
  // loads "Prefabs/A".
  static const char* folders[] = {"", "Jsons/", "Prefabs/", "Animations/", "Textures/", "Audios/"};
  return (category >= 0 && category <= 5) ? folders[category] : nullptr;
}

eng::AssetPtr MgrResource::LoadResource(const std::string& name, int category) {
  const char* folder = FolderOf(category);
  if (!folder) return nullptr;
  return eng::Engine::Get().resources().Load(folder + name);
}

std::string MgrResource::LoadJsonText(const std::string& name) {
  auto text = std::dynamic_pointer_cast<eng::TextAsset>(LoadResource(name, ResourceCategory::JsonRoot));
  if (!text || text->text.empty()) {
    eng::Log::Warning("this is jsons is null !");
    return "";
  }
  return text->text;
}

}  // namespace ft
