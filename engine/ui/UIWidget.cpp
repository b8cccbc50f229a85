/*
 * Works out where widgets and panels land on screen, how opaque they are and what clips them.
 * PoseOf() is the shared step: it takes an object's transform relative to the root and finds its
 * screen position. Place() builds a widget's placement on it, ClipRect() a panel's region. These
 * results are not stored, so each call walks the parents again.
 */
#include "engine/ui/UIWidget.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

namespace eng {

void UIWidget::Describe(TypeBuilder<UIWidget>& t) {
  t.field("depth", &UIWidget::depth);
  t.field("color", &UIWidget::color);
  t.field("width", &UIWidget::width);
  t.field("height", &UIWidget::height);
  t.field("pivot", &UIWidget::pivot);
}
FT_REGISTER_COMPONENT(UIWidget)

void UIPanel::Describe(TypeBuilder<UIPanel>& t) {
  t.field("depth", &UIPanel::depth);
  t.field("alpha", &UIPanel::alpha);
  t.field("clipping", &UIPanel::clipping);
  t.field("clipSize", &UIPanel::clipSize);
  t.field("clipOffset", &UIPanel::clipOffset);
}
FT_REGISTER_COMPONENT(UIPanel)

float UIPixelScale(const UIRoot* root) {
  if (root) return root->pixelScale();
  Engine& e = Engine::Get();
  float sw = float(e.screenWidth()), sh = float(e.screenHeight());
  // Same rule as UIRoot::pixelScale() with its default reference size; the two must stay in step.
  return (sw / sh < 1024.f / 768.f) ? sw / 1024.f : sh / 768.f;
}

float UIChainAlpha(const Object* o) {
  float a = 1;
  for (; o; o = o->parent()) {
    // Starts at the object itself: a widget at 0.5 inside a panel at 0.5 ends at 0.25.
    if (auto* w = o->GetComponent<UIWidget>()) a *= w->color.a;
    if (auto* p = o->GetComponent<UIPanel>()) a *= p->alpha;
  }
  return a;
}

float UIWidget::finalAlpha() const { return UIChainAlpha(gameObject()); }

UIPanel* UIWidget::panel() const { return GetComponentInParent<UIPanel>(); }

UIPanel* UIPanel::parentPanel() const {
  // The search starts one level up so a panel cannot find itself, which would keep ClipRect() and
  // PanelPath() from ending.
  Object* p = object().parent();
  return p ? p->GetComponentInParent<UIPanel>() : nullptr;
}

namespace {
// The object's pose in the UI root's virtual space.
struct UIPose {
  Vec2 screen;
  Vec2 scale;
  float rotation;
  float pixelScale;
};

UIPose PoseOf(const Object& o) {
  UIRoot* root = o.GetComponentInParent<UIRoot>();
  float k = UIPixelScale(root);
  const Transform& t = o.transform();
  UIPose pose;
  if (root) {
    Vec3 rs = root->transform().lossyScale();
    Vec3 s = t.lossyScale();
    // Relative to the root, since pixelScale covers the step to the screen. A root scale of zero
    // gives zero size instead of a division by zero.
    pose.scale = {rs.x != 0 ? s.x / rs.x : 0, rs.y != 0 ? s.y / rs.y : 0};
    pose.rotation = t.rotation() - root->transform().rotation();
    pose.screen = root->UIToScreen(root->UIPosition(o));
  } else {
    Engine& e = Engine::Get();
    Vec3 p = t.position(), s = t.lossyScale();
    pose.scale = {s.x, s.y};
    pose.rotation = t.rotation();
    // Without a root, world units count as virtual pixels from the screen centre.
    pose.screen = {p.x * k + e.screenWidth() * 0.5f, e.screenHeight() * 0.5f - p.y * k};
  }
  pose.pixelScale = k;
  return pose;
}
}  // namespace

UIPlacement UIWidget::Place() const {
  UIPose pose = PoseOf(object());
  UIPlacement p;
  p.screen = pose.screen;
  p.sizePx = {width * pose.scale.x * pose.pixelScale, height * pose.scale.y * pose.pixelScale};
  p.rotation = pose.rotation;
  p.pixelScale = pose.pixelScale * std::fabs(pose.scale.y);
  p.alpha = finalAlpha();
  return p;
}

ScreenRect UIWidget::screenRect() const {
  UIPlacement p = Place();
  float w = std::fabs(p.sizePx.x), h = std::fabs(p.sizePx.y);
  return {p.screen.x - pivot.x * w, p.screen.y - (1 - pivot.y) * h, w, h};
}

void UIWidget::OnEnable() {
  UISystem& ui = Engine::Get().Service<UISystem>();
  // Zero means no stamp yet. The stamp survives disabling, so a widget shown again keeps its place
  // among equal depths.
  if (!enableOrder_) enableOrder_ = ui.NextEnableOrder();
  ui.Add(this);
}

void UIWidget::OnDisable() {
  if (auto* ui = Engine::Get().FindService<UISystem>()) ui->Remove(this);
}

void UIPanel::Awake() {
  static std::uint64_t next = 1;
  sequence_ = next++;
}

void UIPanel::LocalClip(Vec2& min, Vec2& max) const {
  min = clipOffset - clipSize * 0.5f;
  max = clipOffset + clipSize * 0.5f;
}

ScreenRect UIPanel::ClipRect() const {
  Engine& e = Engine::Get();
  ScreenRect r{0, 0, float(e.screenWidth()), float(e.screenHeight())};
  // The parent's region applies even when this panel does not clip, so nested regions can only
  // shrink.
  if (UIPanel* parent = parentPanel()) r = parent->ClipRect();
  if (!clipping) return r;
  UIPose pose = PoseOf(object());
  Vec2 c = clipOffset;
  float sx = pose.scale.x * pose.pixelScale, sy = pose.scale.y * pose.pixelScale;
  // Offset y points up and is subtracted: a pose at (512, 384) with offset (0, 50) and scale 1
  // centres on y 334, and a 300 x 200 region starts at (362, 234).
  Vec2 centre{pose.screen.x + c.x * sx, pose.screen.y - c.y * sy};
  float w = std::fabs(clipSize.x * sx), h = std::fabs(clipSize.y * sy);
  return r.Intersect({centre.x - w / 2, centre.y - h / 2, w, h});
}

std::optional<int> UIDrawDepth(Object& o) {
  auto* w = o.GetComponent<UIWidget>();
  if (!w) return std::nullopt;
  UIPanel* p = w->panel();
  // Each panel depth gets a band of 1000: panel 2 with widget 5 gives 2005. Widget depths of 0 to
  // 999 stay inside their band.
  return (p ? p->depth : 0) * 1000 + w->depth;
}

bool UIVisibleAt(Object& o, Vec2 screen) {
  UIPanel* p = o.GetComponentInParent<UIPanel>();
  return !p || p->ClipRect().Contains(screen);
}

}  // namespace eng
