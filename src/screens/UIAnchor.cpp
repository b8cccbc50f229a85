/*
 * Works the position out from the UI root's virtual size on waking and again in every update, so a
 * resize needs no event.
 */
#include "src/screens/UIAnchor.h"

#include "engine/core/Describe.h"
#include "engine/ui/UIRoot.h"

namespace ft {

void UIAnchor::Describe(eng::TypeBuilder<UIAnchor>& t) {
  t.field("anchor", &UIAnchor::anchor);
  t.field("offset", &UIAnchor::offset);
}
FT_REGISTER_COMPONENT(UIAnchor)

void UIAnchor::Place() {
  eng::UIRoot* root = gameObject()->GetComponentInParent<eng::UIRoot>();
  if (!root) root = eng::UIRoot::Find();
  if (!root) return;
  eng::Vec2 size = root->virtualSize();
  float z = transform().localPosition().z;
  // Local zero is the screen's centre, hence the 0.5: at a width of 1000, anchor x 1 with offset
  // -50 gives 500 - 50 = 450. The depth is kept.
  transform().setLocalPosition({(anchor.x - 0.5f) * size.x + offset.x, (anchor.y - 0.5f) * size.y + offset.y, z});
}

}  // namespace ft
