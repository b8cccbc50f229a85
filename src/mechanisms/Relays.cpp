/*
 * Registers the relays and raises the visibility events, unless the relay is disabled.
 */
#include "src/mechanisms/Relays.h"

#include "engine/core/Application.h"

namespace ft {

FT_REGISTER_COMPONENT(Collider2DEvent)
FT_REGISTER_COMPONENT(EventGetCL)
FT_REGISTER_COMPONENT(VisibleEvent)

void VisibleEvent::OnBecameVisible() {
  if (!enabled()) return;
  Event_BecameVisible.Raise();
}

void VisibleEvent::OnBecameInvisible() {
  // Disabling before the check keeps this very call silent too.
  if (eng::Application::quitRequested()) setEnabled(false);
  if (!enabled()) return;
  Event_BecameInvisible.Raise();
}

}  // namespace ft
