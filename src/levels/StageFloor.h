#pragma once
// The building's props react to the floor the fire stage is on. A prop finds the stage (the
// scene object "NextHomeDestoryFire") at start and asks it whether it stands on one of the
// prop's floors; without a stage no floor condition is ever met.
#include <initializer_list>
#include <optional>

#include "engine/core/Handle.h"
#include "src/firefighting/FireFloor.h"

namespace ft {

class NextHomeDestoryFire;

class StageLink {
 public:
  static constexpr const char* kStageObjectName = "NextHomeDestoryFire";

  void Find();
  std::optional<FireFloor> Floor() const;
  bool On(std::initializer_list<FireFloor> floors) const;

 private:
  eng::Ref<NextHomeDestoryFire> stage_;
};

}  // namespace ft
