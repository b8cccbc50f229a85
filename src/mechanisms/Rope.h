#pragma once
// A hanging rope made of segment objects (the rope object's children, in order), drawn as
// one line through them. A rope whose segments are all gone removes itself. The first
// segment can follow the pointer (DragRopeWithMouse) or swing by itself
// (RopeSlefMovementControl).
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class LineRenderer;
}

namespace ft {

class Rope : public eng::Component {
  FT_COMPONENT(Rope, eng::Component)
  bool UseLineRenderer = true;
  float Width = 0.5f;
  int RenderOrder = 0;
  eng::Color RopeMaterial{0.55f, 0.36f, 0.2f, 1};  // the line's colour

  void Start() override;
  void Update() override;
  /// The first segment, or null.
  eng::Object* FirstSegment() const;

  static void Describe(eng::TypeBuilder<Rope>& t);

 private:
  void CollectSegments();
  void UpdatePoints();
  std::vector<eng::Ref<eng::Object>> segments;
  eng::Ref<eng::LineRenderer> line;
};

class DragRopeWithMouse : public eng::Component {
  FT_COMPONENT(DragRopeWithMouse, eng::Component)
  eng::Ref<Rope> rope;
  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<DragRopeWithMouse>& t);

 private:
  eng::Ref<eng::Object> first;
};

class RopeSlefMovementControl : public eng::Component {
  FT_COMPONENT(RopeSlefMovementControl, eng::Component)
  eng::Ref<Rope> rope;
  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<RopeSlefMovementControl>& t);

 private:
  eng::Ref<eng::Object> first;
  float elapsed = 0;
};

}  // namespace ft
