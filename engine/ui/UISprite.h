#pragma once
// A sprite of an atlas as a UI widget ("atlas/name"). Simple sprites stretch to the widget;
// Sliced ones keep `border` virtual pixels at the sides unstretched (x = left and right,
// y = top and bottom); Filled ones show the left `fillAmount` part (progress bars).
// With width or height 0 the sprite's own size (SVG units) is used.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/UIWidget.h"

namespace eng {

enum class UISpriteType { Simple = 0, Sliced = 1, Filled = 2 };

class UISprite : public UIWidget {
  FT_COMPONENT(UISprite, UIWidget)
  std::shared_ptr<Sprite> sprite;
  UISpriteType type = UISpriteType::Simple;
  Vec2 border{0, 0};
  float fillAmount = 1;
  bool flipX = false;

  /// The sprite's name within its atlas ("" without a sprite).
  std::string spriteName() const { return sprite ? sprite->spriteName() : ""; }
  /// Shows another sprite of the same atlas (or "atlas/name"); false when there is none.
  bool SetSpriteName(const std::string& name);
  std::shared_ptr<SpriteAtlas> atlas() const;
  /// Sets width and height to the sprite's own size.
  void MakePixelPerfect();

  void Awake() override;
  void DrawWidget(SDL_Renderer* sdl, const UIPlacement& where) override;

  static void Describe(TypeBuilder<UISprite>& t);
};

/// Any picture as a widget, for example one downloaded at run time.
class UITexture : public UIWidget {
  FT_COMPONENT(UITexture, UIWidget)
  std::shared_ptr<Texture2D> mainTexture;

  void SetTexture(std::shared_ptr<Texture2D> t) { mainTexture = std::move(t); }
  void MakePixelPerfect();
  void DrawWidget(SDL_Renderer* sdl, const UIPlacement& where) override;

  static void Describe(TypeBuilder<UITexture>& t);
};

}  // namespace eng

FT_ENUM(eng::UISpriteType, {"Simple", 0}, {"Sliced", 1}, {"Filled", 2})
