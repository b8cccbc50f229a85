#pragma once
// An orthographic camera. It looks along +z from its position; orthographicSize is half the
// height of what it sees, in world units; the width follows the aspect (the screen's unless
// `aspectOverride` is set). Cameras draw in `depth` order (smaller first). The main camera
// is the first active one tagged "MainCamera".
//
// Screen points are pixels with the origin at the top-left corner, y down (as input
// events). The z of a screen point is a depth: the distance in front of the camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace eng {

enum class CameraClearFlags { SolidColor = 0, Nothing = 1 };

class Camera : public Component {
  FT_COMPONENT(Camera, Component)
  float orthographicSize = 5;
  float depth = 0;
  Color backgroundColor{0.55f, 0.8f, 0.98f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  /// Layers this camera draws (bit i = layer i).
  int cullingMask = -1;
  /// Width / height; 0 = the screen's.
  float aspectOverride = 0;

  static Camera* main();
  /// Active and enabled cameras in drawing order.
  static std::vector<Camera*> allCameras();

  float aspect() const;
  bool orthographic() const { return true; }
  int pixelWidth() const;
  int pixelHeight() const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// `screen.z` is the depth in front of the camera; the result's z is the camera's z plus it.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  /// What the camera sees on a screen of w x h pixels.
  View MakeView(int w, int h) const;
  bool DrawsLayer(int layer) const { return (cullingMask >> layer) & 1; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Camera>& t);
};

}  // namespace eng

FT_ENUM(eng::CameraClearFlags, {"SolidColor", 0}, {"Nothing", 1})
