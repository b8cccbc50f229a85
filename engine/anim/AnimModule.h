#pragma once

namespace eng {

/// Registers animators and skeletal characters, so content can name them.
void RegisterAnimTypes();

}  // namespace eng
