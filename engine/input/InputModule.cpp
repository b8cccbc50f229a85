/*
 * Registers the module's component types and starts its services for one engine.
 */
#include "engine/input/InputModule.h"

#include "engine/core/Engine.h"
#include "engine/input/FingerGestures.h"
#include "engine/input/Input.h"
#include "engine/input/UIBoxCollider.h"
#include "engine/input/UIButtonHelpers.h"
#include "engine/input/UICamera.h"
#include "engine/input/UIEventListener.h"

namespace eng {

// Defined beside the state each keeps.
void StartTouchState(Engine& engine);
void StartGestureState(Engine& engine);

void RegisterInputTypes() {
  FingerGestures::StaticType();
  UIButtonScale::StaticType();
  UIButtonMessage::StaticType();
  UICamera::StaticType();
  UIBoxCollider::StaticType();
  UIEventListener::StaticType();
}

// The gesture state's class is hidden in its own source file, so it is started through a function
// defined there.
void StartInputServices(Engine& engine) {
  engine.StartService<InputSystem>();
  StartTouchState(engine);
  StartGestureState(engine);
}

}  // namespace eng
