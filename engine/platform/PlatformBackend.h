#pragma once
// The game program's backend: the platform's window, or the renderer's off-screen surface
// when headless (the render system must have been started).
#include <memory>
#include <string>

#include "engine/app/Runner.h"

namespace eng {

std::unique_ptr<Backend> MakePlatformBackend(Engine& engine, const RunOptions& opt, std::string& error);

}  // namespace eng
