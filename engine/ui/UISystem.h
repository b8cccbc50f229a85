#pragma once
// The UI pass: after every world camera has drawn, the enabled widgets draw on top, panel
// by panel in depth order, each clipped by its panel's region.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace eng {

class UIWidget;

class UISystem : public Service, public OverlayPass {
 public:
  UISystem();
  ~UISystem() override;
  int order() const override { return 110; }

  void Add(UIWidget* w);
  void Remove(UIWidget* w);
  /// A stamp later than every one given before: a widget takes one when first enabled.
  std::uint64_t NextEnableOrder() { return nextSequence_++; }
  /// Enabled widgets in drawing order.
  std::vector<UIWidget*> DrawOrder() const;
  int widgetsDrawn() const { return drawn_; }

  void DrawOverlay(SDL_Renderer* sdl, int screenW, int screenH) override;
  int overlayOrder() const override { return 0; }

 private:
  std::vector<UIWidget*> widgets_;
  std::uint64_t nextSequence_ = 1;
  int drawn_ = 0;
};

}  // namespace eng
