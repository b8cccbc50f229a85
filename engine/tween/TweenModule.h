#pragma once

namespace eng {

/// Registers the UI tweens, so content can name them.
void RegisterTweenTypes();
/// Bridge: colours, alphas and sprites of sprite renderers and widgets for tweens and animators.
void ConnectTweensToRender();

}  // namespace eng
