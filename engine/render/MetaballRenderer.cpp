#include "engine/render/MetaballRenderer.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/WaterParticle.h"

namespace eng {

void MetaballRenderer::Describe(TypeBuilder<MetaballRenderer>& t) {
  t.field("edgeColor", &MetaballRenderer::edgeColor);
  t.field("highlightColor", &MetaballRenderer::highlightColor);
  t.field("alpha", &MetaballRenderer::alpha);
  t.field("blobScale", &MetaballRenderer::blobScale);
  t.field("threshold", &MetaballRenderer::threshold);
  t.field("motionStretch", &MetaballRenderer::motionStretch);
  t.field("cellPixels", &MetaballRenderer::cellPixels);
}
FT_REGISTER_COMPONENT(MetaballRenderer)

Bounds2D MetaballRenderer::bounds() const {
  // Draw culls the droplets one by one; a pass over all of them here as well would cost a
  // second look at a thousand objects each frame for nothing. The water is wherever they are.
  if (WaterParticle::All().empty()) return {};
  constexpr float kEverywhere = 1e30f;
  return {{-kEverywhere, -kEverywhere}, {kEverywhere, kEverywhere}};
}

void MetaballRenderer::OnDestroy() {
  gpu_.Release();
  cpu_.Release();
}

MetaballLook MetaballRenderer::Look(Color body, float screenH) const {
  MetaballLook look;
  // The tones' widths are for a 768-pixel-high screen.
  float px = std::max(1.f, screenH / 768.f);
  look.rimPixels *= px;
  look.highlightGap *= px;
  look.highlightPixels *= px;
  look.outline = threshold;
  look.rim = edgeColor;
  look.fill = body;
  look.highlight = highlightColor;
  look.alpha = alpha;
  return look;
}

namespace {
// The lines of an object that culling and the world pose read.
void Prefetch(const Object& o) {
  const char* at = reinterpret_cast<const char*>(&o);
  __builtin_prefetch(at + 64);
  __builtin_prefetch(at + 128);
}
}  // namespace

void MetaballRenderer::Draw(const View& view) {
  drawn_ = 0;
  onGpu_ = false;
  blobs_.clear();
  Color sum{0, 0, 0, 0};
  const std::vector<WaterParticle*>& all = WaterParticle::All();
  for (size_t i = 0; i < all.size(); ++i) {
    // The droplets lie all over the heap and each is a wait for memory: ask ahead for the
    // droplet a few places on, and for the object of the one whose droplet has come by now.
    if (i + 8 < all.size()) __builtin_prefetch(all[i + 8]);
    if (i + 4 < all.size()) Prefetch(all[i + 4]->object());
    WaterParticle* w = all[i];
    if (view.camera && !view.camera->DrawsLayer(w->object().layer())) continue;
    float r = w->radius * blobScale * view.pixelsPerUnit;
    Vec2 s = view.ToScreen(w->transform().position().xy());
    // Stretched back along the way it came, at most a few of its own sizes; the ellipse
    // reaches a trail's length further so that what shows is the round droplet drawn out
    // behind it, its front still where the droplet is.
    Vec2 moved = w->motion() * (motionStretch * view.pixelsPerUnit);
    moved.y = -moved.y;
    if (view.rotation != 0) moved = moved.Rotated(-view.rotation);
    float trail = std::min(moved.Length(), 3 * r);
    Vec2 axis = trail > 0 ? moved.Normalized() : Vec2{1, 0};
    MetaballBlob b{s - axis * (trail / 2), axis, r + trail, r, w->color};
    Vec2 e = b.Extent();
    if (r < 0.5f || s.x + e.x < 0 || s.y + e.y < 0 || s.x - e.x > view.screenW || s.y - e.y > view.screenH) continue;
    blobs_.push_back(b);
    sum = {sum.r + w->color.r, sum.g + w->color.g, sum.b + w->color.b, sum.a + 1};
  }
  if (blobs_.empty() || !view.sdl) return;
  drawn_ = int(blobs_.size());
  float n = sum.a;
  MetaballLook look = Look({sum.r / n, sum.g / n, sum.b / n, 1}, float(view.screenH));
  onGpu_ = gpu_.Supported(view.sdl) && gpu_.Draw(view, blobs_, look);
  if (!onGpu_) cpu_.Draw(view, blobs_, look, cellPixels);
}

}  // namespace eng
