/*
 * Finds view templates by name, in the build or in bundles, and makes, reads or removes objects.
 * InstantiateView, LoadTemplate and LoadSprite pass through WithTemplate, which picks the source
 * and hands the template to a callback: during the call from the build, later from a bundle. A
 * caller must therefore not count on the view existing when the call returns. The parental gate
 * skips that path and reads its template straight from the build, so it can return the finished
 * object.
 */
#include "src/core/MgrPrefab.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/BundleName.h"
#include "engine/ui/UIRoot.h"
#include "src/core/App.h"
#include "src/core/GateView.h"
#include "src/core/MgrBundle.h"
#include "src/core/MgrResource.h"
#include "src/core/MgrTool.h"

namespace ft {

FT_REGISTER_COMPONENT(MgrPrefab)

std::string MgrPrefab::BundleNameFor(const std::string& name) { return eng::BundleNameFor(name); }

void MgrPrefab::UnloadUnused() { eng::Engine::Get().resources().UnloadUnused(); }

// Auto follows the app's _AssetType; with no App instance it means the build. An explicit
// Resources or Bundle ignores that setting.
bool MgrPrefab::FromBundle(int source) {
  return source == int(TemplateSource::Bundle) ||
         (source == int(TemplateSource::Auto) && App::Instance() && App::Instance()->_AssetType == AssetSource::Bundle);
}

void MgrPrefab::WithTemplate(const std::string& name, int source, std::function<void(eng::TemplatePtr)> use) {
  // A source outside 0..2 ends here without calling `use`, so the caller's callback never runs.
  if (source < 0 || source > 2) return;
  if (!FromBundle(source)) {
    MgrResource* resources = App::GetResource();
    if (!resources) eng::Log::Error("MgrPrefab: no resource service to load \"" + name + "\"");
    use(resources ? resources->LoadResource<eng::Template>(name, ResourceCategory::PrefabRoot) : nullptr);
    return;
  }
  MgrBundle* bundles = App::GetBundle();
  if (!bundles) {
    eng::Log::Error("MgrPrefab: no bundle service to load \"" + name + "\"");
    use(nullptr);
    return;
  }
  StartRoutine(bundles->LoadAsset(
      BundleNameFor(name), name,
      [use](eng::AssetPtr asset) {
        // Only a real template reaches `use` here, while the build path and a missing bundle
        // service may hand it null.
        if (auto t = std::dynamic_pointer_cast<eng::Template>(asset)) use(t);
      },
      true));
}

void MgrPrefab::InstantiateView(eng::Object* parent, const std::string& name, eng::Vec3 position, OnCreated onCreated,
                                int source) {
  eng::Ref<eng::Object> parentRef(parent);
  // An empty Ref alone cannot tell "no parent was asked for" from "the parent is gone", so the
  // first case is remembered apart.
  bool hadParent = parent != nullptr;
  WithTemplate(name, source, [parentRef, hadParent, position, onCreated, name](eng::TemplatePtr t) {
    if (!t) {
      eng::Log::Error("no view template \"" + name + "\"");
      return;
    }
    if (hadParent && !parentRef) return;  // the parent went away while the bundle loaded
    eng::Object* view = eng::Instantiate(*t, parentRef.get());
    if (!view) return;
    if (hadParent)
      view->transform().setLocalPosition(position);
    else
      view->transform().setPosition(position);
    if (onCreated) onCreated(view);
  });
}

void MgrPrefab::LoadTemplate(const std::string& name, std::function<void(eng::TemplatePtr)> onLoaded, int source) {
  WithTemplate(name, source, [onLoaded](eng::TemplatePtr t) {
    if (t && onLoaded) onLoaded(t);
  });
}

std::shared_ptr<eng::Sprite> MgrPrefab::SpriteOfRenderer(const eng::Template& t) {
  if (!t.doc.is_object()) return nullptr;
  auto components = t.doc.find("components");
  if (components == t.doc.end() || !components->is_array()) return nullptr;
  // Only the components listed at the template's root are searched, and the first SpriteRenderer
  // decides: if its sprite is absent or not a string, the search ends with null.
  for (const auto& c : *components) {
    if (!c.is_object()) continue;
    auto type = c.find("type");
    if (type == c.end() || *type != "SpriteRenderer") continue;
    auto sprite = c.find("sprite");
    if (sprite == c.end() || !sprite->is_string()) return nullptr;
    return eng::AssetLocator<eng::Sprite>::Find(sprite->get<std::string>());
  }
  return nullptr;
}

void MgrPrefab::LoadSprite(const std::string& name, std::function<void(std::shared_ptr<eng::Sprite>)> onSprite,
                           int source) {
  if (source < 0 || source > 2) return;
  if (FromBundle(source)) {
    // A bundle's template is read as it stands: no instance of it ever runs.
    WithTemplate(name, source, [onSprite](eng::TemplatePtr t) {
      if (!t) return;
      if (auto sprite = SpriteOfRenderer(*t); sprite && onSprite) onSprite(sprite);
    });
    return;
  }
  WithTemplate(name, source, [onSprite](eng::TemplatePtr t) {
    if (!t) return;
    // A quiet copy is read and thrown away at once.
    eng::Object* copy = eng::Instantiate(*t);
    if (!copy) return;
    copy->SetActive(false);
    auto* renderer = copy->GetComponent<eng::SpriteRenderer>();
    // The callback runs while the copy still exists; it gets a shared pointer, so the sprite may
    // be kept after the copy is destroyed.
    if (onSprite && renderer && renderer->sprite) onSprite(renderer->sprite);
    eng::Object::DestroyImmediate(copy);
  });
}

void MgrPrefab::DestroyView(eng::Object* view, float delay) {
  // The Ref allows for the view being destroyed by other means during the delay; unused resources
  // are unloaded even then. Unloading comes after the view is destroyed, so that resources only
  // the view held can go with it.
  auto destroy = [ref = eng::Ref<eng::Object>(view)] {
    if (ref) eng::Object::DestroyImmediate(ref.get());
    UnloadUnused();
  };
  MgrTool* tool = App::GetTool();
  if (delay != 0 && !tool) eng::Log::Warning("MgrPrefab: no tool service to wait for, the view goes at once");
  // With a delay of 0 the view is gone when this call returns. Otherwise it waits in game time
  // (`false`), so a stopped time scale keeps it on screen.
  if (delay == 0 || !tool)
    destroy();
  else
    tool->DelayCall(delay, destroy, false);
}

eng::Object* MgrPrefab::ShowParentalGate(std::function<void()> onSuccess) {
  MgrResource* resources = App::GetResource();
  if (!resources) {
    eng::Log::Error("MgrPrefab: no resource service to show the parental gate");
    return nullptr;
  }
  auto t = resources->LoadResource<eng::Template>("Lock/NumLockView", ResourceCategory::Root);
  if (!t) {
    eng::Log::Error("MgrPrefab: no parental gate template \"Lock/NumLockView\"");
    return nullptr;
  }
  auto roots = eng::Engine::Get().world().FindObjectsOfType<eng::UIRoot>();
  if (roots.empty()) {
    eng::Log::Info("scenes is no UI Root !");
    return nullptr;
  }
  eng::UIRoot* root = nullptr;
  // The name must match exactly; a UIRoot with another name is not used in its place.
  for (auto* r : roots)
    if (r->name() == "UI Root") {
      root = r;
      break;
    }
  if (!root) {
    eng::Log::Info("sences is UIRoot name is not UI Root !");
    return nullptr;
  }
  eng::Object* gate = eng::Instantiate(*t, root->gameObject());
  if (!gate) return nullptr;
  gate->transform().setLocalPosition({0, 0, 0});
  gate->transform().setLocalEulerAngles({0, 0, 0});
  gate->transform().setLocalScale({1, 1, 1});
  gate->setLayer(root->gameObject()->layer());
  for (auto& c : gate->components())
    if (auto* view = dynamic_cast<GateView*>(c.get())) {
      // onSuccess is moved away here, so the loop must stop after the first GateView: a second one
      // would get a moved-from function.
      view->SetActions(std::move(onSuccess), nullptr);
      break;
    }
  // The back key closes the gate first.
  if (const eng::TypeInfo* quitType = eng::TypeRegistry::Find("QuitApp")) {
    eng::Component* quit = nullptr;
    // The first active object with the component is taken; without one the gate still opens and is
    // returned, just not registered.
    eng::Engine::Get().world().ForEachObject([&](eng::Object& o) {
      if (!quit && o.activeInHierarchy()) quit = o.GetComponent(*quitType);
    });
    if (quit) quit->CallMethod("RegisterView", gate);
  }
  return gate;
}

}  // namespace ft
