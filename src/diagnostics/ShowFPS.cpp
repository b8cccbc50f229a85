/*
 * Smooths the frame time in Update and draws it as a caption in OnGUI.
 */
#include "src/diagnostics/ShowFPS.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Gui.h"

namespace ft {

void ShowFPS::Describe(eng::TypeBuilder<ShowFPS>& t) {}
FT_REGISTER_COMPONENT(ShowFPS)

void ShowFPS::Update() { deltaTime_ += (eng::Time::unscaledDeltaTime() - deltaTime_) * 0.1f; }

// 0.02 gives "20.0 ms (50 fps)"; zero gives 0 fps instead of a division by zero.
std::string ShowFPS::Caption(float seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", seconds * 1000.0, seconds > 0 ? 1.0 / seconds : 0.0);
  return text;
}

void ShowFPS::OnGUI() {
  using eng::GUI;
  const float W = float(eng::Engine::Get().screenWidth());
  GUI::fontSize = W / 50;
  GUI::contentColor = {0, 0, 1, 1};
  std::string caption = Caption(deltaTime_);
  // From 85 % of the width, but never running off the right edge.
  float width = GUI::CalcSize(caption).x + 4;
  // At a width of 1000 the label starts at 850, or further left once it is wider than 142.
  GUI::Label({std::min(0.85f * W, W - width - 8), 0, width, W / 25}, caption);
  // The colour is shared GUI state.
  GUI::contentColor = {1, 1, 1, 1};
}

}  // namespace ft
