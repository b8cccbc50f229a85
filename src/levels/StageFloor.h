#pragma once
// What the building's props need of the fire stage: the floor it is on. The stage component
// on the scene object "NextHomeDestoryFire" implements `StageFloor`; a prop holds a
// `StageLink` found at start and asks it whether the stage stands on one of its floors.
#include <initializer_list>
#include <optional>

#include "engine/core/Handle.h"
#include "src/levels/FireFloor.h"

namespace eng {
class Object;
}

namespace ft {

class StageFloor {
 public:
  virtual FireFloor CurrentFloor() const = 0;

 protected:
  ~StageFloor() = default;
};

class StageLink {
 public:
  static constexpr const char* kStageObjectName = "NextHomeDestoryFire";

  /// Looks up the scene's stage; without one every floor condition stays false.
  void Find();
  std::optional<FireFloor> Floor() const;
  bool On(std::initializer_list<FireFloor> floors) const;

 private:
  eng::Ref<eng::Object> stage_;
};

}  // namespace ft
