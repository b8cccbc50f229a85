/*
 * Chooses a truck colour, turns it into a template name and creates that truck at the spawner's
 * position as it wakes. A colour set on the spawner is stored in the data service first, because
 * the template is then picked from that service. Failures are logged and leave no spawned truck.
 */
#include "src/driving/TestRoadSpawner.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "src/core/App.h"
#include "src/services/MgrData.h"

namespace ft {

void TestRoadSpawner::Describe(eng::TypeBuilder<TestRoadSpawner>& t) {
  t.field("folder", &TestRoadSpawner::folder);
  t.field("SelectCarType", &TestRoadSpawner::SelectCarType);
}
FT_REGISTER_COMPONENT(TestRoadSpawner)

std::string TruckTemplateName(TruckColor color) {
  // These strings are lookup keys and must match the template names exactly, spelling included. A
  // value outside the enum falls through to the empty string.
  switch (color) {
    case TruckColor::BlueCar: return "BuleFireCar";
    case TruckColor::RedCar: return "RedFireCar";
    case TruckColor::OrangeCar: return "OrangeFireCar";
    case TruckColor::YellowCar: return "YellowFireCar";
    case TruckColor::PinkCar: return "PinkFireCar";
    case TruckColor::GreenCar: return "GreenFireCar";
  }
  return "";
}

void TestRoadSpawner::Awake() {
  MgrData* data = App::GetData();
  if (!SelectCarType.empty() && data) {
    bool known = false;
    for (const eng::EnumEntry& e : eng::EnumTraits<TruckColor>::Entries())
      if (SelectCarType == e.name) {
        data->SelectCarType = TruckColor(e.value);
        known = true;
      }
    // An unknown name only logs an error; the service's existing colour is still used.
    if (!known)
      eng::Log::Error(
          "TestRoadSpawner.SelectCarType: expected one of BlueCar, RedCar, OrangeCar, YellowCar, "
          "PinkCar, GreenCar, got \"" +
          SelectCarType + "\"");
  }
  // Without a data service the truck is blue, whatever SelectCarType says.
  std::string name = TruckTemplateName(data ? data->SelectCarType : TruckColor::BlueCar);
  if (name.empty()) {
    eng::Log::Warning("TestRoadSpawner: no truck for the selected colour");
    return;
  }
  auto tpl = std::dynamic_pointer_cast<eng::Template>(eng::Engine::Get().resources().Load(folder + name));
  // Also reached when the resource exists but is not a template, since the cast then gives null.
  if (!tpl) {
    eng::Log::Error("TestRoadSpawner: no truck template \"" + folder + name + "\"");
    return;
  }
  // Placed before it wakes: its controller hands the camera rig the offset to follow then.
  eng::Object* truck = eng::Instantiate(*tpl, transform().position());
  if (!truck) return;
  spawned_ = eng::Ref<eng::Object>(truck);
}

}  // namespace ft
