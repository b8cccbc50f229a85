#pragma once
// Objects of the scene tree: name, tag, layer (0-31), active flag, parent, children,
// components and a transform. Objects are owned by the world (roots) or by their parent.
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Component;
class Object;
class TypeInfo;
class World;

/// Local position, rotation (Euler degrees; 2D uses z) and scale; world values are
/// derived through the parents. Rotation composes about z only.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Vec3 localEulerAngles() const { return localEuler_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalEulerAngles(Vec3 e);
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  void setPosition(Vec3 p);
  /// World rotation about z, degrees.
  float rotation() const;
  void setRotation(float degrees);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 e);
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  /// `n` local points into the world plane at once: one look at the world pose, one sine and cosine.
  void TransformPoints(const Vec2* local, Vec2* world, int n) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec2 TransformDirection(Vec2 local) const;
  Vec2 InverseTransformDirection(Vec2 world) const;
  Vec2 right() const { return TransformDirection({1, 0}); }
  Vec2 up() const { return TransformDirection({0, 1}); }
  void Translate(Vec3 delta) { setPosition(position() + delta); }

  Transform* parent() const;
  Object& object() const { return owner_; }
  /// Counts every change of this transform or of one of its parents' (for caches such as physics).
  std::uint64_t stamp() const;

 private:
  friend class Object;
  friend class World;
  void Touch();
  /// The world position, rotation and scale, worked out again only after this transform
  /// or one of its parents changed (culling and drawing ask for them many times a frame).
  struct WorldPose {
    Vec3 position;
    float rotation = 0;
    Vec3 scale{1, 1, 1};
  };
  const WorldPose& Pose() const;
  // What Pose() reads first, together: a thousand droplets' poses are read a few times a
  // frame, and each read that spans fewer cache lines waits less for memory.
  Object& owner_;
  std::uint64_t stamp_ = 0;
  mutable std::uint64_t poseStamp_ = 0;
  mutable WorldPose pose_;
  mutable bool poseValid_ = false;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
};

class Object {
 public:
  /// A new active object at the scene root (or under `parent`).
  static Object* Create(const std::string& name, Object* parent = nullptr);
  /// Destroys at the end of the frame (or after `delay` seconds of game time).
  static void Destroy(Object* obj, float delay = 0);
  /// Destroys now, children first; callbacks run before it returns.
  static void DestroyImmediate(Object* obj);

  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  /// Refilters physics at once (listeners are told).
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Object* child(int index) const { return children_.at(index).get(); }
  /// Reparents; with `worldPositionStays` the world pose is kept. nullptr = scene root.
  void SetParent(Object* parent, bool worldPositionStays = true);
  Object* root();
  bool IsChildOf(const Object* ancestor) const;

  /// Child by path below this object ("Cover/FireSupport/UpStage"), inactive ones included.
  Object* Find(const std::string& path) const;
  Object* FindChild(const std::string& name) const;

  // Components
  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  Component* AddComponent(const std::string& typeName);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(const TypeInfo& type) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls `method` on every component of this object whose type has it; true if one had.
  bool SendMessage(const std::string& method, const std::any& arg = {});
  /// The same on this object and all its descendants.
  void BroadcastMessage(const std::string& method, const std::any& arg = {});

  /// Survives scene loads (applies to the root of this object's tree).
  void DontDestroyOnLoad();
  bool persistent() const { return persistent_; }
  bool destroyed() const { return !life_->alive || pendingDestroy_; }

  const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
  World& world() const { return *world_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class Instantiator;
  Object(World& world, std::string name);

  void AttachComponent(std::unique_ptr<Component> c, bool runLifecycle);
  int registryIndex_ = -1;
  void UpdateActiveInHierarchy(bool parentActive, bool runCallbacks);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool pendingDestroy_ = false;
  bool staged_ = false;          // built but not yet part of the running world (loading)
  bool beingDestroyed_ = false;  // DestroyImmediate of it or of a parent is running
  Object* parent_ = nullptr;     // beside the layer and the transform: drawing reads all three
  // Declared before the children and components so that it outlives them when the
  // object is deleted: their destructors may still look at the transform.
  Transform transform_{*this};
  std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Inline: physics and culling ask for these for every body and sprite each step.
inline Transform* Transform::parent() const {
  Object* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

inline std::uint64_t Transform::stamp() const {
  std::uint64_t s = stamp_;
  for (const Object* p = owner_.parent(); p; p = p->parent()) s = std::max(s, p->transform().stamp_);
  return s;
}

}  // namespace eng
