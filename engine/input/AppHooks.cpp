// The game program takes input from its first frame: the input service exists before any
// scene component asks for it.
#include "engine/app/Runner.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered = [] {
  AddStartupHook([](Engine& e, const RunOptions&) { e.Service<InputSystem>(); });
  return true;
}();

}  // namespace
}  // namespace eng
