/*
 * Takes the UI camera's single fall-through slot when enabled and frees it when disabled.
 */
#include "src/driving/TouchFallThrough.h"

#include "engine/input/UICamera.h"

namespace ft {

FT_REGISTER_COMPONENT(TouchFallThrough)

void TouchFallThrough::OnEnable() { eng::UICamera::setFallThrough(gameObject()); }

void TouchFallThrough::OnDisable() {
  // Leaves the slot alone if another object has taken it since.
  if (eng::UICamera::fallThrough() == gameObject()) eng::UICamera::setFallThrough(nullptr);
}

}  // namespace ft
