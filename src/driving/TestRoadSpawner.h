#pragma once
// The test road's truck: the template of the colour the data service holds
// ("Prefabs/Trucks/" + truck name), placed at this object. The spawner is itself the
// template "Prefabs/Trucks/TestRoadSpawner", so the command line can pick a colour:
//   --set Prefabs/Trucks/TestRoadSpawner.SelectCarType=PinkCar
// which is written into the data service before the truck is made.
#include <string>

#include "engine/core/Component.h"
#include "src/services/Selection.h"

namespace ft {

/// "BuleFireCar" ... "GreenFireCar"; "" outside the range.
std::string TruckTemplateName(TruckColor color);

class TestRoadSpawner : public eng::Component {
  FT_COMPONENT(TestRoadSpawner, eng::Component)
  std::string folder = "Prefabs/Trucks/";
  /// A TruckColor name ("BlueCar" ... "GreenCar"), or "" to keep the data service's choice.
  std::string SelectCarType;

  void Awake() override;
  eng::Object* spawned() const { return spawned_.get(); }

  static void Describe(eng::TypeBuilder<TestRoadSpawner>& t);

 private:
  eng::Ref<eng::Object> spawned_;
};

}  // namespace ft
