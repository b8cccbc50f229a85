#pragma once
// The test road's truck: the template of the colour the data service holds
// ("Prefabs/Trucks/" + truck name), placed at this object.
#include <string>

#include "engine/core/Component.h"
#include "src/services/Selection.h"

namespace ft {

/// "BuleFireCar" ... "GreenFireCar"; "" outside the range.
std::string TruckTemplateName(TruckColor color);

class TestRoadSpawner : public eng::Component {
  FT_COMPONENT(TestRoadSpawner, eng::Component)
  std::string folder = "Prefabs/Trucks/";

  void Awake() override;
  eng::Object* spawned() const { return spawned_.get(); }

  static void Describe(eng::TypeBuilder<TestRoadSpawner>& t) { t.field("folder", &TestRoadSpawner::folder); }

 private:
  eng::Ref<eng::Object> spawned_;
};

}  // namespace ft
