#pragma once
// Base of the UI widgets below the UI root. A widget is a `width` x `height` rectangle in
// virtual pixels around its object's position, placed by `pivot` (normalised, 0 0 =
// bottom-left). Its colour tints it; its alpha multiplies with the alpha of every widget and
// panel above it, so fading a parent fades its children (colour does not propagate).
// Widgets draw after the world, panel by panel (panel depth first), then by widget depth,
// then in the order they were enabled; a widget belongs to the nearest UIPanel above it.
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

struct SDL_Renderer;

namespace eng {

class UIRoot;
class UIPanel;

/// Where a widget lands on screen this frame.
struct UIPlacement {
  Vec2 screen;           // the pivot point, screen pixels
  Vec2 sizePx;           // width and height in screen pixels (signed for mirroring)
  float rotation = 0;    // degrees, counter-clockwise
  float pixelScale = 1;  // screen pixels per virtual pixel, with the object's scale
  float alpha = 1;
};

class UIWidget : public Component {
  FT_COMPONENT(UIWidget, Component)
  int depth = 0;
  Color color = Color::White();
  float width = 100;
  float height = 100;
  Vec2 pivot{0.5f, 0.5f};

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  /// Alpha with every widget and panel above it.
  float finalAlpha() const;
  UIPanel* panel() const;
  /// The widget's rectangle on screen (unrotated).
  ScreenRect screenRect() const;
  UIPlacement Place() const;

  /// Draws the widget (called by the UI pass with the panel's clip set).
  virtual void DrawWidget(SDL_Renderer* sdl, const UIPlacement& where) {}

  void OnEnable() override;
  void OnDisable() override;
  /// Ties of depth draw in this order: when the widget was first enabled.
  std::uint64_t enableOrder() const { return enableOrder_; }

  static void Describe(TypeBuilder<UIWidget>& t);

 private:
  std::uint64_t enableOrder_ = 0;
};

/// Alpha of an object's UI chain (widgets and panels on it and above it).
float UIChainAlpha(const Object* o);
/// For the UI camera: the drawing depth of the object's widget (panel depth first), if it has one.
std::optional<int> UIDrawDepth(Object& o);
/// For the UI camera: false when a clipping panel above the object hides that screen point.
bool UIVisibleAt(Object& o, Vec2 screen);
/// Screen pixels per virtual pixel for an object below `root` (or the reference scale without one).
float UIPixelScale(const UIRoot* root);

}  // namespace eng
