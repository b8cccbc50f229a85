/*
 * Owns the object trees and takes their components through registration, Start, the per-frame
 * phases and destruction. A tree is built live, or staged out of sight until CommitStaged
 * registers its components. Destroy only queues, and FlushDestroyed later runs the callbacks and
 * frees the memory; DestroyImmediate does both on the spot. Unregistering leaves null holes in the
 * component lists, because a phase may be looping over them, and FlushDestroyed closes the holes
 * once phaseDepth_ is back to 0.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

World::World() = default;

World::~World() {
  // Tear down without callbacks into half-destroyed services: mark everything dead first.
  ForEachObject([](Object& o) {
    o.life_->alive = false;
    for (auto& c : o.components_) c->life_->alive = false;
  });
  roots_.clear();
  staged_.clear();
}

Object* World::CreateObject(const std::string& name, Object* parent) {
  // A child of a staged parent is staged too, but hangs in the parent's children_ rather than in
  // staged_, so it is committed or discarded along with its root.
  if (parent && parent->staged_) {
    auto obj = std::unique_ptr<Object>(new Object(*this, name));
    Object* raw = obj.get();
    raw->staged_ = true;
    raw->activeInHierarchy_ = false;
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
    return raw;
  }
  auto obj = std::unique_ptr<Object>(new Object(*this, name));
  Object* raw = obj.get();
  roots_.push_back(std::move(obj));
  if (parent) raw->SetParent(parent, false);
  raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  return raw;
}

Object* World::CreateStaged(const std::string& name) {
  auto obj = std::unique_ptr<Object>(new Object(*this, name));
  Object* raw = obj.get();
  raw->staged_ = true;
  raw->activeInHierarchy_ = false;
  staged_.push_back(std::move(obj));
  return raw;
}

// Lists a parent's components before those of its children, which becomes their order in the phase
// lists and in pendingStart_.
void World::Unstage(Object& o, std::vector<Component*>& comps) {
  o.staged_ = false;
  for (auto& c : o.components()) comps.push_back(c.get());
  for (auto& ch : o.children()) Unstage(*ch, comps);
}

// Does nothing when root is not itself in staged_. The whole tree is registered before activation
// spreads through it, so code run by activation finds the components already in the lists.
void World::CommitStaged(Object* root, Object* parent) {
  auto it = std::find_if(staged_.begin(), staged_.end(), [root](auto& p) { return p.get() == root; });
  if (it == staged_.end()) return;
  // Ownership moves out first, since erasing the entry would otherwise delete the tree.
  std::unique_ptr<Object> owned = std::move(*it);
  staged_.erase(it);
  std::vector<Component*> comps;
  Unstage(*root, comps);
  if (parent) {
    root->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  for (Component* c : comps) Register(c);
  root->transform_.Touch();
  root->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true, true);
}

void World::DiscardStaged(Object* root) {
  std::erase_if(staged_, [root](auto& p) { return p.get() == root; });
}

// mark is an earlier size of staged_: with mark 2 and five staged roots, the last three are freed.
void World::DiscardStagedSince(size_t mark) {
  if (mark < staged_.size()) staged_.resize(mark);
}

// The component remembers its index in each list, which lets Unregister clear its entries without
// searching.
void World::Register(Component* c) {
  c->registryIndex_ = components_.size();
  components_.push_back(c);
  for (int k = 0; k < kPhases; ++k) {
    c->phaseSlot_[k] = std::uint32_t(phases_[k].size());
    phases_[k].push_back(c);
  }
  pendingStart_.push_back(c);
}

void World::Destroy(Object* obj, float delay) {
  if (!obj || !obj->life_->alive) return;
  if (delay > 0) {
    // The object is not marked pending here, so an earlier Destroy still works; this entry's Ref
    // is then empty and FlushDestroyed drops it.
    delayed_.push_back({Ref<Object>(obj), Engine::Get().time().time + delay});
    return;
  }
  if (obj->pendingDestroy_) return;
  obj->pendingDestroy_ = true;
  destroyQueue_.emplace_back(obj);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyed() || c->pendingDestroy_) return;
  c->pendingDestroy_ = true;
  destroyComponentQueue_.emplace_back(c);
}

void World::DisableTree(Object& o) {
  Ref<Object> self(&o);
  // Snapshots: a handler may add or remove components and children.
  std::vector<Ref<Component>> comps;
  for (auto& c : o.components_) comps.emplace_back(c.get());
  for (auto& c : comps) {
    if (!self) return;
    if (c && c->enableCalled_) {
      // Cleared before the call, so a handler that leads back here does not get a second
      // OnDisable.
      c->enableCalled_ = false;
      c->OnDisable();
    }
  }
  if (!self) return;
  std::vector<Ref<Object>> kids;
  for (auto& ch : o.children_) kids.emplace_back(ch.get());
  for (auto& k : kids)
    if (k) DisableTree(*k);
}

// Entries are set to null instead of erased, so the indices held by running phase loops and by
// other components stay valid until FlushDestroyed compacts the lists.
void World::Unregister(Component* c) {
  Engine::Get().scheduler().StopAll(c);
  c->life_->alive = false;
  if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
    components_[c->registryIndex_] = nullptr;
    holes_ = true;
  }
  for (int k = 0; k < kPhases; ++k) {
    auto& list = phases_[k];
    // The slot may be out of date: ForEachLive can have dropped this component already and
    // compaction given its place to another, so the entry is cleared only if it still holds c.
    if (c->phaseSlot_[k] < list.size() && list[c->phaseSlot_[k]] == c) {
      list[c->phaseSlot_[k]] = nullptr;
      phaseHoles_ = true;
    }
  }
  std::erase(pendingStart_, c);
}

// Runs OnDestroy parent first and marks things dead, but frees nothing; the memory goes when
// DestroyImmediate releases the root of the tree.
void World::DestroyTree(Object& o) {
  // By index: an OnDestroy may add components or children (the vectors may move).
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (!c->life_->alive) continue;
    if (c->awoken_) c->OnDestroy();
    Unregister(c);
  }
  o.life_->alive = false;
  o.activeInHierarchy_ = false;
  for (size_t i = 0; i < o.children_.size(); ++i) DestroyTree(*o.children_[i]);
}

namespace {
// Everything below an object being destroyed: nested destroys of it become no-ops.
void MarkDoomed(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (auto& ch : o.children()) MarkDoomed(*ch, out);
}
}  // namespace

void World::DestroyImmediate(Object* obj) {
  if (!obj || !obj->life_->alive || obj->beingDestroyed_) return;
  // Shares the life flag, so it can still be read after the OnDisable handlers even if obj itself
  // is gone.
  std::shared_ptr<Lifetime> life = obj->life_;
  obj->pendingDestroy_ = true;
  std::vector<Object*> doomed;
  MarkDoomed(*obj, doomed);
  // Flags the whole tree before any handler runs, so a DestroyImmediate on part of it from a
  // callback returns at once.
  for (Object* d : doomed) d->beingDestroyed_ = true;
  if (obj->activeInHierarchy_) DisableTree(*obj);
  if (!life->alive) return;
  DestroyTree(*obj);
  auto& list = obj->parent_ ? obj->parent_->children_ : (obj->staged_ ? staged_ : roots_);
  auto it = std::find_if(list.begin(), list.end(), [obj](auto& p) { return p.get() == obj; });
  if (it != list.end()) {
    // Taken out of the list before it is freed, so the destructors run when the list is already
    // consistent.
    std::unique_ptr<Object> gone = std::move(*it);
    list.erase(it);
  }
}

// Leaves a component alone when its object is being destroyed, as DestroyTree handles it there.
void World::DestroyImmediate(Component* c) {
  if (!c || c->destroyed() || c->destroying_ || c->object_->beingDestroyed_) return;
  // Stops a handler below from starting the same destruction again.
  c->destroying_ = true;
  std::shared_ptr<Lifetime> life = c->life_;
  Ref<Object> owner(c->object_);
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  // A handler may have destroyed the component's object (and so the component).
  if (!life->alive || !owner || owner->beingDestroyed_) return;
  if (c->awoken_) c->OnDestroy();
  // OnDestroy can destroy the owner just as OnDisable can, so the check is repeated before c is
  // touched again.
  if (!life->alive || !owner || owner->beingDestroyed_) return;
  Unregister(c);
  std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
}

void World::FlushDestroyed() {
  double now = Engine::Get().time().time;
  for (size_t i = 0; i < delayed_.size();) {
    if (!delayed_[i].obj) {
      delayed_.erase(delayed_.begin() + long(i));
    } else if (now + 1e-5 >= delayed_[i].due) {
      Object* o = delayed_[i].obj.get();
      delayed_.erase(delayed_.begin() + long(i));
      // This only queues the object; the loop below destroys it within the same flush.
      Destroy(o, 0);
    } else {
      ++i;
    }
  }
  // Destruction callbacks may queue more.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    // The queue is moved out before the walk, so destroys requested by callbacks land in the
    // emptied member and are handled by the next pass of the while loop.
    auto comps = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (auto& c : comps)
      if (c) DestroyImmediate(c.get());
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& o : objs)
      if (o) DestroyImmediate(o.get());
  }
  // Compaction shifts entries, so it waits until no phase is looping. For example [A, null, B]
  // becomes [A, B] and B's slot changes from 2 to 1.
  if (phaseDepth_ == 0 && phaseHoles_) {
    phaseHoles_ = false;
    for (int k = 0; k < kPhases; ++k) {
      std::erase(phases_[k], nullptr);
      for (size_t i = 0; i < phases_[k].size(); ++i) phases_[k][i]->phaseSlot_[k] = std::uint32_t(i);
    }
  }
  if (phaseDepth_ == 0 && holes_) {
    holes_ = false;
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    // RunStarts can put back a component that was unregistered while it worked on its own copy of
    // the list; such entries are dropped here.
    std::erase_if(pendingStart_, [this](Component* c) {
      return std::find(components_.begin(), components_.end(), c) == components_.end();
    });
  }
}

void World::DestroyNonPersistent() {
  // Held as Refs because destroying one root may run callbacks that destroy others or change
  // roots_.
  std::vector<Ref<Object>> doomed;
  for (auto& r : roots_)
    if (!r->persistent_) doomed.emplace_back(r.get());
  for (auto& d : doomed)
    if (d) DestroyImmediate(d.get());
  delayed_.clear();
  FlushDestroyed();
}

template <class F>
void World::ForEachLive(int phase, std::uint8_t callback, F&& fn) {
  ++phaseDepth_;
  auto& list = phases_[phase];
  size_t n = list.size();  // components added on the way wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    // A component whose empty_ has this callback's bit leaves the phase list for good, so later
    // frames need not visit it.
    if (c->empty_ & callback) {
      list[i] = nullptr;
      phaseHoles_ = true;
    } else if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_) {
      fn(*c);
    }
  }
  --phaseDepth_;
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  ++phaseDepth_;
  // Works on a moved-out copy; components registered during a Start collect in pendingStart_ and
  // wait for the next call.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  std::vector<Component*> keep;
  for (Component* c : pending) {
    bool live = c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c;
    if (!live || c->started_) continue;
    if (c->awoken_ && c->enabled_ && c->object_->activeInHierarchy_) {
      c->started_ = true;
      c->Start();
    } else {
      keep.push_back(c);
    }
  }
  // Those not yet awake, enabled or active go back in front, so they keep their place ahead of
  // newer ones.
  pendingStart_.insert(pendingStart_.begin(), keep.begin(), keep.end());
  --phaseDepth_;
}

void World::FixedUpdate() {
  // Both FixedUpdate and Update run the starts first, so Start comes before whichever of the two
  // reaches a component first.
  RunStarts();
  ForEachLive(0, Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
}
void World::Update() {
  RunStarts();
  ForEachLive(1, Component::kUpdate, [](Component& c) { c.Update(); });
}
void World::LateUpdate() {
  ForEachLive(2, Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
}
void World::OnGUI() {
  ForEachLive(3, Component::kOnGUI, [](Component& c) { c.OnGUI(); });
}

namespace {
void Walk(Object& o, const std::function<void(Object&)>& fn) {
  fn(o);
  for (auto& c : o.children()) Walk(*c, fn);
}

Object* FindByName(Object& o, const std::string& name) {
  // An inactive object ends the search of its whole branch.
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name() == name && !o.destroyed()) return &o;
  for (auto& c : o.children())
    if (Object* f = FindByName(*c, name)) return f;
  return nullptr;
}
}  // namespace

// Visits live roots only; staged trees are not seen.
void World::ForEachObject(const std::function<void(Object&)>& fn) const {
  for (auto& r : roots_) Walk(*r, fn);
}

// "/Car/Body" looks below roots named Car, "Car/Body" below objects of that name at any depth, and
// plain "Car" takes the first active match, depth first.
Object* World::Find(const std::string& nameOrPath) const {
  std::string path = nameOrPath;
  bool fromRoot = !path.empty() && path[0] == '/';
  if (fromRoot) path.erase(0, 1);
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  for (auto& r : roots_) {
    if (fromRoot || !rest.empty()) {
      // All candidates are collected, so a first Car without a matching Body does not end the
      // search.
      std::vector<Object*> starts;
      if (fromRoot) {
        if (r->name() == first) starts.push_back(r.get());
      } else {
        Walk(*r, [&](Object& o) {
          if (o.name() == first) starts.push_back(&o);
        });
      }
      for (Object* s : starts) {
        Object* f = rest.empty() ? s : s->Find(rest);
        if (f && f->activeInHierarchy() && !f->destroyed()) return f;
      }
    } else if (Object* f = FindByName(*r, first)) {
      return f;
    }
  }
  return nullptr;
}

Object* World::FindWithTag(const std::string& tag) const {
  Object* found = nullptr;
  for (auto& r : roots_) {
    Walk(*r, [&](Object& o) {
      // Walk cannot stop early, so the test on found keeps the first match; the break below then
      // skips the remaining roots.
      if (!found && o.activeInHierarchy() && !o.destroyed() && o.tag() == tag) found = &o;
    });
    if (found) break;
  }
  return found;
}

std::vector<Object*> World::FindAllWithTag(const std::string& tag) const {
  std::vector<Object*> out;
  ForEachObject([&](Object& o) {
    if (o.activeInHierarchy() && !o.destroyed() && o.tag() == tag) out.push_back(&o);
  });
  return out;
}

// Returns the id to pass to RemoveLayerListener.
int World::AddLayerListener(LayerListener l) {
  layerListeners_.emplace_back(nextListener_, std::move(l));
  return nextListener_++;
}

void World::RemoveLayerListener(int id) {
  std::erase_if(layerListeners_, [id](auto& p) { return p.first == id; });
}

// Listeners must not add or remove listeners from inside the call, since the loop walks the vector
// itself.
void World::NotifyLayer(Object& o) {
  for (auto& [id, fn] : layerListeners_) fn(o);
}

}  // namespace eng
