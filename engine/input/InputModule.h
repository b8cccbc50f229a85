#pragma once

namespace eng {

class Engine;

/// Registers the UI camera, buttons, listeners and gestures, so content can name them.
void RegisterInputTypes();
/// Bridges to other modules: UI hits by widget depth and clipping, world points through
/// the main camera, and world colliders under a touch.
void ConnectInputToRender();
void ConnectInputToPhysics();
/// The input services: raw input, the UI camera's touch state and the gesture state.
void StartInputServices(Engine& engine);

}  // namespace eng
