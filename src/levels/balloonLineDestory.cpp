#include "src/levels/balloonLineDestory.h"

namespace ft {

FT_REGISTER_COMPONENT(balloonLineDestory)

void balloonLineDestory::Update() {
  if (transform().position().y > height) return;
  object().SetActive(false);
  setEnabled(false);
}

}  // namespace ft
