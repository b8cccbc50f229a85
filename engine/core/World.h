#pragma once
// The running scene tree: root objects, component registry for the frame phases,
// deferred destruction and scene-wide searches.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class World {
 public:
  World();
  ~World();

  Object* CreateObject(const std::string& name, Object* parent = nullptr);
  /// Built but not yet live: no lifecycle callbacks until CommitStaged (used while loading).
  Object* CreateStaged(const std::string& name);
  /// Makes a staged tree live: attaches it (under `parent` or at the root) and runs Awake/OnEnable.
  void CommitStaged(Object* root, Object* parent);
  /// Deletes a staged tree that was never committed.
  void DiscardStaged(Object* root);
  /// How many staged trees wait; a mark for DiscardStagedSince.
  size_t stagedCount() const { return staged_.size(); }
  /// Deletes the staged trees made after `mark` (a failed build), leaving older ones waiting.
  void DiscardStagedSince(size_t mark);

  void Destroy(Object* obj, float delay = 0);
  void Destroy(Component* c);
  void DestroyImmediate(Object* obj);
  void DestroyImmediate(Component* c);
  /// Runs deferred destructions (end of frame) and due delayed ones.
  void FlushDestroyed();
  /// Destroys every root not marked persistent (scene change).
  void DestroyNonPersistent();

  // Frame phases
  void RunStarts();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void OnGUI();

  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

  // Searches over active objects unless said otherwise
  Object* Find(const std::string& nameOrPath) const;
  Object* FindWithTag(const std::string& tag) const;
  std::vector<Object*> FindAllWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  void ForEachObject(const std::function<void(Object&)>& fn) const;

  /// Listeners told when an object's layer changes (physics refilters).
  using LayerListener = std::function<void(Object&)>;
  int AddLayerListener(LayerListener l);
  void RemoveLayerListener(int id);

 private:
  friend class Object;
  friend class Component;
  void Register(Component* c);
  void Unregister(Component* c);
  static void Unstage(Object& o, std::vector<Component*>& comps);
  void CallAwakeEnable(Object& o);
  void DeactivateCallbacks(Object& o);
  void RemoveFromParent(Object* obj, std::unique_ptr<Object>& holder);
  void DestroyTree(Object& o);
  void DisableTree(Object& o);
  template <class F>
  void ForEachLive(int phase, std::uint8_t callback, F&& fn);
  void NotifyLayer(Object& o);

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<std::unique_ptr<Object>> staged_;
  std::vector<Component*> components_;  // live components in creation order; null = gone
  std::vector<Component*> pendingStart_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;
  struct Delayed {
    Ref<Object> obj;
    double due;
  };
  std::vector<Delayed> delayed_;
  std::vector<std::pair<int, LayerListener>> layerListeners_;
  int nextListener_ = 1;
  int phaseDepth_ = 0;
  bool holes_ = false;  // components_ has null slots to close
  // Per repeated callback (fixed update, update, late update, GUI): the components that may
  // handle it, in creation order. One that showed it leaves the callback empty drops out.
  static constexpr int kPhases = 4;
  std::vector<Component*> phases_[kPhases];  // null = gone
  bool phaseHoles_ = false;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (auto& r : roots_)
    if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& r : roots_) {
    auto part = r->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

}  // namespace eng
