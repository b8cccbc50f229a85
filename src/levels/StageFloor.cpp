/*
 * Find keeps a reference to the stage component, and the floor questions read the current floor
 * through it on each call, so Find has to run first.
 */
#include "src/levels/StageFloor.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "src/firefighting/NextHomeDestoryFire.h"

namespace ft {

void StageLink::Find() {
  eng::Object* o = eng::Engine::Get().world().Find(kStageObjectName);
  stage_ = o ? o->GetComponent<NextHomeDestoryFire>() : nullptr;
}

std::optional<FireFloor> StageLink::Floor() const {
  if (!stage_) return std::nullopt;
  return stage_->NowFloor;
}

bool StageLink::On(std::initializer_list<FireFloor> floors) const {
  auto now = Floor();
  // An empty floor gives false before `*now` is read.
  return now && std::find(floors.begin(), floors.end(), *now) != floors.end();
}

}  // namespace ft
