#include "src/levels/StageFloor.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace ft {

void StageLink::Find() { stage_ = eng::Engine::Get().world().Find(kStageObjectName); }

std::optional<FireFloor> StageLink::Floor() const {
  if (!stage_) return std::nullopt;
  for (auto& component : stage_->components())
    if (auto* stage = dynamic_cast<const StageFloor*>(component.get())) return stage->CurrentFloor();
  return std::nullopt;
}

bool StageLink::On(std::initializer_list<FireFloor> floors) const {
  auto now = Floor();
  return now && std::find(floors.begin(), floors.end(), *now) != floors.end();
}

}  // namespace ft
