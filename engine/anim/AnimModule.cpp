/*
 * Registers the animation component types by calling StaticType on each one.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"

namespace eng {

void RegisterAnimTypes() {
  Animator::StaticType();
  SkeletonAnimation::StaticType();
}

}  // namespace eng
