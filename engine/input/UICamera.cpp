/*
 * Turns each touch event into messages for the object under the finger. HandleTouch takes the
 * first enabled camera, ray-casts the touch point, records the result in the engine's touch state
 * and then sends press, drag, release and click through Notify. The ray-cast asks the UI colliders
 * first and the world colliders second, and reaches widgets and physics only through the hooks.
 * The static getters read the same touch state, so a handler can ask about the touch that called
 * it.
 */
#include "engine/input/UICamera.h"

#include <map>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/input/UIBoxCollider.h"
#include "engine/input/UIEventListener.h"
#include "engine/ui/UIRoot.h"

namespace eng {

void UICamera::Describe(TypeBuilder<UICamera>& t) {
  t.field("eventReceiverMask", &UICamera::eventReceiverMask);
  t.field("useWorldColliders", &UICamera::useWorldColliders);
  t.field("dragThreshold", &UICamera::dragThreshold);
  t.field("clickThreshold", &UICamera::clickThreshold);
}
FT_REGISTER_COMPONENT(UICamera)

void UIBoxCollider::Describe(TypeBuilder<UIBoxCollider>& t) {
  t.field("center", &UIBoxCollider::center);
  t.field("size", &UIBoxCollider::size);
  t.field("depth", &UIBoxCollider::depth);
}
FT_REGISTER_COMPONENT(UIBoxCollider)
FT_REGISTER_COMPONENT(UIEventListener)

namespace {

// Per-engine touch state, so that one test's touches never leak into the next.
class UITouchState : public Service {
 public:
  // Keyed by finger; the first event of a finger creates its entry and Up erases it. A std::map
  // keeps its elements in place, so `current` stays valid while other fingers come and go.
  std::map<int, UICamera::MouseOrTouch> touches;
  UICamera::MouseOrTouch* current = nullptr;
  Ref<Object> hovered;
  Ref<Object> fallThrough;
  int currentId = 0;
  Vec3 lastWorld;
  Vec2 lastTouch;
  void SceneUnloading() override {
    touches.clear();
    // Cleared together with the map, since it may point at one of the entries just destroyed.
    current = nullptr;
  }
};

UITouchState& State() { return Engine::Get().Service<UITouchState>(); }
}  // namespace

void StartTouchState(Engine& engine) { engine.StartService<UITouchState>(); }

namespace {

// Sends a message to every enabled component of an active object; safe if one destroys it.
template <class F>
void Notify(Object* obj, F&& send) {
  if (!obj || obj->destroyed() || !obj->activeInHierarchy()) return;
  // Copies the list first, because a handler that adds or destroys components would change the one
  // being walked.
  std::vector<Ref<Component>> comps;
  for (auto& c : obj->components()) comps.emplace_back(c.get());
  Ref<Object> self(obj);
  for (auto& c : comps) {
    // Tested again before each component: once a handler destroys or deactivates the object, the
    // remaining components get nothing.
    if (!self || !self->activeInHierarchy()) return;
    if (c && c->enabled()) send(*c);
  }
}

Object* RaycastUI(Vec2 screen) {
  auto& h = UICamera::hooks();
  Object* best = nullptr;
  int bestDepth = 0;
  // Every UI root counts (a persistent one and the scene's): depth decides between them.
  for (UIRoot* root : Engine::Get().world().FindObjectsOfType<UIRoot>()) {
    if (!root->enabled()) continue;
    for (UIBoxCollider* c : root->object().GetComponentsInChildren<UIBoxCollider>()) {
      if (!c->enabled() || !c->ContainsScreenPoint(screen, *root)) continue;
      Object& o = c->object();
      if (h.uiVisibleAt && !h.uiVisibleAt(o, screen)) continue;
      // The widget's depth replaces the collider's own, which counts only without the hook or
      // without a widget. A collider of depth 5 whose widget reports 2 competes with 2.
      int d = c->depth;
      if (h.uiDepth)
        if (auto wd = h.uiDepth(o)) d = *wd;
      // Later in the tree is drawn later: it wins a tie.
      if (!best || d >= bestDepth) {
        // The first candidate wins whatever its depth, so negative depths work. Depths -3, 4, 4 in
        // tree order give the third collider.
        best = &o;
        bestDepth = d;
      }
    }
  }
  return best;
}

}  // namespace

bool UIBoxCollider::ContainsScreenPoint(Vec2 screen, const UIRoot& root) const {
  Vec2 ui = root.ScreenToUI(screen);
  // The UI point goes through the root to world space and then into this object's local space, so
  // that both transforms count. The local z is dropped.
  Vec3 world = root.transform().TransformPoint(Vec3(ui, 0));
  Vec2 local = transform().InverseTransformPoint(world).xy() - center;
  // The edges belong to the box: a width of 100 accepts local x from -50 to 50, both included.
  return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

UIEventListener* UIEventListener::Get(Object* obj) {
  if (!obj) return nullptr;
  if (auto* l = obj->GetComponent<UIEventListener>()) return l;
  return obj->AddComponent<UIEventListener>();
}

UICamera::Hooks& UICamera::hooks() {
  // One set for the whole process, made at the first call, while the touch state belongs to an
  // engine.
  static Hooks h;
  return h;
}

Object* UICamera::hoveredObject() { return State().hovered.get(); }
Object* UICamera::currentTouchObject() {
  auto& s = State();
  return s.current ? s.current->current.get() : nullptr;
}
int UICamera::currentTouchID() { return State().currentId; }
UICamera::MouseOrTouch* UICamera::currentTouch() { return State().current; }
Vec3 UICamera::lastWorldPosition() { return State().lastWorld; }
Vec2 UICamera::lastTouchPosition() { return State().lastTouch; }
Object* UICamera::fallThrough() { return State().fallThrough.get(); }
void UICamera::setFallThrough(Object* obj) { State().fallThrough = Ref<Object>(obj); }

UICamera* UICamera::current() {
  for (UICamera* c : Engine::Get().world().FindObjectsOfType<UICamera>())
    if (c->enabled()) return c;
  return nullptr;
}

std::optional<Vec2> UICamera::ScreenToWorld(Vec2 screen) {
  auto& h = hooks();
  if (!h.screenToWorld) return std::nullopt;
  return h.screenToWorld(screen);
}

Object* UICamera::Raycast(Vec2 screen) { return RaycastFrom(current(), screen); }

Object* UICamera::RaycastFrom(UICamera* cam, Vec2 screen) {
  if (!cam) return nullptr;
  auto world = ScreenToWorld(screen);
  // Written before the UI test, so the world point is also current when a UI collider takes the
  // touch. Without a world point the old value stays and only UI can be hit.
  if (world) State().lastWorld = Vec3(*world, 0);
  if (Object* o = RaycastUI(screen)) return o;
  auto& h = hooks();
  if (world && cam->useWorldColliders && h.overlapPoint)
    for (Object* o : h.overlapPoint(*world, cam->eventReceiverMask))
      if (o && o->activeInHierarchy()) return o;
  return nullptr;
}

void UICamera::HandleTouch(const TouchEvent& e) {
  UICamera* cam = current();
  auto& s = State();
  if (!cam) {  // no UI camera in the scene: nothing is under any touch
    s.hovered.reset();
    return;
  }
  // A finger not seen before gets a default entry, so a Move or Up without its Down finds no
  // pressed object and sends nothing.
  MouseOrTouch& t = s.touches[e.finger];
  s.current = &t;
  s.currentId = e.finger;
  s.lastTouch = e.position;
  t.id = e.finger;

  Object* hit = RaycastFrom(cam, e.position);  // the camera just found: no second search of the scene
  if (!hit) hit = s.fallThrough.get();
  t.current = Ref<Object>(hit);
  s.hovered = Ref<Object>(hit);

  switch (e.kind) {
    case TouchEvent::Down:
      t.position = t.startPosition = e.position;
      t.totalDelta = {};
      t.dragStarted = false;
      // Set before OnPress goes out, so that a rule chosen by a component there is not
      // overwritten.
      t.clickNotification = ClickNotification::BasedOnDelta;
      t.pressed = Ref<Object>(hit);
      Notify(hit, [](Component& c) { c.OnPress(true); });
      break;
    case TouchEvent::Move: {
      Vec2 step = e.position - t.position;
      t.position = e.position;
      t.totalDelta += step;
      // The total is the net way, not the path length, so the rule is switched to None for good.
      // With a threshold of 20, going 30 right and 30 back ends at 0 but still gives no click.
      if (t.clickNotification == ClickNotification::BasedOnDelta && t.totalDelta.Length() > cam->clickThreshold)
        t.clickNotification = ClickNotification::None;
      if (!t.pressed) break;
      // With a threshold of 8, steps of 5 and 4 to the right send nothing and then one drag of 9;
      // later drags carry only their own step.
      if (!t.dragStarted && t.totalDelta.Length() > cam->dragThreshold) {
        t.dragStarted = true;
        step = t.totalDelta;  // the first drag carries the way the finger went before it
      }
      if (t.dragStarted && (step.x != 0 || step.y != 0)) {
        Vec2 up{step.x, -step.y};
        Notify(t.pressed.get(), [up](Component& c) { c.OnDrag(up); });
      }
      break;
    }
    case TouchEvent::Up: {
      t.position = e.position;
      Ref<Object> pressed = t.pressed;
      // `hit` may be the fall-through object, so pressing and releasing over nothing can click it.
      bool click = pressed && pressed.get() == hit;
      if (t.clickNotification == ClickNotification::None) click = false;
      if (t.clickNotification == ClickNotification::BasedOnDelta && t.totalDelta.Length() > cam->clickThreshold)
        click = false;
      Notify(pressed.get(), [](Component& c) { c.OnPress(false); });
      // Sent after the release. An object that its OnPress(false) destroyed or deactivated gets no
      // click, as Notify checks it again.
      if (click) Notify(pressed.get(), [](Component& c) { c.OnClick(); });
      t.pressed.reset();
      break;
    }
  }
  // Keep `current` valid for the gesture events of this touch; forget lifted fingers then.
  if (e.kind == TouchEvent::Up) {
    // Outlives the erased map entry, so `current` can point at it until another lifted finger
    // overwrites it.
    static MouseOrTouch lifted;
    lifted = t;
    s.touches.erase(e.finger);
    s.current = &lifted;
  }
}

}  // namespace eng
