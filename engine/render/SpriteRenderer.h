#pragma once
// Draws one sprite at its object's transform: colour and alpha, flips, and an optional
// tiled mode that repeats the sprite over `size` (world units) for ground strips.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

enum class SpriteDrawMode { Simple = 0, Tiled = 1 };

class SpriteRenderer : public Renderer {
  FT_COMPONENT(SpriteRenderer, Renderer)
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Tiled mode: the area covered, in world units, around the sprite's pivot.
  Vec2 size{0, 0};

  /// Sets the sprite by "atlas/name", or by a name in the current sprite's atlas; false when not found.
  bool SetSprite(const std::string& name);

  Bounds2D bounds() const override;
  void Draw(const View& view) override;

  static void Describe(TypeBuilder<SpriteRenderer>& t);

 private:
  Vec2 DrawnSize() const;
};

}  // namespace eng

FT_ENUM(eng::SpriteDrawMode, {"Simple", 0}, {"Tiled", 1})
