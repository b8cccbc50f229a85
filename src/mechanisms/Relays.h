#pragma once
// Contact and visibility relays: they turn the physics and visibility notifications of
// their own object into events other components subscribe to. Handlers run in
// subscription order; an event without subscribers does nothing.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace ft {

template <class... Args>
class Multicast {
 public:
  using Handler = std::function<void(Args...)>;
  Multicast& operator+=(Handler h) {
    handlers_.push_back(std::move(h));
    return *this;
  }
  void Raise(Args... args) const {
    // A handler may subscribe another one; that one runs from the next raise on.
    const auto now = handlers_;
    for (auto& h : now) h(args...);
  }
  bool empty() const { return handlers_.empty(); }
  std::size_t size() const { return handlers_.size(); }

 private:
  std::vector<Handler> handlers_;
};

using CollisionEvent = Multicast<eng::Object*, const eng::Collision2D&>;
using TriggerEvent = Multicast<eng::Object*, eng::Collider2D&>;

/// Returns the component of type T on `o`, adding one when it has none.
template <class T>
T* GetOrAddComponent(eng::Object* o) {
  if (!o) return nullptr;
  if (T* found = o->GetComponent<T>()) return found;
  return o->AddComponent<T>();
}

class Collider2DEvent : public eng::Component {
  FT_COMPONENT(Collider2DEvent, eng::Component)
  CollisionEvent Event_ColliderEnter2D, Event_ColliderStay2D, Event_ColliderExit2D;
  TriggerEvent Event_TriggerEnter2D, Event_TriggerStay2D, Event_TriggerExit2D;

  static Collider2DEvent* GetOrAdd(eng::Object* o) { return GetOrAddComponent<Collider2DEvent>(o); }

  void OnCollisionEnter2D(const eng::Collision2D& c) override { Event_ColliderEnter2D.Raise(gameObject(), c); }
  void OnCollisionStay2D(const eng::Collision2D& c) override { Event_ColliderStay2D.Raise(gameObject(), c); }
  void OnCollisionExit2D(const eng::Collision2D& c) override { Event_ColliderExit2D.Raise(gameObject(), c); }
  void OnTriggerEnter2D(eng::Collider2D& c) override { Event_TriggerEnter2D.Raise(gameObject(), c); }
  void OnTriggerStay2D(eng::Collider2D& c) override { Event_TriggerStay2D.Raise(gameObject(), c); }
  void OnTriggerExit2D(eng::Collider2D& c) override { Event_TriggerExit2D.Raise(gameObject(), c); }
};

class EventGetCL : public eng::Component {
  FT_COMPONENT(EventGetCL, eng::Component)
  TriggerEvent TriggerEnter2DEvent, TriggerStay2DEvent, TriggerExit2DEvent;
  CollisionEvent CollisionEnter2DEvent, CollisionStay2DEvent, CollisionExit2DEvent;

  static EventGetCL* GetOrAdd(eng::Object* o) { return GetOrAddComponent<EventGetCL>(o); }

  void OnCollisionEnter2D(const eng::Collision2D& c) override { CollisionEnter2DEvent.Raise(gameObject(), c); }
  void OnCollisionStay2D(const eng::Collision2D& c) override { CollisionStay2DEvent.Raise(gameObject(), c); }
  void OnCollisionExit2D(const eng::Collision2D& c) override { CollisionExit2DEvent.Raise(gameObject(), c); }
  void OnTriggerEnter2D(eng::Collider2D& c) override { TriggerEnter2DEvent.Raise(gameObject(), c); }
  void OnTriggerStay2D(eng::Collider2D& c) override { TriggerStay2DEvent.Raise(gameObject(), c); }
  void OnTriggerExit2D(eng::Collider2D& c) override { TriggerExit2DEvent.Raise(gameObject(), c); }
};

class VisibleEvent : public eng::Component {
  FT_COMPONENT(VisibleEvent, eng::Component)
  Multicast<> Event_BecameVisible, Event_BecameInvisible;

  static VisibleEvent* GetOrAdd(eng::Object* o) { return GetOrAddComponent<VisibleEvent>(o); }

  void OnBecameVisible() override;
  /// Once the application quits the relay switches itself off: the teardown raises nothing.
  void OnBecameInvisible() override;
};

}  // namespace ft
