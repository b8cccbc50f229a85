/*
 * Turns drags into content movement. Drag() converts screen pixels to virtual ones, passes them to
 * Scroll() and gathers them in recent_, from which Update() measures velocity_ while the press
 * lasts. After release Update() plays out the momentum, then pulls the content back to the edges.
 * The panel is looked up on the view's own object; without one there is no edge to hold to.
 */
#include "engine/ui/UIScrollView.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace eng {

void UIScrollView::Describe(TypeBuilder<UIScrollView>& t) {
  t.field("movement", &UIScrollView::movement);
  t.field("momentumAmount", &UIScrollView::momentumAmount);
  t.field("restrictWithinPanel", &UIScrollView::restrictWithinPanel);
}
FT_REGISTER_COMPONENT(UIScrollView)
FT_REGISTER_COMPONENT(UIDragScrollView)

UIPanel* UIScrollView::panel() const { return GetComponent<UIPanel>(); }

Vec2 UIScrollView::Allowed(Vec2 d) const {
  if (movement == ScrollMovement::Horizontal) d.y = 0;
  if (movement == ScrollMovement::Vertical) d.x = 0;
  return d;
}

void UIScrollView::Scroll(Vec2 delta) {
  delta = Allowed(delta);
  if (delta.x == 0 && delta.y == 0) return;
  transform().setLocalPosition(transform().localPosition() + Vec3(delta));
  if (UIPanel* p = panel()) p->clipOffset -= delta;
}

void UIScrollView::Drag(Vec2 screenDelta) {
  UIRoot* root = GetComponentInParent<UIRoot>();
  float k = UIPixelScale(root);
  Vec2 d = Allowed(screenDelta / std::max(k, 1e-3f));
  // Past the edge the content follows the finger at half speed.
  if (restrictWithinPanel) {
    Vec2 c = ConstrainOffset();
    // ConstrainOffset() points back towards the edge, so a drag of the opposite sign leads further
    // out and is halved: with c.x = 30, a d.x of -8 moves -4. Dragging back in keeps full speed.
    if ((c.x > 0 && d.x < 0) || (c.x < 0 && d.x > 0)) d.x *= 0.5f;
    if ((c.y > 0 && d.y < 0) || (c.y < 0 && d.y > 0)) d.y *= 0.5f;
  }
  Scroll(d);
  recent_ += d;
}

void UIScrollView::Press(bool down) {
  pressed_ = down;
  if (down) velocity_ = {};
}

bool UIScrollView::ContentBounds(Vec2& mn, Vec2& mx) const {
  // The box starts inside out so the first widget sets both corners. It stays that way when there
  // are no widgets, so callers must check the result.
  mn = {1e30f, 1e30f};
  mx = {-1e30f, -1e30f};
  bool any = false;
  const Transform& pt = transform();
  for (UIWidget* w : object().GetComponentsInChildren<UIWidget>()) {
    if (w->gameObject() == gameObject()) continue;
    Vec2 c = pt.InverseTransformPoint(w->transform().position()).xy();
    Vec3 s = w->transform().lossyScale(), ps = pt.lossyScale();
    float sx = ps.x != 0 ? s.x / ps.x : 1, sy = ps.y != 0 ? s.y / ps.y : 1;
    float ww = w->width * std::fabs(sx), hh = w->height * std::fabs(sy);
    Vec2 lo{c.x - w->pivot.x * ww, c.y - w->pivot.y * hh};
    mn = {std::min(mn.x, lo.x), std::min(mn.y, lo.y)};
    mx = {std::max(mx.x, lo.x + ww), std::max(mx.y, lo.y + hh)};
    any = true;
  }
  return any;
}

Vec2 UIScrollView::ConstrainOffset() const {
  UIPanel* p = panel();
  Vec2 cmin, cmax;
  if (!p || !ContentBounds(cmin, cmax)) return {};
  Vec2 rmin, rmax;
  p->LocalClip(rmin, rmax);
  auto axis = [](float cmn, float cmx, float rmn, float rmx, bool topFirst) {
    // With y up, the start is the top, hence the maximum. Content 0..100 in a region -150..150
    // moves by -150 along x but by 50 along y.
    if (cmx - cmn <= rmx - rmn) return topFirst ? rmx - cmx : rmn - cmn;  // small content: hold to the start
    if (cmn > rmn) return rmn - cmn;
    if (cmx < rmx) return rmx - cmx;
    return 0.f;
  };
  return Allowed({axis(cmin.x, cmax.x, rmin.x, rmax.x, false), axis(cmin.y, cmax.y, rmin.y, rmax.y, true)});
}

void UIScrollView::Update() {
  float dt = Time::unscaledDeltaTime();
  // Without elapsed time the speed below would divide by zero; recent_ is kept for the next frame
  // that has some.
  if (dt <= 0) return;
  if (pressed_) {
    // Smoothed drag speed, for the throw when the finger lifts.
    velocity_ = Vec2::Lerp(velocity_, recent_ / dt, 0.5f);
    recent_ = {};
    return;
  }
  recent_ = {};
  if (velocity_.SqrLength() > 1) {
    Scroll(velocity_ * dt * (momentumAmount / 35.f));
    velocity_ *= std::exp(-dt * 4.f);
  } else {
    velocity_ = {};
  }
  if (restrictWithinPanel) {
    Vec2 c = ConstrainOffset();
    if (c.SqrLength() > 0.01f) {
      velocity_ = {};
      // Snaps when less than half a virtual pixel is left; otherwise covers a share that depends
      // on dt, about 18% at 60 frames per second, so the pull is equally quick at other frame
      // rates.
      Scroll(c.SqrLength() < 0.25f ? c : c * (1 - std::exp(-dt * 12.f)));
    }
  }
}

UIScrollView* UIDragScrollView::view() const { return GetComponentInParent<UIScrollView>(); }

void UIDragScrollView::OnDrag(Vec2 delta) {
  if (auto* v = view()) v->Drag(delta);
}

void UIDragScrollView::OnPress(bool down) {
  if (auto* v = view()) v->Press(down);
}

}  // namespace eng
