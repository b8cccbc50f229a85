#pragma once
// Behaviour attached to an object. Lifecycle (see World for the frame order):
//   Awake     once, when the object is first active (at creation for an active object)
//   OnEnable  each time the component becomes enabled on an active object
//   Start     once, before the first FixedUpdate/Update
//   FixedUpdate per physics step; Update and LateUpdate per frame; OnGUI per GUI pass
//   OnDisable when disabled, deactivated or destroyed; OnDestroy at the end
// A disabled component gets no frame or step callbacks; its routines keep running
// unless its object is deactivated or destroyed.
#include <any>
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

class Collider2D;
struct Collision2D;

class Component {
 public:
  virtual ~Component() = default;
  static const TypeInfo& StaticType();
  /// The registered type of this component (named so that a game field may be called `type`).
  virtual const TypeInfo& typeInfo() const { return StaticType(); }

  Object& object() const { return *object_; }
  Object* gameObject() const { return object_; }
  Transform& transform() const { return object_->transform(); }
  const std::string& name() const { return object_->name(); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

  template <class T>
  T* GetComponent() const {
    return object_->GetComponent<T>();
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return object_->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
  }

  // Routines and calls by name
  RoutineRef StartRoutine(Routine r);
  void StopRoutine(const RoutineRef& r);
  void StopAllRoutines();
  void Invoke(const std::string& method, float seconds);
  void InvokeRepeating(const std::string& method, float seconds, float repeat);
  void CancelInvoke(const std::string& method = "");
  bool IsInvoking(const std::string& method) const;
  /// Calls a method of this component's type table; false if it has none of that name.
  bool CallMethod(const std::string& method, const std::any& arg = {});

  /// Destroys this component at the end of the frame.
  static void Destroy(Component* c);

  // Lifecycle
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions of the repeated callbacks note that they ran: a type that leaves one
  // empty is not called for it again (see leavesEmpty).
  virtual void FixedUpdate() { empty_ |= kFixedUpdate; }
  virtual void Update() { empty_ |= kUpdate; }
  virtual void LateUpdate() { empty_ |= kLateUpdate; }
  virtual void OnGUI() { empty_ |= kOnGUI; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics messages (sent to the collider's object and its body's object, after the step)
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) { empty_ |= kCollisionStay; }
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) { empty_ |= kTriggerStay; }
  virtual void OnTriggerExit2D(Collider2D&) {}

  // Rendering messages
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  // UI touch messages (from the UI camera)
  virtual void OnPress(bool down) {}
  virtual void OnClick() {}
  virtual void OnDrag(Vec2 delta) {}

  /// Repeated callbacks a component may leave empty.
  enum Callback : std::uint8_t {
    kFixedUpdate = 1,
    kUpdate = 2,
    kLateUpdate = 4,
    kOnGUI = 8,
    kCollisionStay = 16,
    kTriggerStay = 32,
  };
  /// True once the base version of `c` ran for this component (its type does not handle it).
  bool leavesEmpty(Callback c) const { return (empty_ & c) != 0; }

  const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
  bool destroyed() const { return !life_->alive; }

 private:
  friend class Object;
  friend class World;
  friend class Instantiator;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool pendingDestroy_ = false;
  bool destroying_ = false;               // DestroyImmediate is running its callbacks
  std::uint8_t empty_ = 0;                // Callback bits
  std::uint32_t phaseSlot_[4] = {};       // slots in the world's per-callback lists
  std::size_t registryIndex_ = SIZE_MAX;  // slot in the world's component list
  std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

// ---- templates of Object that need Component ----

template <class T>
T* Object::AddComponent() {
  return static_cast<T*>(AddComponent(T::StaticType()));
}

template <class T>
T* Object::GetComponent() const {
  for (auto& c : components_)
    if (!c->destroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_) {
    if (c->destroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (auto& ch : children_) {
    ch->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace eng
