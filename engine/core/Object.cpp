/*
 * Implements the object tree: cached world transforms, parenting, activation, and the attachment
 * and messaging of components. Parents own their children, and the world's lists own the objects
 * without a parent. Activation flows down the tree and drives Awake, OnEnable and OnDisable;
 * staged objects only record their state and run none of these. Callbacks may destroy or move
 * objects, so loops that call them walk snapshots of weak handles. Timed work is handed to the
 * engine's scheduler.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// One counter serves all transforms, because Pose() compares stamps taken from different ones.
std::uint64_t g_stampCounter = 0;

// A near-zero scale component yields 0 instead of infinity, since a flattened axis has no inverse.
Vec3 SafeDivide(Vec3 v, Vec3 s) {
  auto d = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

// ---- Transform ----

void Transform::Touch() { stamp_ = ++g_stampCounter; }

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::setLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  Touch();
}
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}

const Transform::WorldPose& Transform::Pose() const {
  // Every change anywhere takes a new, larger stamp, so the larger of this transform's
  // stamp and its parent's pose stamp only stays the same while nothing up the chain
  // changed (a reparented transform is touched as well). One walk up, not one per level.
  Transform* p = parent();
  // Must run before the parent's poseStamp_ is read, because this call is what brings that stamp
  // up to date.
  const WorldPose* pp = p ? &p->Pose() : nullptr;
  std::uint64_t s = p ? std::max(stamp_, p->poseStamp_) : stamp_;
  if (poseValid_ && poseStamp_ == s) return pose_;
  if (pp) {
    // Scale, then rotate, then translate. With a parent at (10,0), rotated 90 and scaled by 2,
    // local (1,0) becomes (2,0), then (0,2), then world (10,2). Rotation acts in the xy plane
    // only, so z is just scaled and offset.
    Vec3 scaled = Vec3::Scale(localPosition_, pp->scale);
    Vec2 r = scaled.xy().Rotated(pp->rotation);
    pose_.position = {pp->position.x + r.x, pp->position.y + r.y, pp->position.z + scaled.z};
    pose_.rotation = pp->rotation + localEuler_.z;
    pose_.scale = Vec3::Scale(pp->scale, localScale_);
  } else {
    pose_ = {localPosition_, localEuler_.z, localScale_};
  }
  poseStamp_ = s;
  poseValid_ = true;
  return pose_;
}

Vec3 Transform::position() const { return Pose().position; }

void Transform::setPosition(Vec3 world) {
  Transform* p = parent();
  setLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

float Transform::rotation() const { return Pose().rotation; }

// Stores the angle relative to the parent: a world angle of 90 under a parent at 30 is kept as 60.
void Transform::setRotation(float degrees) {
  Transform* p = parent();
  localEuler_.z = p ? degrees - p->rotation() : degrees;
  Touch();
}

// Only z is a world angle; x and y are the local values, as parents do not contribute to them.
Vec3 Transform::eulerAngles() const { return {localEuler_.x, localEuler_.y, rotation()}; }

void Transform::setEulerAngles(Vec3 e) {
  localEuler_.x = e.x;
  localEuler_.y = e.y;
  setRotation(e.z);
}

Vec3 Transform::lossyScale() const { return Pose().scale; }

Vec3 Transform::TransformPoint(Vec3 local) const {
  const WorldPose& w = Pose();
  Vec3 s = Vec3::Scale(local, w.scale);
  Vec2 r = s.xy().Rotated(w.rotation);
  return {w.position.x + r.x, w.position.y + r.y, w.position.z + s.z};
}

// Computes sine and cosine once for the whole batch. Each point is read before its result is
// written, so local and world may be the same array.
void Transform::TransformPoints(const Vec2* local, Vec2* world, int n) const {
  const WorldPose& w = Pose();
  float r = w.rotation * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  for (int i = 0; i < n; ++i) {
    Vec2 p{local[i].x * w.scale.x, local[i].y * w.scale.y};
    world[i] = {w.position.x + p.x * c - p.y * s, w.position.y + p.x * s + p.y * c};
  }
}

// Undoes TransformPoint in reverse order: subtract the position, rotate back, then divide by the
// scale.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const WorldPose& w = Pose();
  Vec3 d = world - w.position;
  Vec2 r = d.xy().Rotated(-w.rotation);
  return SafeDivide({r.x, r.y, d.z}, w.scale);
}

Vec2 Transform::TransformDirection(Vec2 local) const { return local.Rotated(rotation()); }
Vec2 Transform::InverseTransformDirection(Vec2 world) const { return world.Rotated(-rotation()); }

// ---- Object ----

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() {
  // Handles must read as null before the members are torn down, so that code running in their
  // destructors cannot reach this object or its components through a Ref.
  life_->alive = false;
  for (auto& c : components_) c->life_->alive = false;
}

Object* Object::Create(const std::string& name, Object* parent) {
  return Engine::Get().world().CreateObject(name, parent);
}

void Object::Destroy(Object* obj, float delay) {
  if (obj) obj->world_->Destroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
  if (obj) obj->world_->DestroyImmediate(obj);
}

void Object::setLayer(int layer) {
  // Clamping comes before the comparison, so 40 on an object already in layer 31 sends no
  // notification.
  layer = std::clamp(layer, 0, 31);
  if (layer == layer_) return;
  layer_ = layer;
  world_->NotifyLayer(*this);
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (staged_) return;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, true);
}

// Stops at once when the effective state is unchanged, since the children depend on it and need no
// visit either.
void Object::UpdateActiveInHierarchy(bool parentActive, bool runCallbacks) {
  bool now = parentActive && activeSelf_ && !staged_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Ref<Object> self(this);
  if (runCallbacks) {
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& c : comps) {
      if (!c || !self) continue;
      if (now) {
        // Awake runs once per component, on the first activation, even when the component is
        // disabled.
        if (!c->awoken_) {
          c->awoken_ = true;
          c->Awake();
        }
        // Awake may have destroyed or disabled the component, enabled it itself, or deactivated
        // the object, so everything is tested again, with the handle first.
        if (c && c->enabled_ && !c->enableCalled_ && activeInHierarchy_) {
          c->enableCalled_ = true;
          c->OnEnable();
        }
      } else {
        if (c->enableCalled_) {
          c->enableCalled_ = false;
          c->OnDisable();
        }
        if (c) c->StopAllRoutines();
      }
    }
  }
  if (!self) return;
  std::vector<Ref<Object>> kids;
  for (auto& ch : children_) kids.emplace_back(ch.get());
  // Skips children that a callback destroyed or moved elsewhere, and passes on the current state,
  // which a callback may have changed since it was computed above.
  for (auto& k : kids)
    if (k && k->parent_ == this) k->UpdateActiveInHierarchy(activeInHierarchy_, runCallbacks);
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) {
    Log::Error("cannot parent \"" + name_ + "\" under its own descendant");
    return;
  }
  // The world pose has to be read before the move, while the old parent chain still defines it.
  Vec3 pos = transform_.position();
  float rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();

  // Take ownership out of the old holder.
  std::unique_ptr<Object> me;
  auto& oldList = parent_ ? parent_->children_ : (staged_ ? world_->staged_ : world_->roots_);
  for (auto it = oldList.begin(); it != oldList.end(); ++it)
    if (it->get() == this) {
      me = std::move(*it);
      oldList.erase(it);
      break;
    }
  // An object that its expected holder does not own stays where it was.
  if (!me) return;
  parent_ = newParent;
  auto& newList = newParent ? newParent->children_ : (staged_ ? world_->staged_ : world_->roots_);
  newList.push_back(std::move(me));

  if (worldPositionStays) {
    Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::One();
    // Under a parent axis of almost zero scale the old world scale is kept as the local one.
    // Otherwise world scale 2 under a parent scale of 4 becomes local 0.5.
    auto d = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    transform_.setLocalScale({d(scale.x, ps.x), d(scale.y, ps.y), d(scale.z, ps.z)});
    transform_.setPosition(pos);
    transform_.setRotation(rot);
  } else {
    // Without a new stamp the cached pose could survive the move: with a cached stamp of 9 from
    // this transform and a new parent at 5, the maximum is still 9.
    transform_.Touch();
  }
  if (!staged_) UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, true);
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// Searches direct children only; among equal names the earliest live one wins.
Object* Object::FindChild(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name && c->life_->alive) return c.get();
  return nullptr;
}

Object* Object::Find(const std::string& path) const {
  const Object* cur = this;
  size_t start = 0;
  // Empty parts and "." stay on the current object, so "A//B" equals "A/B". A trailing slash puts
  // start at the path's size and adds one last empty part.
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty() && part != ".") cur = cur->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // A path that never left this object counts as found only when it is "" or ".".
  return const_cast<Object*>(cur == this && !(path.empty() || path == ".") ? nullptr : cur);
}

Component* Object::AddComponent(const std::string& typeName) {
  const TypeInfo* t = TypeRegistry::Find(typeName);
  if (!t) {
    Log::Error("no component type \"" + typeName + "\"");
    return nullptr;
  }
  return AddComponent(*t);
}

Component* Object::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("component type \"" + type.name + "\" cannot be created");
    return nullptr;
  }
  auto c = type.create();
  Component* raw = c.get();
  AttachComponent(std::move(c), !staged_);
  return raw;
}

// On an inactive object the component is registered but not awoken; UpdateActiveInHierarchy does
// that on activation.
void Object::AttachComponent(std::unique_ptr<Component> c, bool runLifecycle) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  if (!runLifecycle) return;
  world_->Register(raw);
  if (!activeInHierarchy_) return;
  Ref<Component> ref(raw);
  // Set before the call, so setEnabled inside Awake already triggers OnEnable; the enableCalled_
  // test below then prevents a second call.
  raw->awoken_ = true;
  raw->Awake();
  if (ref && raw->enabled_ && activeInHierarchy_ && !raw->enableCalled_) {
    raw->enableCalled_ = true;
    raw->OnEnable();
  }
}

// Also matches types derived from the requested one and returns the first in order of attachment.
Component* Object::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (!c->destroyed() && c->typeInfo().IsA(type)) return c.get();
  return nullptr;
}

// Returns true if at least one component has the method. The loop uses only local handles, so a
// handler may destroy this object.
bool Object::SendMessage(const std::string& method, const std::any& arg) {
  std::vector<Ref<Component>> comps;
  for (auto& c : components_) comps.emplace_back(c.get());
  bool any = false;
  for (auto& c : comps)
    if (c && c->CallMethod(method, arg)) any = true;
  return any;
}

void Object::BroadcastMessage(const std::string& method, const std::any& arg) {
  Ref<Object> self(this);
  SendMessage(method, arg);
  // A handler may have destroyed this object, and children_ must not be read after that.
  if (!self) return;
  std::vector<Ref<Object>> kids;
  for (auto& ch : children_) kids.emplace_back(ch.get());
  for (auto& k : kids)
    if (k) k->BroadcastMessage(method, arg);
}

// Marks the top of the tree, even when called on a nested object.
void Object::DontDestroyOnLoad() { root()->persistent_ = true; }

// ---- Component ----

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before Awake, or while the object is inactive, only the flag changes; activation reads it
  // later.
  if (!object_ || !object_->activeInHierarchy() || !awoken_) return;
  if (on && !enableCalled_) {
    enableCalled_ = true;
    OnEnable();
  } else if (!on && enableCalled_) {
    // Cleared before the callback, so that a nested disable cannot run OnDisable twice.
    enableCalled_ = false;
    OnDisable();
  }
}

RoutineRef Component::StartRoutine(Routine r) {
  if (!object_ || !object_->activeInHierarchy()) {
    Log::Warning("routine not started: \"" + object_->name() + "\" is inactive");
    return {};
  }
  return Engine::Get().scheduler().Start(this, std::move(r));
}

void Component::StopRoutine(const RoutineRef& r) { Engine::Get().scheduler().Stop(r); }
void Component::StopAllRoutines() { Engine::Get().scheduler().StopAll(this); }

void Component::Invoke(const std::string& method, float seconds) {
  // A repeat of 0 marks a single call, unlike the caller's interval in InvokeRepeating.
  Engine::Get().scheduler().Invoke(this, method, seconds, 0);
}
void Component::InvokeRepeating(const std::string& method, float seconds, float repeat) {
  Engine::Get().scheduler().Invoke(this, method, seconds, repeat);
}
void Component::CancelInvoke(const std::string& method) { Engine::Get().scheduler().CancelInvoke(this, method); }
bool Component::IsInvoking(const std::string& method) const {
  return Engine::Get().scheduler().IsInvoking(this, method);
}

bool Component::CallMethod(const std::string& method, const std::any& arg) {
  const MethodCall* m = typeInfo().FindMethod(method);
  // An unknown method is no error; the false result lets SendMessage tell whether anyone handled
  // the message.
  if (!m) return false;
  (*m)(*this, arg);
  return true;
}

void Component::Destroy(Component* c) {
  if (c && c->object_) c->object_->world_->Destroy(c);
}

}  // namespace eng
