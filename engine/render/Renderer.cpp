/*
 * Ties a renderer's life to the render system's lists: enabling adds it, disabling or destroying
 * takes it out. It also turns the sorting layer name into the index that DrawCamera sorts by
 * first.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
  t.field("sortingLayer", &Renderer::sortingLayer);
  t.field("sortingOrder", &Renderer::sortingOrder);
}
FT_REGISTER_COMPONENT(Renderer)

const std::vector<std::string>& SortingLayers::Names() {
  // The position is the drawing order, so later names cover earlier ones.
  static const std::vector<std::string> names = {"Background", "Far",     "Default", "Middle",
                                                 "Foreground", "Effects", "Front",   "UI"};
  return names;
}

int SortingLayers::IndexOf(const std::string& name) {
  const auto& n = Names();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return int(i);
  return -1;
}

int Renderer::sortingLayerIndex() const {
  // The name is looked up again only when it changes. An unknown one is cached as "Default", index
  // 2, so it warns once and not every frame.
  if (layerCache_ == -2 || layerCacheName_ != sortingLayer) {
    layerCacheName_ = sortingLayer;
    layerCache_ = SortingLayers::IndexOf(sortingLayer);
    if (layerCache_ < 0) {
      Log::Warning("object \"" + object().name() + "\": unknown sorting layer \"" + sortingLayer +
                   "\", drawn with \"Default\"");
      layerCache_ = SortingLayers::IndexOf("Default");
    }
  }
  return layerCache_;
}

// Answers from the last finished Render, and is false for a camera without a slot.
bool Renderer::IsVisibleFrom(const Camera* camera) const {
  auto* rs = Engine::Get().FindService<RenderSystem>();
  int slot = rs ? rs->CameraSlot(camera) : -1;
  return slot >= 0 && ((visibleMask_ >> slot) & 1);
}

// A renderer freed without its disable callback (a whole scene torn down at once) must
// still leave the draw lists, or the next frame reads freed memory.
Renderer::~Renderer() {
  if (slot_ < 0 || !Engine::Exists()) return;
  if (auto* rs = Engine::Get().FindService<RenderSystem>()) rs->ForgetRenderer(this);
}

void Renderer::OnEnable() { Engine::Get().Service<RenderSystem>().AddRenderer(this); }

void Renderer::OnDisable() {
  if (auto* rs = Engine::Get().FindService<RenderSystem>()) rs->RemoveRenderer(this);
}

}  // namespace eng
