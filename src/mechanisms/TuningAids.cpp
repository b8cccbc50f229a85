#include "src/mechanisms/TuningAids.h"

#include <string>

#include "engine/core/Log.h"

namespace ft {

FT_REGISTER_COMPONENT(SpringTest)
FT_REGISTER_COMPONENT(MyWdsCompoment)

void MyWdsCompoment::Start() {
  for (int bit = 0; bit < 7; ++bit)
    eng::Log::Info("Layer" + std::to_string(bit + 1) + (HasLayer(bit) ? "True" : "False"));
}

}  // namespace ft
