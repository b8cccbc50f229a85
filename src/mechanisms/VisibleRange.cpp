/*
 * Links an object's activity to whether a marker's renderer is seen, and switches a collider
 * between trigger and solid by height. Start sets the first state; after that the visibility
 * callbacks switch the target and rename the marker, while Update can make the marker follow.
 */
#include "src/mechanisms/VisibleRange.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"

namespace ft {

void VisibleRange::Describe(eng::TypeBuilder<VisibleRange>& t) {
  t.field("_Target", &VisibleRange::_Target);
  t.field("isFollow", &VisibleRange::isFollow);
}
FT_REGISTER_COMPONENT(VisibleRange)
FT_REGISTER_COMPONENT(CollisionToCollider)

eng::Ref<eng::Object> VisibleRange::VisibleRoot;

void VisibleRange::Start() {
  // Kept before the first Rename, so prefixes replace each other and do not pile up.
  baseName = gameObject()->name();
  if (!VisibleRoot) VisibleRoot = eng::Object::Create("Visible Root");
  if (!_Target) {
    eng::Log::Warning("target is null ");
    return;
  }
  targetOffset = _Target->transform().position() - transform().position();
  // Set only once a target was found; until then the visibility callbacks do nothing.
  started_ = true;
  auto* renderer = GetComponent<eng::Renderer>();
  bool visible = renderer && renderer->isVisible();
  if (!visible) _Target->SetActive(false);
  Rename(visible);
}

void VisibleRange::Rename(bool visible) { gameObject()->setName((visible ? "( 0 0 )   " : "( -  - )   ") + baseName); }

void VisibleRange::OnBecameVisible() {
  if (!started_) return;
  if (_Target) _Target->SetActive(true);
  Rename(true);
}

void VisibleRange::OnBecameInvisible() {
  if (!started_) return;
  if (_Target) _Target->SetActive(false);
  Rename(false);
}

void VisibleRange::Update() {
  if (isFollow && _Target) transform().setPosition(_Target->transform().position() - targetOffset);
}

void CollisionToCollider::FixedUpdate() {
  auto* collider = GetComponent<eng::Collider2D>();
  if (!collider) return;
  float y = transform().position().y;
  // Between the two heights neither test holds, so a body hovering near one limit does not flip
  // back and forth.
  if (y >= triggerAboveY) collider->setIsTrigger(true);
  if (y <= solidBelowY) collider->setIsTrigger(false);
}

}  // namespace ft
