/*
 * Keeps the enabled widgets and draws them as an overlay of the render system. Widgets enter and
 * leave the list as they are enabled and disabled; it holds plain pointers, so a widget must be
 * removed before it dies. The order is sorted afresh for each pass, so a changed depth needs no
 * notice.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/render/Draw.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace eng {

UISystem::UISystem() { Engine::Get().Service<RenderSystem>().AddOverlay(this); }

UISystem::~UISystem() {
  if (Engine::Exists())
    if (auto* rs = Engine::Get().FindService<RenderSystem>()) rs->RemoveOverlay(this);
}

void UISystem::Add(UIWidget* w) {
  if (std::find(widgets_.begin(), widgets_.end(), w) != widgets_.end()) return;
  widgets_.push_back(w);
}

void UISystem::Remove(UIWidget* w) { std::erase(widgets_, w); }

namespace {
// Panel depths from the outermost panel in, so a panel inside another draws with it.
std::vector<int> PanelPath(const UIPanel* p) {
  std::vector<int> path;
  for (; p; p = p->parentPanel()) path.push_back(p->depth);
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

std::vector<UIWidget*> UISystem::DrawOrder() const {
  struct Item {
    UIWidget* w;
    UIPanel* panel;
    std::vector<int> path;
  };
  std::vector<Item> items;
  items.reserve(widgets_.size());
  for (UIWidget* w : widgets_) {
    UIPanel* p = w->panel();
    items.push_back({w, p, PanelPath(p)});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.panel != b.panel) {
      // Paths compare element by element: {0, 5} comes before {1}, and {1} before {1, 0}, so an
      // outer panel draws before those inside it. Widgets without a panel have an empty path and
      // come first.
      if (a.path != b.path) return a.path < b.path;
      // Equal depths: the panel made first draws first, each panel's widgets together.
      if (!a.panel || !b.panel) return !a.panel && b.panel;
      return a.panel->sequence() < b.panel->sequence();
    }
    if (a.w->depth != b.w->depth) return a.w->depth < b.w->depth;
    return a.w->enableOrder() < b.w->enableOrder();
  });
  std::vector<UIWidget*> out;
  for (auto& i : items) out.push_back(i.w);
  return out;
}

void UISystem::DrawOverlay(SDL_Renderer* sdl, int screenW, int screenH) {
  drawn_ = 0;
  ScreenRect full{0, 0, float(screenW), float(screenH)};
  UIPanel* clipPanel = nullptr;
  bool first = true;
  for (UIWidget* w : DrawOrder()) {
    UIPanel* p = w->panel();
    // DrawOrder() keeps a panel's widgets together, so the clip changes only between panels.
    // `first` covers an opening widget without a panel, whose null would look unchanged.
    if (first || p != clipPanel) {
      ScreenRect clip = p ? p->ClipRect() : full;
      draw::SetClip(sdl, &clip);
      clipPanel = p;
      first = false;
    }
    UIPlacement where = w->Place();
    if (where.alpha <= 0.002f) continue;
    w->DrawWidget(sdl, where);
    drawn_++;
  }
  draw::SetClip(sdl, nullptr);
}

}  // namespace eng
