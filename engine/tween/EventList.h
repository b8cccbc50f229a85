#pragma once
// A list of callbacks that can be added and removed by id, safe to change while it runs.
// A callback may be bound to an owner (anything with a Lifetime); it is dropped once the
// owner is gone, so static events never call into destroyed components.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

template <class... Args>
class EventList {
 public:
  using Fn = std::function<void(Args...)>;

  EventList() = default;
  // A copy gets its own sentinel: it dies on its own.
  EventList(const EventList& other) : entries_(other.entries_), next_(other.next_) {}
  EventList& operator=(const EventList& other) {
    entries_ = other.entries_;
    next_ = other.next_;
    return *this;
  }
  ~EventList() { *alive_ = false; }

  /// Returns an id for Remove.
  int Add(Fn fn, std::shared_ptr<Lifetime> owner = nullptr, bool oneShot = false) {
    int id = next_++;
    entries_.push_back({id, std::make_shared<Fn>(std::move(fn)), owner, owner != nullptr, oneShot});
    return id;
  }
  template <class Owner>
  int Add(Owner* owner, Fn fn) {
    return Add(std::move(fn), owner ? owner->lifetime() : nullptr);
  }
  void Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { entries_.clear(); }
  bool empty() const {
    for (auto& e : entries_)
      if (Live(e)) return false;
    return true;
  }
  std::size_t size() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return Live(e); }));
  }

  /// Calls every live callback in the order they were added. Callbacks added while it
  /// runs wait for the next call; removed ones are skipped.
  /// A callback may destroy the list itself (a button whose click closes its own view):
  /// the call then ends without touching it again.
  void operator()(Args... args) {
    std::shared_ptr<bool> alive = alive_;
    std::vector<Entry> snapshot = entries_;
    for (auto& e : snapshot) {
      if (!Live(e) || !Contains(e.id)) continue;
      if (e.oneShot) Remove(e.id);
      (*e.fn)(args...);
      if (!*alive) return;
    }
    std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
  }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Fn> fn;
    std::weak_ptr<Lifetime> owner;
    bool owned;
    bool oneShot;
  };
  static bool Live(const Entry& e) {
    if (!e.owned) return true;
    auto o = e.owner.lock();
    return o && o->alive;
  }
  bool Contains(int id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  }
  std::vector<Entry> entries_;
  int next_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
