#pragma once

namespace eng {

/// Registers cameras, renderers, particles and the picture loaders, so content can name them.
void RegisterRenderTypes();

}  // namespace eng
