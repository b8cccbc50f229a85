#pragma once

namespace eng {

/// Registers the UI widgets and root, so content can name them.
void RegisterUITypes();

}  // namespace eng
