#pragma once
// Immediate-mode drawing for components' OnGUI (the GUI pass runs after the scene and the
// UI are drawn): textures over rectangles (the white fade overlay), labels, buttons and
// scroll views. Rectangles are screen pixels, origin top-left, y down.
//
// Buttons read the frame's pointer (finger 0): the render system hands it every input
// event of the frame before the input phase, so the GUI sees the same touches as the rest
// of the game. A button returns true in the frame its press is released inside it, when
// the press also began inside it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderTypes.h"

namespace eng {

class Texture2D;
class Sprite;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class GUI {
 public:
  /// Tint of everything drawn (alpha fades the white overlay).
  static Color color;
  /// Text colour of labels and buttons (before `color`).
  static Color contentColor;
  /// Text size in pixels.
  static float fontSize;
  static TextAnchor alignment;
  /// Labels read <color=#RRGGBB>...</color> tags.
  static bool richText;

  static void DrawTexture(const ScreenRect& r, Texture2D* texture);
  static void DrawTexture(const ScreenRect& r, const std::shared_ptr<Texture2D>& t) { DrawTexture(r, t.get()); }
  static void DrawSprite(const ScreenRect& r, Sprite* sprite);
  /// A rounded panel of `fill` colour (tinted by `color`).
  static void Box(const ScreenRect& r, Color fill);
  /// Text wrapped to the rectangle's width; returns the text's height in pixels.
  static float Label(const ScreenRect& r, const std::string& text);
  static bool Button(const ScreenRect& r, const std::string& text);
  /// Size of a text on one line (or wrapped to `wrapWidth` when > 0).
  static Vec2 CalcSize(const std::string& text, float wrapWidth = 0);

  /// Starts a clipped, draggable region: `position` on screen shows `view` (content
  /// coordinates) scrolled by `scroll`. Returns the new scroll after this frame's drag.
  static Vec2 BeginScrollView(const ScreenRect& position, Vec2 scroll, const ScreenRect& view);
  static void EndScrollView();

  // The frame's pointer
  static Vec2 pointerPosition();
  static bool pointerHeld();
  static bool pointerPressedThisFrame();
  static bool pointerReleasedThisFrame();
};

namespace gui {
/// The render system calls these each frame; a runner without one may call them itself.
void BeginFrame(const std::vector<InputEvent>& events);
/// Drops cached text pictures and state (the render system calls it when it closes).
void Reset();
/// Whether GUI calls draw now (only during a drawn frame's GUI pass).
void SetDrawing(bool on);
}  // namespace gui

}  // namespace eng
