#pragma once
// Weak handles to engine-owned things. A handle compares equal to nullptr once
// what it points at has been destroyed, the way the game expects of a dead reference.
#include <memory>

namespace eng {

/// Shared by an owner and the handles to it; `alive` drops when the owner dies.
struct Lifetime {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p, std::shared_ptr<Lifetime> life) : ptr_(p), life_(std::move(life)) {}
  /// From anything that exposes its lifetime (objects, components).
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(U* p) : ptr_(p), life_(p ? p->lifetime() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.raw()), life_(o.life()) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return get() == o.get();
  }
  bool operator==(const T* p) const { return get() == p; }

  T* raw() const { return ptr_; }
  const std::shared_ptr<Lifetime>& life() const { return life_; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Lifetime> life_;
};

}  // namespace eng
