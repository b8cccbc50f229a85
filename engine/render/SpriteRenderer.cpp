/*
 * Places a sprite in the world and draws it, either as one quad or as a grid of tiles cut to an
 * area. bounds() gives the world box that decides whether Draw is called, so both must agree on
 * the size covered. Draw converts the transform to screen pixels, asks the sprite for a texture of
 * that size and hands it to the draw functions.
 */
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/render/Draw.h"

namespace eng {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite);
  t.field("color", &SpriteRenderer::color);
  t.field("flipX", &SpriteRenderer::flipX);
  t.field("flipY", &SpriteRenderer::flipY);
  t.field("drawMode", &SpriteRenderer::drawMode);
  t.field("size", &SpriteRenderer::size);
}
FT_REGISTER_COMPONENT(SpriteRenderer)

bool SpriteRenderer::SetSprite(const std::string& name) {
  std::shared_ptr<Sprite> s;
  // A bare name is looked up only in the current sprite's atlas, with no fallback to resources. A
  // failed lookup leaves the current sprite in place.
  if (name.find('/') == std::string::npos && sprite && !sprite->atlasName().empty()) {
    if (auto atlas = SpriteAtlas::Find(sprite->atlasName())) s = atlas->Get(name);
  } else {
    s = FindSprite(name);
  }
  if (!s) return false;
  sprite = s;
  return true;
}

// Uses the same test as Draw: tiled mode without a positive size falls back to the plain sprite.
Vec2 SpriteRenderer::DrawnSize() const {
  if (drawMode == SpriteDrawMode::Tiled && size.x > 0 && size.y > 0) return size;
  return sprite ? sprite->size() : Vec2{};
}

Bounds2D SpriteRenderer::bounds() const {
  Bounds2D b;
  if (!sprite) return b;  // a transparent sprite still counts as seen, as a hidden frame does
  Vec2 sz = DrawnSize();
  Vec2 piv = sprite->pivot();
  // Corners relative to the pivot: a 2 x 1 sprite with a centre pivot spans (-1, -0.5) to (1,
  // 0.5). All four are transformed, because under rotation any of them can be the outermost.
  Vec2 lo{-piv.x * sz.x, -piv.y * sz.y}, hi{(1 - piv.x) * sz.x, (1 - piv.y) * sz.y};
  const Vec2 corners[4] = {lo, hi, {lo.x, hi.y}, {hi.x, lo.y}};
  Vec2 world[4];
  transform().TransformPoints(corners, world, 4);
  for (Vec2 c : world) b.Add(c);
  return b;
}

void SpriteRenderer::Draw(const View& view) {
  if (!sprite) return;
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  Vec2 pos = view.ToScreen(t.position().xy());
  float rot = t.rotation() - view.rotation;
  float k = view.pixelsPerUnit;
  if (drawMode == SpriteDrawMode::Tiled && size.x > 0 && size.y > 0) {
    // Repeat whole tiles across the area; the last row and column are cut from the tile.
    Vec2 tile = sprite->size();
    if (tile.x <= 0 || tile.y <= 0) return;
    float tw = tile.x * std::fabs(scale.x) * k, th = tile.y * std::fabs(scale.y) * k;
    SDL_Texture* tex = sprite->TextureFor(tw, th);
    if (!tex) return;
    // The raster may differ in size from the tile on screen, so cuts are worked out in the
    // texture's own texels.
    int texW = 0, texH = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
    Vec2 piv = sprite->pivot();
    float areaW = size.x * std::fabs(scale.x) * k, areaH = size.y * std::fabs(scale.y) * k;
    // Screen y grows downwards while the pivot counts from the bottom, hence 1 - piv.y.
    float left = pos.x - piv.x * areaW, top = pos.y - (1 - piv.y) * areaH;
    // The slack keeps float error from adding a sliver: 3.0002 tiles count as 3, not 4.
    int nx = int(std::ceil(areaW / tw - 1e-3f)), ny = int(std::ceil(areaH / th - 1e-3f));
    // Counts the tiles of the whole area, before those out of sight are left out.
    if (nx * ny > 4096) return;
    bool turned = std::fabs(std::remainder(rot, 360.f)) >= 0.01f;
    // A long strip of ground is mostly off screen: an upright area only visits the tiles in sight.
    int i0 = 0, i1 = nx, j0 = 0, j1 = ny;
    // left and top describe the unturned area, so a turned one must visit every tile. With left =
    // -1000 and tiles of 100, i0 is 9: one spare tile before the first in sight.
    if (!turned) {
      i0 = std::max(0, int(std::floor(-left / tw)) - 1),
      i1 = std::min(nx, int(std::ceil((view.screenW - left) / tw)) + 1);
      j0 = std::max(0, int(std::floor(-top / th)) - 1),
      j1 = std::min(ny, int(std::ceil((view.screenH - top) / th)) + 1);
    }
    for (int j = j0; j < j1; ++j)
      for (int i = i0; i < i1; ++i) {
        // For an area of 250 and tiles of 100, the third column is 50 wide and takes 64 of 128
        // texels.
        float w = std::min(tw, areaW - i * tw), h = std::min(th, areaH - j * th);
        SDL_Rect src{0, 0, std::max(1, int(texW * w / tw + 0.5f)), std::max(1, int(texH * h / th + 0.5f))};
        // Overlap by a pixel so no seams show between tiles.
        ScreenRect dst{std::floor(left + i * tw), std::floor(top + j * th), std::ceil(w) + 1, std::ceil(h) + 1};
        if (turned)  // every tile turns about the area's pivot, so the area turns as one piece
          draw::RectTurned(view.sdl, tex, &src, dst, {pos.x - dst.x, pos.y - dst.y}, rot, color);
        else
          draw::Rect(view.sdl, tex, &src, dst, color);
      }
    return;
  }
  Vec2 sz = sprite->size();
  // The sign carries mirroring, so a flip and a negative scale on the same axis cancel out; the
  // texture is asked for by absolute size.
  float w = sz.x * scale.x * k, h = sz.y * scale.y * k;
  SDL_Texture* tex = sprite->TextureFor(std::fabs(w), std::fabs(h));
  if (flipX) w = -w;
  if (flipY) h = -h;
  draw::Quad(view.sdl, tex, pos.x, pos.y, w, h, sprite->pivot(), rot, color);
}

}  // namespace eng
