// Lets the UI camera order UI hits by widget depth, respect clipping panels and find the
// world point under a touch through the main camera.
#include "engine/input/UICamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIWidget.h"

#include "engine/input/InputModule.h"

namespace eng {

void ConnectInputToRender() {
  auto& h = UICamera::hooks();
  h.uiDepth = [](Object& o) { return UIDrawDepth(o); };
  h.uiVisibleAt = [](Object& o, Vec2 screen) { return UIVisibleAt(o, screen); };
  h.screenToWorld = [](Vec2 screen) -> std::optional<Vec2> {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->ScreenToWorldPoint(Vec3(screen, 0)).xy();
  };
}

}  // namespace eng
