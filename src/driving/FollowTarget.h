#pragma once
// The camera rig (parent of the main camera): keeps its offset to the truck, never goes
// left of `LeftBorder`, and holds the truck to speed 5 while it is pinned there.
#include "engine/core/Component.h"

namespace ft {

class FollowTarget : public eng::Component {
  FT_COMPONENT(FollowTarget, eng::Component)
  eng::Ref<eng::Object> Targets;
  float LeftBorder = 0;
  bool IsBeLeft = false;  // set once the rig reached its border; never cleared
  eng::Vec3 followOffset;
  bool isFollowing = false;
  float savedMaxSpeed = 6;  // the truck's own limit, taken when it is handed over

  /// Captures the offset to `Targets` and starts following.
  void BeginFollow();
  void LateUpdate() override;

  /// The follower on the main camera's parent, or null.
  static FollowTarget* Find();

  static void Describe(eng::TypeBuilder<FollowTarget>& t);
};

}  // namespace ft
