#pragma once
// A body of water whose surface moves: a row of vertical springs drawn as a strip mesh.
// Bodies that cross the surface make waves and splashes through the "Trigger" children
// (WaterDetector), bodies with a FloatingObject float, and an idle swell runs along it.
// Only a window of _MaxActiveNodes nodes around the camera is simulated; the two ends are
// always pinned towards their rest height.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace eng {
class Mesh;
class LineRenderer;
class MeshRenderer;
class Rigidbody2D;
}  // namespace eng

namespace ft {

class FloatingObject;

enum class WaterType { Animation = 0, Interaction = 1 };
enum class WaterShape {
  Rectangle = 0,
  BottomEllipse = 1,
  RightHalfBottomEllipse = 2,
  LeftHalfBottomEllipse = 3,
  TopEllipse = 4
};

class Water : public eng::Component {
  FT_COMPONENT(Water, eng::Component)
  WaterType _Type = WaterType::Interaction;
  WaterShape _Shape = WaterShape::Rectangle;
  eng::Color _Color{0.16f, 0.55f, 0.93f, 0.85f};
  eng::Vec2 _Size{10, 3};
  int _EdgeCount = 50;
  int _MaxActiveNodes = 200;
  float _Tension = 0.02f;
  float _Damping = 0.04f;
  float _Spread = 0.05f;
  int _IdleWaveNum = 0;
  float _IdleWaveForce = 0;
  float _IdleWavesSpeed = 0;
  eng::TemplatePtr _Splash;
  float _SplashRate = 0.1f;
  std::string _SplashAudio, _IntoWaterAudio;  // clip names
  eng::Vec2 _VelocityScale{1, 1};
  eng::Vec2 _MaxVelocity{30, 30};
  bool _UsePhysics = true;
  float _Drag = 0.4f, _AngularDrag = 0.1f;

  // Node arrays (built by BuildWater).
  std::vector<float> _NodeXs, _NodeYs, _Velocities, _Accelerations, _Tops, _Bottoms;
  std::vector<eng::Vec3> _Vectors;
  std::vector<eng::Vec2> _ColliderPoints;

  /// Builds the node arrays, outline, colliders, mesh and detectors from the settings.
  void BuildWater();
  /// A body crossing the surface at local x with a velocity.
  void Splash(float x, eng::Vec2 velocity);

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  /// One simulation step, as the physics step runs it.
  void Simulate();
  int nodes() const { return nodeCount; }
  int windowBegin() const { return firstActive; }
  int windowEnd() const { return lastActive; }
  std::size_t floating() const { return floatingBodies.size(); }

  static void Describe(eng::TypeBuilder<Water>& t);

 private:
  void PrepareWater();
  void BuildOutline();
  void BuildMesh();
  void BuildDetectors();
  void UpdateActiveWindow();
  void ApplyIdleWaves();
  void UpdateSprings();
  void UpdateMesh();
  void PinEdges();
  void ApplyBuoyancy();
  void PlayClip(const std::string& clip, float volume);
  void MakeSplash(int i, float vx, float vy, float strength);
  float Rest(int i) const { return _Tops[std::size_t(i)]; }

  int nodeCount = 0;
  float nodeSpacing = 0;
  float activeMin = 0, activeMax = 0;
  int firstActive = 0, lastActive = 0;
  float idlePhase = 0;
  int lastIdleNode = -1;
  std::vector<float> idleForces;
  std::vector<float> leftDeltas, rightDeltas;  // spread scratch, zeroed each step
  double lastSplashSoundTime = -1e9;
  float gravityMagnitude = 9.81f;
  std::vector<eng::Ref<eng::Rigidbody2D>> floatingBodies;
  std::vector<eng::Ref<FloatingObject>> floatingObjects;
  eng::Ref<eng::Object> cameraObject;
  eng::Ref<eng::MeshRenderer> meshRenderer;
  eng::Ref<eng::LineRenderer> crest;
  std::shared_ptr<eng::Mesh> mesh;
  bool prepared_ = false;
};

}  // namespace ft

#include "engine/core/FieldEnum.h"
FT_ENUM(ft::WaterType, {"Animation", 0}, {"Interaction", 1})
FT_ENUM(ft::WaterShape, {"Rectangle", 0}, {"BottomEllipse", 1}, {"RightHalfBottomEllipse", 2},
        {"LeftHalfBottomEllipse", 3}, {"TopEllipse", 4})
