#pragma once
// A marker with a renderer that switches its target on only while the marker is seen, and
// shows its state in its own name ("( 0 0 )   " seen, "( -  - )   " not), so the scene tree
// tells at a glance which parts are live. With isFollow the marker keeps its offset to
// the target. Every marker shares one holder object, "Visible Root".
#include <string>

#include "engine/core/Component.h"

namespace ft {

class VisibleRange : public eng::Component {
  FT_COMPONENT(VisibleRange, eng::Component)
  eng::Ref<eng::Object> _Target;
  bool isFollow = false;
  static eng::Ref<eng::Object> VisibleRoot;

  void Start() override;
  void Update() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  static void Describe(eng::TypeBuilder<VisibleRange>& t);

 private:
  void Rename(bool visible);
  eng::Vec3 targetOffset;
  std::string baseName;
  bool started_ = false;
};

/// A collider that turns into a trigger at height 0.3 and above, and solid again at 0 and
/// below; in between it keeps what it was.
class CollisionToCollider : public eng::Component {
  FT_COMPONENT(CollisionToCollider, eng::Component)
  void FixedUpdate() override;

 private:
  float triggerAboveY = 0.3f;
  float solidBelowY = 0;
};

}  // namespace ft
