/*
 * Asks for the static type of the base tweener first, then of each UI tween built on it.
 */
#include "engine/tween/TweenModule.h"

#include "engine/tween/UITweener.h"
#include "engine/tween/UITweens.h"

namespace eng {

void RegisterTweenTypes() {
  UITweener::StaticType();
  TweenPosition::StaticType();
  TweenScale::StaticType();
  TweenRotation::StaticType();
  TweenAlpha::StaticType();
  TweenColor::StaticType();
}

}  // namespace eng
