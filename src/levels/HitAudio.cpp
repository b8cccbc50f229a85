/*
 * Handles droplet hits in two independent parts: a limited bump sound and the release of the body.
 * The sound is held back by a count and by a flag that a delayed call sets again.
 */
#include "src/levels/HitAudio.h"

#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/levels/WaterContact.h"
#include "src/services/MgrAudio.h"

namespace ft {

void HitAudio::Describe(eng::TypeBuilder<HitAudio>& t) {
  t.field("resetConstraints", &HitAudio::resetConstraints);
  t.field("clips", &HitAudio::clips);
  t.field("canPlay", &HitAudio::canPlay);
  t.field("hitCount", &HitAudio::hitCount);
}
FT_REGISTER_COMPONENT(HitAudio)

bool HitAudio::Seen() const {
  auto* sprite = GetComponentInChildren<eng::SpriteRenderer>();
  return sprite && sprite->isVisible();
}

void HitAudio::OnCollisionEnter2D(const eng::Collision2D& c) {
  // Counts 0 to 5 pass, which gives six sounds.
  if (hitCount > 5 || !water::IsDroplet(c)) return;
  if (Seen() && canPlay) {
    canPlay = false;
    ++hitCount;
    // The prop may be gone when the 3 s are over, so the callback holds a reference it can test
    // instead of a bare pointer.
    eng::Ref<HitAudio> self(this);
    if (MgrTool* tool = App::GetTool())
      tool->DelayCall(3, [self] {
        if (self) self->canPlay = true;
      });
    if (!clips.empty())
      if (MgrAudio* audio = App::GetAudio()) audio->PlayMultAudio(eng::Random::Pick(clips));
  }
  // Outside the visibility test, so a hit off screen frees the body too.
  if (resetConstraints)
    if (auto* body = GetComponent<eng::Rigidbody2D>()) body->setConstraints(eng::RigidbodyConstraints2D::None);
}

}  // namespace ft
