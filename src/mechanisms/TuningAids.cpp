/*
 * Holds a spring joint at a chosen distance on each update, and logs a layer mask's low bits once
 * at start.
 */
#include "src/mechanisms/TuningAids.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/core/Log.h"

namespace ft {

void SpringTest::Describe(eng::TypeBuilder<SpringTest>& t) {
  t.field("dc", &SpringTest::dc);
  t.field("dx", &SpringTest::dx);
}
FT_REGISTER_COMPONENT(SpringTest)

void MyWdsCompoment::Describe(eng::TypeBuilder<MyWdsCompoment>& t) { t.field("layer", &MyWdsCompoment::layer); }
FT_REGISTER_COMPONENT(MyWdsCompoment)

void MyWdsCompoment::Start() {
  // Names count from 1: a mask of 5 logs True for Layer1 and Layer3.
  for (int bit = 0; bit < 7; ++bit)
    eng::Log::Info("Layer" + std::to_string(bit + 1) + (HasLayer(bit) ? "True" : "False"));
}

}  // namespace ft
