#pragma once
// Wide-screen placement: phones wider than 2:1 get some buttons moved in from the
// edges, where rounded corners and camera notches would cut them off.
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
  /// The local x a kind takes on a wide screen; nothing for None.
  static bool WideScreenX(DetectionKind kind, float& x);
};

}  // namespace ft

FT_ENUM(ft::DetectionKind, {"None", 0}, {"Home", 1}, {"Ad", 2}, {"AdClose", 3}, {"Rate", 4})
