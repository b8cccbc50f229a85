// The game program opens its sound device at start-up (silent when headless), so a
// missing device is reported once, before the first scene rather than at its first sound.
#include "engine/app/Runner.h"
#include "engine/audio/AudioSystem.h"

namespace eng {
namespace {

[[maybe_unused]] const bool g_hooked = [] {
  AddStartupHook([](Engine& engine, const RunOptions&) { engine.Service<AudioSystem>(); });
  return true;
}();

}  // namespace
}  // namespace eng
