/*
 * Moves droplets to layer 0 on entry and remembers them, so that the exit can tell them from other
 * objects.
 */
#include "src/levels/PipeArea.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "src/levels/WaterContact.h"

namespace ft {

void PipeArea::Describe(eng::TypeBuilder<PipeArea>& t) {
  t.field("outsideSprite", &PipeArea::outsideSprite);
  t.field("outsideSprite2", &PipeArea::outsideSprite2);
}
FT_REGISTER_COMPONENT(PipeArea)

void PipeArea::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!water::IsDroplet(other)) return;
  other.gameObject()->setLayer(0);
  inside_.emplace_back(other.gameObject());
  if (outsideSprite && !outsideSprite->activeSelf()) {
    outsideSprite->SetActive(true);
    if (outsideSprite2) outsideSprite2->SetActive(true);
  }
}

void PipeArea::OnTriggerExit2D(eng::Collider2D& other) {
  eng::Object* o = other.gameObject();
  // Droplets destroyed inside the pipe leave empty references behind, which are cleared at the
  // next exit.
  std::erase_if(inside_, [](const eng::Ref<eng::Object>& d) { return !d; });
  auto it = std::find_if(inside_.begin(), inside_.end(), [o](const eng::Ref<eng::Object>& d) { return d.get() == o; });
  if (it == inside_.end()) return;
  inside_.erase(it);
  // A droplet given another layer while inside keeps it; only one still on layer 0 becomes water
  // again.
  if (o->layer() == 0) o->setLayer(recognition::kWaterLayer);
}

}  // namespace ft
