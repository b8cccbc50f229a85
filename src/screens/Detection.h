#pragma once
// Wide-screen placement: phones wider than 2:1 get some buttons moved in from the
// edges, where rounded corners and camera notches would cut them off. The moves follow a
// live resize (WideScreenPlaces); OnWideScreen's action runs once, as it is.
#include <functional>

#include "engine/core/FieldEnum.h"
#include "engine/core/Object.h"

namespace ft {

/// Which placement a button takes on a wide screen.
enum class DetectionKind { None = 0, Home = 1, Ad = 2, AdClose = 3, Rate = 4 };

class Detection {
 public:
  /// Width over height of the main camera (of the screen when the scene has none).
  static float AspectRatio();
  static bool IsWideScreen() { return AspectRatio() > 2.0f; }
  /// Runs `action` only on a screen wider than 2:1.
  static void OnWideScreen(const std::function<void()>& action);
  /// On a wide screen sets the local x of `obj` for its kind (y and z kept); None changes nothing.
  static void ShiftForWideScreen(eng::Object* obj, DetectionKind kind);
  /// On a wide screen sets the local position of `obj`; back where it was on a narrower one.
  static void PlaceOnWideScreen(eng::Object* obj, eng::Vec3 wideLocal);
  /// On a wide screen moves `obj` by `offset` from where it stands now.
  static void NudgeOnWideScreen(eng::Object* obj, eng::Vec3 offset);
  /// The local x a kind takes on a wide screen; nothing for None.
  static bool WideScreenX(DetectionKind kind, float& x);
};

}  // namespace ft

FT_ENUM(ft::DetectionKind, {"None", 0}, {"Home", 1}, {"Ad", 2}, {"AdClose", 3}, {"Rate", 4})
