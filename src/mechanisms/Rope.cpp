/*
 * Draws a chain of child objects as one line and lets two small controllers lead it by its first
 * child. Rope collects the children once in Start and copies their positions into the line on each
 * Update. The controllers make the first child kinematic and move only that one.
 */
#include "src/mechanisms/Rope.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace ft {

void Rope::Describe(eng::TypeBuilder<Rope>& t) {
  t.field("UseLineRenderer", &Rope::UseLineRenderer);
  t.field("Width", &Rope::Width);
  t.field("RenderOrder", &Rope::RenderOrder);
  t.field("RopeMaterial", &Rope::RopeMaterial);
}
FT_REGISTER_COMPONENT(Rope)

void DragRopeWithMouse::Describe(eng::TypeBuilder<DragRopeWithMouse>& t) { t.field("rope", &DragRopeWithMouse::rope); }
FT_REGISTER_COMPONENT(DragRopeWithMouse)

void RopeSlefMovementControl::Describe(eng::TypeBuilder<RopeSlefMovementControl>& t) {
  t.field("rope", &RopeSlefMovementControl::rope);
}
FT_REGISTER_COMPONENT(RopeSlefMovementControl)

void Rope::CollectSegments() {
  segments.clear();
  for (auto& child : gameObject()->children())
    if (!child->destroyed()) segments.emplace_back(child.get());
}

// Skips children already marked destroyed that are still in the list.
eng::Object* Rope::FirstSegment() const {
  for (auto& child : gameObject()->children())
    if (!child->destroyed()) return child.get();
  return nullptr;
}

void Rope::Start() {
  if (!UseLineRenderer) return;
  CollectSegments();
  line = GetComponent<eng::LineRenderer>();
  // Only a line created here takes its colour from RopeMaterial; an existing one keeps its own,
  // but gets the width and order below.
  if (!line && !segments.empty()) {
    line = gameObject()->AddComponent<eng::LineRenderer>();
    line->SetPositionCount(int(segments.size()));
    line->startColor = line->endColor = RopeMaterial;
  }
  if (line) {
    if (Width <= 0) Width = 0.5f;
    line->sortingOrder = RenderOrder;
    line->startWidth = line->endWidth = Width;
  }
  for (auto* sprite : gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true)) sprite->setEnabled(false);
  UpdatePoints();
}

void Rope::Update() {
  if (!UseLineRenderer) return;
  // A rope whose last child is gone removes itself, though only when it draws a line.
  if (!FirstSegment()) {
    eng::Object::Destroy(gameObject());
    return;
  }
  UpdatePoints();
}

void Rope::UpdatePoints() {
  if (!line) return;
  // Dead segments go before the count is set, so each point has a position. If the third of five
  // is lost, four points remain and the line joins the second to the fourth.
  std::erase_if(segments, [](const eng::Ref<eng::Object>& s) { return !s || s->destroyed(); });
  line->SetPositionCount(int(segments.size()));
  for (std::size_t i = 0; i < segments.size(); ++i) line->SetPosition(int(i), segments[i]->transform().position());
}

namespace {
// Fills the caller's rope field when it is unset. The first segment becomes kinematic so that
// gravity and the pull of the chain do not move it.
eng::Object* FirstOf(eng::Ref<Rope>& rope, eng::Component& self) {
  if (!rope) rope = self.GetComponent<Rope>();
  eng::Object* first = rope ? rope->FirstSegment() : nullptr;
  if (auto* rb = first ? first->GetComponent<eng::Rigidbody2D>() : nullptr) rb->setIsKinematic(true);
  return first;
}
}  // namespace

void DragRopeWithMouse::Start() { first = FirstOf(rope, *this); }

void DragRopeWithMouse::Update() {
  eng::Camera* cam = eng::Camera::main();
  auto* rb = first ? first->GetComponent<eng::Rigidbody2D>() : nullptr;
  if (!cam || !rb) return;
  eng::Vec2 pointer = eng::Input::mousePosition();
  eng::Vec3 world = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  rb->MovePosition({world.x, world.y});
}

void RopeSlefMovementControl::Start() { first = FirstOf(rope, *this); }

void RopeSlefMovementControl::Update() {
  elapsed += eng::Time::deltaTime();
  // A speed of 2 sin(t) adds up to an offset of 2 - 2 cos(t), so the segment swings between its
  // start and 4 units to the right, about every 6.28 s.
  if (auto* rb = first ? first->GetComponent<eng::Rigidbody2D>() : nullptr) rb->setVelocity({2 * std::sin(elapsed), 0});
}

}  // namespace ft
