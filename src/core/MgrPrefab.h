#pragma once
// View templates put on screen (from the build or from bundles), views removed again,
// and the parental gate opened under the scene's "UI Root".
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace eng {
class Sprite;
}

namespace ft {

enum class TemplateSource { Auto = 0, Resources = 1, Bundle = 2 };

class MgrPrefab : public eng::Component {
  FT_COMPONENT(MgrPrefab, eng::Component)
  /// The bundle a view template or clip is stored in: the URL-escaped name without "%".
  static std::string BundleNameFor(const std::string& name);

  using OnCreated = std::function<void(eng::Object*)>;
  void InstantiateView(eng::Object* parent, const std::string& name, eng::Vec3 position, OnCreated onCreated,
                       int source = 0);
  void InstantiateView(eng::Object* parent, const std::string& name, OnCreated onCreated, int source = 0) {
    InstantiateView(parent, name, eng::Vec3{}, std::move(onCreated), source);
  }
  void InstantiateView(const std::string& name, eng::Vec3 position, OnCreated onCreated, int source = 0) {
    InstantiateView(nullptr, name, position, std::move(onCreated), source);
  }
  void LoadTemplate(const std::string& name, std::function<void(eng::TemplatePtr)> onLoaded, int source = 0);
  /// The sprite the template's sprite renderer shows, handed to `onSprite` (not called without one).
  void LoadSprite(const std::string& name, std::function<void(std::shared_ptr<eng::Sprite>)> onSprite, int source = 0);
  void DestroyView(eng::Object* view, float delay);
  /// Opens "Lock/NumLockView" under "UI Root"; `onSuccess` runs once the gate is passed. Null on failure.
  eng::Object* ShowParentalGate(std::function<void()> onSuccess);

 private:
  /// Calls `use` with the template from the source the rule picks; from a bundle, later.
  void WithTemplate(const std::string& name, int source, std::function<void(eng::TemplatePtr)> use);
  /// Whether `source` (0..2) takes templates from bundles.
  static bool FromBundle(int source);
  /// The sprite named by the root's sprite renderer in the template's data, or null.
  static std::shared_ptr<eng::Sprite> SpriteOfRenderer(const eng::Template& t);
  static void UnloadUnused();
};

}  // namespace ft
