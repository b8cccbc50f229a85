#pragma once

namespace eng {

/// Registers bodies, colliders and joints, so content can name them.
void RegisterPhysicsTypes();

}  // namespace eng
