#pragma once
// Text as a UI widget: `fontSize` virtual pixels, wrapped to `width` when `width` > 0 (else one
// line per paragraph), aligned left, centre or right; an optional shadow or outline. The text
// is rendered at the screen's real pixel size, so it stays sharp. Chinese and Japanese
// texts use the CJK font.
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIWidget.h"

namespace eng {

class UILabel : public UIWidget {
  FT_COMPONENT(UILabel, UIWidget)
  std::string text;
  float fontSize = 32;
  TextAlign alignment = TextAlign::Center;
  bool bold = true;
  bool richText = true;
  TextEffect effect = TextEffect::None;
  Color effectColor{0, 0, 0, 0.6f};
  float effectDistance = 2;
  float spacingY = 1;

  UILabel() {
    width = 0;
    height = 0;
  }
  /// Size of the printed text in virtual pixels (after the last draw or a fresh layout).
  Vec2 printedSize();

  void DrawWidget(SDL_Renderer* sdl, const UIPlacement& where) override;

  static void Describe(TypeBuilder<UILabel>& t);

 private:
  TextStyle StyleFor(float pixelScale) const;
  std::shared_ptr<Texture2D> tex_;
  std::string key_;
};

}  // namespace eng
