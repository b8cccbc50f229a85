#pragma once
// The game program's platform backend: the SDL window, or the off-screen surface when
// headless, of the render system (which must have been started).
#include <memory>
#include <string>

#include "engine/app/Runner.h"

namespace eng {

std::unique_ptr<Backend> MakeRenderBackend(Engine& engine, const RunOptions& opt, std::string& error);

}  // namespace eng
