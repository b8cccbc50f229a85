#pragma once
// Text in the world, drawn like a sprite by the cameras: `fontSize` world units per line,
// centred on its object (or starting or ending there), turned and scaled with the transform.
// It is rendered at the size it shows on screen, so it stays sharp at any zoom; the fonts
// are those of UILabel (Font.h).
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace eng {

class WorldLabel : public Renderer {
  FT_COMPONENT(WorldLabel, Renderer)
  std::string text;
  float fontSize = 0.5f;  // world units
  Color color = Color::White();
  TextAlign alignment = TextAlign::Center;
  bool bold = true;
  TextEffect effect = TextEffect::None;
  Color effectColor{0, 0, 0, 0.6f};
  float effectDistance = 0.03f;  // world units
  /// A text wider than this (world units) is drawn smaller to fit; 0: no limit.
  float maxWidth = 0;

  /// Width and height of the text in world units as drawn (fitted into `maxWidth`), before
  /// the transform's scale.
  Vec2 textSize() const;

  Bounds2D bounds() const override;
  void Draw(const View& view) override;

  static void Describe(TypeBuilder<WorldLabel>& t);

 private:
  TextStyle StyleFor(float pixelsPerUnit) const;
  /// The share of `fontSize` the text is drawn at (below 1 when it is fitted into `maxWidth`).
  float Fit() const;
  Vec2 Pivot() const;
  std::shared_ptr<Texture2D> tex_;
  std::string key_;
  mutable std::string measuredKey_;
  mutable Vec2 measured_;
};

}  // namespace eng
