/*
 * Checks the object's world height each frame and, at or below the limit, switches off both the
 * object and this component.
 */
#include "src/levels/balloonLineDestory.h"

#include "engine/core/Describe.h"

namespace ft {

void balloonLineDestory::Describe(eng::TypeBuilder<balloonLineDestory>& t) {
  t.field("height", &balloonLineDestory::height);
}
FT_REGISTER_COMPONENT(balloonLineDestory)

void balloonLineDestory::Update() {
  if (transform().position().y > height) return;
  object().SetActive(false);
  setEnabled(false);
}

}  // namespace ft
