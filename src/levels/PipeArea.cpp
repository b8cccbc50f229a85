#include "src/levels/PipeArea.h"

#include "src/levels/WaterContact.h"

namespace ft {

FT_REGISTER_COMPONENT(PipeArea)

void PipeArea::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!water::IsDroplet(other)) return;
  other.gameObject()->setLayer(0);
  if (outsideSprite && !outsideSprite->activeSelf()) {
    outsideSprite->SetActive(true);
    if (outsideSprite2) outsideSprite2->SetActive(true);
  }
}

void PipeArea::OnTriggerExit2D(eng::Collider2D& other) {
  if (other.gameObject()->layer() == 0) other.gameObject()->setLayer(recognition::kWaterLayer);
}

}  // namespace ft
