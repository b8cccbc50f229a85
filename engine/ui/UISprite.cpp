/*
 * Draws sprites and plain textures into the placement the UI pass hands over. Simple sprites and
 * textures are one quad, filled sprites one cut rectangle and sliced ones up to nine. Rotation and
 * flipX take effect on the quad path; the other two work on an upright rectangle. A sprite is
 * asked for its texture at the needed pixel size on every draw.
 */
#include "engine/ui/UISprite.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/render/Draw.h"

namespace eng {

void UISprite::Describe(TypeBuilder<UISprite>& t) {
  t.field("sprite", &UISprite::sprite);
  t.field("type", &UISprite::type);
  t.field("border", &UISprite::border);
  t.field("fillAmount", &UISprite::fillAmount);
  t.field("flipX", &UISprite::flipX);
  t.method("MakePixelPerfect", &UISprite::MakePixelPerfect);
}
FT_REGISTER_COMPONENT(UISprite)

void UITexture::Describe(TypeBuilder<UITexture>& t) { t.field("mainTexture", &UITexture::mainTexture); }
FT_REGISTER_COMPONENT(UITexture)

void UISprite::Awake() {
  // One missing side is enough to replace both.
  if (sprite && (width <= 0 || height <= 0)) MakePixelPerfect();
}

std::shared_ptr<SpriteAtlas> UISprite::atlas() const {
  return sprite && !sprite->atlasName().empty() ? SpriteAtlas::Find(sprite->atlasName()) : nullptr;
}

bool UISprite::SetSpriteName(const std::string& name) {
  std::shared_ptr<Sprite> s;
  // A bare name is looked up in the current sprite's atlas, so it needs a sprite that already has
  // one. On failure the old sprite stays.
  if (name.find('/') == std::string::npos) {
    if (auto a = atlas()) s = a->Get(name);
  } else {
    s = FindSprite(name);
  }
  if (!s) return false;
  sprite = std::move(s);
  return true;
}

void UISprite::MakePixelPerfect() {
  if (!sprite) return;
  width = sprite->nativeSize().x;
  height = sprite->nativeSize().y;
}

void UISprite::DrawWidget(SDL_Renderer* sdl, const UIPlacement& p) {
  if (!sprite) return;
  // p.alpha already includes this widget's own color.a, so multiplying it in again would fade
  // twice.
  Color c{color.r, color.g, color.b, p.alpha};
  float w = p.sizePx.x, h = p.sizePx.y;
  if (type == UISpriteType::Simple || (type == UISpriteType::Sliced && border.x <= 0 && border.y <= 0)) {
    SDL_Texture* tex = sprite->TextureFor(std::fabs(w), std::fabs(h));
    draw::Quad(sdl, tex, p.screen.x, p.screen.y, flipX ? -w : w, h, pivot, p.rotation, c);
    return;
  }
  // The pivot counts from the bottom but screen y runs down, hence 1 - pivot.y. Pivot (0, 0) at
  // (200, 300) with size 100 x 40 gives a top-left of (200, 260).
  ScreenRect r{p.screen.x - pivot.x * std::fabs(w), p.screen.y - (1 - pivot.y) * std::fabs(h), std::fabs(w),
               std::fabs(h)};
  if (type == UISpriteType::Filled) {
    SDL_Texture* tex = sprite->TextureFor(r.width, r.height);
    if (!tex) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float f = mathf::Clamp01(fillAmount);
    // Source and target are cut by the same share, so the picture is not squeezed: a 200 pixel
    // texture at 0.25 shows its first 50 columns. At least one column is kept for tiny amounts.
    SDL_Rect src{0, 0, std::max(1, int(tw * f + 0.5f)), th};
    if (f > 0) draw::Rect(sdl, tex, &src, {r.x, r.y, r.width * f, r.height}, c);
    return;
  }
  // Sliced: the raster is made at the sprite's own size on this screen, so the borders stay sharp.
  Vec2 native = sprite->nativeSize();
  SDL_Texture* tex = sprite->TextureFor(native.x * p.pixelScale, native.y * p.pixelScale);
  if (!tex) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  // Capped at half the widget so opposite borders cannot cross when it is small.
  float bx = std::min(border.x * p.pixelScale, r.width / 2), by = std::min(border.y * p.pixelScale, r.height / 2);
  // The same border in texture pixels: 10 of a native width of 50 is 20 in a texture 100 wide.
  int ubx = int(border.x * tw / native.x + 0.5f), uby = int(border.y * th / native.y + 0.5f);
  float xs[4] = {r.x, r.x + bx, r.xMax() - bx, r.xMax()};
  float ys[4] = {r.y, r.y + by, r.yMax() - by, r.yMax()};
  int us[4] = {0, ubx, tw - ubx, tw};
  int vs[4] = {0, uby, th - uby, th};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      SDL_Rect src{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
      if (src.w <= 0 || src.h <= 0) continue;
      draw::Rect(sdl, tex, &src, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, c);
    }
}

void UITexture::MakePixelPerfect() {
  if (!mainTexture) return;
  width = float(mainTexture->width());
  height = float(mainTexture->height());
}

void UITexture::DrawWidget(SDL_Renderer* sdl, const UIPlacement& p) {
  if (!mainTexture) return;
  draw::Quad(sdl, mainTexture->Get(), p.screen.x, p.screen.y, p.sizePx.x, p.sizePx.y, pivot, p.rotation,
             {color.r, color.g, color.b, p.alpha});
}

}  // namespace eng
