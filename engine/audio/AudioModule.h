#pragma once

namespace eng {

/// Registers audio sources and the clip loaders, so content can name them.
void RegisterAudioTypes();

}  // namespace eng
