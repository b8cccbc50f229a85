/*
 * Simulates a strip of water as a row of nodes on damped springs, drawn as a mesh with a bright
 * crest line. BuildWater lays out nodes, outline, mesh and detectors, and PrepareWater sets up the
 * working arrays the steps need. On a fixed step Simulate picks the nodes near the camera, adds
 * idle waves, solves the springs, writes the surface and applies lift to floating bodies.
 * Detectors report crossing bodies to Splash, which changes a node's velocity for the next step;
 * the trigger callbacks keep the list of floats.
 */
#include "src/mechanisms/Water.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "src/core/App.h"
#include "src/mechanisms/TruckCarry.h"
#include "src/mechanisms/WaterParts.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(Water)

void FloatingObject::Describe(eng::TypeBuilder<FloatingObject>& t) {
  t.field("_Center", &FloatingObject::_Center);
  t.field("_Size", &FloatingObject::_Size);
  t.field("_Density", &FloatingObject::_Density);
  t.field("_SinikDepth", &FloatingObject::_SinikDepth);
  t.field("_FixRotation", &FloatingObject::_FixRotation);
}
FT_REGISTER_COMPONENT(FloatingObject)
FT_REGISTER_COMPONENT(WaterDetector)

namespace {
constexpr int kSpreadPasses = 8;
constexpr int kPinnedNodes = 6;
constexpr const char* kTriggerName = "Trigger";

// The surface is lighter and clearer than the deep water below it.
eng::Color Shade(eng::Color c, float k, float alpha) { return {c.r * k, c.g * k, c.b * k, alpha}; }
eng::Color Tint(eng::Color c, float towardsWhite) {
  return {c.r + (1 - c.r) * towardsWhite, c.g + (1 - c.g) * towardsWhite, c.b + (1 - c.b) * towardsWhite, 1};
}
}  // namespace

void Water::Describe(eng::TypeBuilder<Water>& t) {
  t.field("_Type", &Water::_Type);
  t.field("_Shape", &Water::_Shape);
  t.field("_Color", &Water::_Color);
  t.field("_Size", &Water::_Size);
  t.field("_EdgeCount", &Water::_EdgeCount).min(1);
  t.field("_MaxActiveNodes", &Water::_MaxActiveNodes);
  t.field("_Tension", &Water::_Tension);
  t.field("_Damping", &Water::_Damping);
  t.field("_Spread", &Water::_Spread);
  t.field("_IdleWaveNum", &Water::_IdleWaveNum);
  t.field("_IdleWaveForce", &Water::_IdleWaveForce);
  t.field("_IdleWavesSpeed", &Water::_IdleWavesSpeed);
  t.field("_Splash", &Water::_Splash);
  t.field("_SplashRate", &Water::_SplashRate);
  t.field("_SplashAudio", &Water::_SplashAudio);
  t.field("_IntoWaterAudio", &Water::_IntoWaterAudio);
  t.field("_VelocityScale", &Water::_VelocityScale);
  t.field("_MaxVelocity", &Water::_MaxVelocity);
  t.field("_UsePhysics", &Water::_UsePhysics);
  t.field("_Drag", &Water::_Drag);
  t.field("_AngularDrag", &Water::_AngularDrag);
  t.field("_NodeXs", &Water::_NodeXs);
  t.field("_NodeYs", &Water::_NodeYs);
  t.field("_Velocities", &Water::_Velocities);
  t.field("_Accelerations", &Water::_Accelerations);
  t.field("_Tops", &Water::_Tops);
  t.field("_Bottoms", &Water::_Bottoms);
  t.field("_Vectors", &Water::_Vectors);
  t.field("_ColliderPoints", &Water::_ColliderPoints);
  t.method("BuildWater", &Water::BuildWater);
}

// ---------------- set-up ----------------

void Water::BuildWater() {
  _EdgeCount = std::max(1, _EdgeCount);
  const float W = _Size.x;
  const int E = _EdgeCount;
  nodeCount = E + 1;

  auto* filter = GetComponent<eng::MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<eng::MeshFilter>();
  mesh = filter->mesh;
  meshRenderer = GetComponent<eng::MeshRenderer>();
  if (!meshRenderer) meshRenderer = gameObject()->AddComponent<eng::MeshRenderer>();
  meshRenderer->texture = eng::Texture2D::Solid(eng::Color::White());

  while (eng::Object* left = gameObject()->FindChild(kTriggerName)) eng::Object::DestroyImmediate(left);

  auto sized = [this](std::vector<float>& v) { v.assign(std::size_t(nodeCount), 0.f); };
  sized(_NodeXs), sized(_NodeYs), sized(_Velocities), sized(_Accelerations), sized(_Tops), sized(_Bottoms);
  for (int i = 0; i < nodeCount; ++i) _NodeXs[std::size_t(i)] = -W / 2 + W * float(i) / float(E);

  // The spacing and the window's reach follow in PrepareWater below; the pre-run simulates all.
  firstActive = 0;
  lastActive = nodeCount;

  BuildOutline();
  BuildMesh();
  BuildDetectors();
  // A rebuild can change the node count, so PrepareWater has to run again. It reads _NodeXs and
  // must come after the arrays are filled.
  prepared_ = false;
  PrepareWater();

  if (_IdleWaveNum > 0 && nodeCount >= 10 * _IdleWaveNum) {
    // Sixty steps run ahead, so the surface already moves before the first regular one.
    for (int s = 0; s < 60; ++s) {
      ApplyIdleWaves();
      UpdateSprings();
      UpdateMesh();
    }
    if (_Type == WaterType::Animation)
      while (eng::Object* left = gameObject()->FindChild(kTriggerName)) eng::Object::DestroyImmediate(left);
  }
}

void Water::BuildOutline() {
  const float W = _Size.x, H = _Size.y;
  const int E = _EdgeCount;
  for (int i = 0; i < nodeCount; ++i) {
    float u = W * float(i) / float(E);
    float rest = H / 2, floor = -H / 2;
    // Height of the arc at distance d from its centre; the max keeps rounding from putting a
    // negative number under the root.
    auto arc = [H](float d) { return std::sqrt(std::max(0.f, H * H - d * d)); };
    switch (_Shape) {
      case WaterShape::Rectangle: break;
      // With W 10 and H 2 the middle (u 5) gives floor 1 - 2 = -1, and both ends give floor 1,
      // level with the surface, so the depth runs out there.
      case WaterShape::BottomEllipse: floor = H / 2 - arc(H * (u - W / 2) / (W / 2)); break;
      case WaterShape::RightHalfBottomEllipse: floor = H / 2 - arc(H * u / W); break;
      case WaterShape::LeftHalfBottomEllipse: floor = H / 2 - arc(H * (u - W) / W); break;
      // Here the surface is curved: it lies at -H / 2 at the ends and rises to H / 2 in the
      // middle, above a flat floor.
      case WaterShape::TopEllipse: rest = -H / 2 + arc(H * (u - W / 2) / (W / 2)); break;
    }
    _Tops[std::size_t(i)] = rest;
    _NodeYs[std::size_t(i)] = rest;
    _Bottoms[std::size_t(i)] = floor;
  }
  // The water's own trigger: a box for the first four shapes, the dome's outline for the last.
  auto* box = GetComponent<eng::BoxCollider2D>();
  auto* poly = GetComponent<eng::PolygonCollider2D>();
  if (_Shape != WaterShape::TopEllipse) {
    if (!box) box = gameObject()->AddComponent<eng::BoxCollider2D>();
    box->setIsTrigger(true);
    box->setSize({W, H});
    box->setOffset({0, 0});
    if (poly) poly->setEnabled(false);
    _ColliderPoints.clear();
  } else {
    _ColliderPoints.clear();
    _ColliderPoints.push_back({_NodeXs.front(), -H / 2});
    for (int i = 0; i < nodeCount; ++i) _ColliderPoints.push_back({_NodeXs[std::size_t(i)], _Tops[std::size_t(i)]});
    _ColliderPoints.push_back({_NodeXs.back(), -H / 2});
    if (!poly) poly = gameObject()->AddComponent<eng::PolygonCollider2D>();
    poly->setIsTrigger(true);
    poly->setPoints(_ColliderPoints);
    if (box) box->setEnabled(false);
  }
}

void Water::BuildMesh() {
  const int E = _EdgeCount;
  mesh->Clear();
  _Vectors.assign(std::size_t(nodeCount) * 2, {});
  mesh->vertices.resize(_Vectors.size());
  mesh->uv.resize(_Vectors.size());
  mesh->colors.resize(_Vectors.size());
  for (int i = 0; i < nodeCount; ++i) {
    // Each node owns two neighbouring vertices, floor at 2i and surface at 2i + 1; UpdateMesh
    // relies on this order.
    std::size_t b = std::size_t(i) * 2;
    _Vectors[b] = {_NodeXs[std::size_t(i)], _Bottoms[std::size_t(i)], 0};
    _Vectors[b + 1] = {_NodeXs[std::size_t(i)], _NodeYs[std::size_t(i)], 0};
    mesh->uv[b] = {float(i) / float(E), 0};
    mesh->uv[b + 1] = {float(i) / float(E), 1};
    mesh->colors[b] = Shade(_Color, 0.55f, std::min(1.f, _Color.a + 0.1f));
    mesh->colors[b + 1] = Tint(_Color, 0.25f);
  }
  mesh->vertices = _Vectors;
  for (int k = 0; k < E; ++k) {
    int v = 2 * k;
    // Two triangles per edge with the same winding; edge 1 uses (2, 3, 4) and (4, 3, 5).
    mesh->triangles.insert(mesh->triangles.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
  }
  // A bright crest along the top edge.
  crest = GetComponent<eng::LineRenderer>();
  if (!crest) crest = gameObject()->AddComponent<eng::LineRenderer>();
  crest->useWorldSpace = false;
  crest->startWidth = crest->endWidth = std::clamp(_Size.y * 0.04f, 0.05f, 0.12f);
  crest->startColor = crest->endColor = Tint(_Color, 0.7f);
  crest->sortingLayer = meshRenderer->sortingLayer;
  crest->sortingOrder = meshRenderer->sortingOrder + 1;
  crest->SetPositionCount(nodeCount);
  for (int i = 0; i < nodeCount; ++i) crest->SetPosition(i, _Vectors[std::size_t(i) * 2 + 1]);
}

void Water::BuildDetectors() {
  const float W = _Size.x;
  const int E = _EdgeCount;
  for (int k = 0; k < E; ++k) {
    eng::Object* trigger = eng::Object::Create(kTriggerName, gameObject());
    // Centred between node k and node k + 1, half a unit under the left one's rest height.
    trigger->transform().setLocalPosition({-W / 2 + W * (float(k) + 0.5f) / float(E), Rest(k) - 0.5f, 0});
    trigger->transform().setLocalScale({W / float(E), 1, 1});
    trigger->AddComponent<eng::BoxCollider2D>()->setIsTrigger(true);
    trigger->AddComponent<WaterDetector>();
  }
}

void Water::PrepareWater() {
  if (prepared_) return;
  prepared_ = true;
  gravityMagnitude = std::abs(eng::Physics2D::gravity().y);
  nodeCount = _EdgeCount + 1;
  idleForces.assign(std::size_t(nodeCount), 0.f);
  leftDeltas.assign(std::size_t(nodeCount), 0.f);
  rightDeltas.assign(std::size_t(nodeCount), 0.f);
  if (auto* filter = GetComponent<eng::MeshFilter>()) mesh = filter->mesh;
  if (eng::Camera* cam = eng::Camera::main()) cameraObject = cam->gameObject();
  nodeSpacing = nodeCount > 1 ? _NodeXs[1] - _NodeXs[0] : _Size.x;
  // The camera may be half a window beyond either end before the simulation stops: 40 nodes at 0.5
  // spacing give 10 units.
  activeMin = _NodeXs.front() - nodeSpacing * float(_MaxActiveNodes) / 2;
  activeMax = _NodeXs.back() + nodeSpacing * float(_MaxActiveNodes) / 2;
}

void Water::Start() {
  // Scenes written by hand leave the node arrays out; they are built from the settings.
  if (int(_NodeXs.size()) != _EdgeCount + 1 || int(_Vectors.size()) != 2 * (_EdgeCount + 1) ||
      !GetComponent<eng::MeshFilter>())
    BuildWater();
  PrepareWater();
}

// ---------------- every step ----------------

void Water::FixedUpdate() { Simulate(); }

void Water::Simulate() {
  if (!prepared_) return;
  // The order matters: the window limits the loops that follow, idle forces feed the springs, and
  // the mesh copies the heights the springs leave.
  UpdateActiveWindow();
  ApplyIdleWaves();
  UpdateSprings();
  UpdateMesh();
  if (_UsePhysics && _Type == WaterType::Interaction) ApplyBuoyancy();
}

void Water::UpdateActiveWindow() {
  if (!cameraObject || nodeCount < _MaxActiveNodes) {
    firstActive = 0;
    lastActive = nodeCount;
    return;
  }
  float c = transform().InverseTransformPoint(cameraObject->transform().position()).x;
  if (c < activeMin || c > activeMax) {
    firstActive = lastActive = 0;
    return;
  }
  float half = nodeSpacing * float(_MaxActiveNodes) / 2;
  float x0 = _NodeXs.front();
  // The window is half open, from firstActive up to but not including lastActive. For x0 -50,
  // spacing 0.5 and 40 nodes, a camera at local x 0 gives 80 and 120; near an end the clamp cuts
  // the window short.
  firstActive = std::clamp(int(std::lround((c - half - x0) / nodeSpacing)), 0, nodeCount);
  lastActive = std::clamp(int(std::lround((c + half - x0) / nodeSpacing)), 0, nodeCount);
}

void Water::ApplyIdleWaves() {
  if (_IdleWaveNum <= 0 || _IdleWaveForce <= 0 || nodeCount < 10 * _IdleWaveNum) return;
  // s is the stretch of nodes one idle wave covers. The waves move in step, so with 100 nodes and
  // 4 waves phase 3 pushes nodes 3, 28, 53 and 78.
  const int s = nodeCount / _IdleWaveNum;
  std::fill(idleForces.begin(), idleForces.end(), 0.f);
  // The phase stops at s - 1, so the largest index n + k * s stays inside the array.
  idlePhase = eng::mathf::MoveTowards(idlePhase, float(s - 1), _IdleWavesSpeed * eng::Time::fixedDeltaTime());
  int n = int(idlePhase);
  // A push lasts one step per node reached; on other steps the forces cleared above stay zero. The
  // negative value becomes an upward acceleration, because UpdateSprings negates the sum.
  if (n != lastIdleNode) {
    for (int k = 0; k < _IdleWaveNum; ++k) idleForces[std::size_t(n + k * s)] -= _IdleWaveForce;
    lastIdleNode = n;
  }
  if (idlePhase >= float(s - 1)) idlePhase = 0;
}

void Water::UpdateSprings() {
  // Settings and arrays in locals: stores through the float pointers would otherwise make
  // the compiler reload every member inside the loops.
  float* y = _NodeYs.data();
  float* v = _Velocities.data();
  float* acc = _Accelerations.data();
  const float* top = _Tops.data();
  const float* idle = idleForces.data();
  const float tension = _Tension, damping = _Damping, spread = _Spread;
  const int begin = firstActive, end = lastActive, last = nodeCount - 1;
  for (int i = begin; i < end; ++i) {
    // A spring towards the rest height with damping. A node 0.1 above rest with tension 0.02 and
    // no velocity or idle force gets -0.002. Velocities count per step, not per second, so the
    // fixed step length affects how fast waves run.
    float a = -(tension * (y[i] - top[i]) + v[i] * damping + idle[i]);
    acc[i] = a;
    y[i] += v[i];
    v[i] += a;
  }
  float* left = leftDeltas.data();
  float* right = rightDeltas.data();
  std::fill(leftDeltas.begin(), leftDeltas.end(), 0.f);
  std::fill(rightDeltas.begin(), rightDeltas.end(), 0.f);
  // Each pass first computes the differences for the whole window and only then changes heights,
  // so the heights do not depend on the order of nodes. More passes carry a wave further within
  // one step.
  for (int pass = 0; pass < kSpreadPasses; ++pass) {
    for (int i = begin; i < end; ++i) {
      if (i > 0) {
        // A node above its neighbour lifts it: inside the window, heights 1 and 0 with spread 0.05
        // add 0.05 to the neighbour's velocity, and again to its height below.
        left[i] = spread * (y[i] - y[i - 1]);
        // The node just outside the window is held still so waves stay inside it.
        if (i == begin)
          v[i - 1] = 0;
        else
          v[i - 1] += left[i];
      }
      if (i < last) {
        right[i] = spread * (y[i] - y[i + 1]);
        if (i + 1 == end)
          v[i + 1] = 0;
        else
          v[i + 1] += right[i];
      }
    }
    for (int i = begin; i < end; ++i) {
      if (i > 0) y[i - 1] += left[i];
      if (i < last) y[i + 1] += right[i];
    }
  }
}

void Water::UpdateMesh() {
  // The floor vertices (2i) never move after BuildWater; only the surface ones are written.
  eng::Vec3* out = _Vectors.data();
  // A mesh or crest whose size does not match is skipped, as writing by index could run past its
  // end.
  eng::Vec3* meshOut = mesh && mesh->vertices.size() == _Vectors.size() ? mesh->vertices.data() : nullptr;
  eng::Vec3* crestOut = crest && crest->positionCount() == nodeCount ? crest->positions.data() : nullptr;
  const float* xs = _NodeXs.data();
  const float* ys = _NodeYs.data();
  for (int i = firstActive; i < lastActive; ++i) {
    const eng::Vec3 surface{xs[i], ys[i], 0};
    out[2 * i + 1] = surface;
    if (meshOut) meshOut[2 * i + 1] = surface;
    if (crestOut) crestOut[i] = surface;
  }
  // Runs after the copy, so the corrected heights are the starting point of the next
  // UpdateSprings.
  PinEdges();
}

void Water::PinEdges() {
  for (int i = 0; i < kPinnedNodes && i < nodeCount; ++i) {
    // Waves fade towards both ends: node 0 returns to rest, node 3 keeps half of its displacement,
    // node 5 five sixths. This holds the surface to its outline at the sides.
    float keep = float(i) / float(kPinnedNodes);
    for (int n : {i, nodeCount - 1 - i}) {
      float rest = Rest(n);
      _NodeYs[std::size_t(n)] = rest + keep * (_NodeYs[std::size_t(n)] - rest);
    }
  }
}

void Water::ApplyBuoyancy() {
  if (floatingBodies.empty()) return;
  const float surface = transform().TransformPoint({_Size.x / 2, _Size.y / 2, 0}).y;
  const float step = eng::Time::fixedDeltaTime();
  for (std::size_t k = 0; k < floatingBodies.size(); ++k) {
    // Both lists share the index k; an entry whose body or float is gone is skipped.
    eng::Rigidbody2D* rb = floatingBodies[k].get();
    FloatingObject* f = floatingObjects[k].get();
    if (!rb || !f) continue;
    float bottom = f->WorldCenter().y - f->_Size.y / 2;
    // Share of the float below the surface, from 0 to 1. Surface 0, bottom -1.5, sink depth 0.5
    // and height 2 give (1.5 - 0.5) / 2 = 0.5.
    float submerged = eng::mathf::Clamp01((surface - bottom - f->_SinikDepth) / f->_Size.y);
    float m = rb->mass();
    // At share 1 the lift is the body's weight divided by its density, so a density of 0.5
    // balances at share 0.5. Drag scales with mass, which makes the slowing the same for light and
    // heavy bodies.
    eng::Vec2 force = eng::Vec2{0, 1} * (submerged * m * rb->gravityScale() * gravityMagnitude / f->_Density) -
                      rb->velocity() * (_Drag * m);
    rb->AddForce(force);
    if (f->_FixRotation) {
      // The shortest way to upright: 350 degrees gives -10, so the body turns on towards 360 and
      // not back through 350 degrees. A step of 0.02 s takes 0.2 degrees of it.
      float z = std::remainder(rb->rotation(), 360.f);
      rb->setRotation(rb->rotation() - z * step);
    }
    rb->AddTorque(-rb->angularVelocity() * _AngularDrag);
  }
}

// ---------------- crossings ----------------

void Water::Splash(float x, eng::Vec2 velocity) {
  if (_Type == WaterType::Animation || nodeCount < 2) return;
  // The limit applies after scaling: a fall of 10 with scale 1 becomes -0.6, and a maximum of 5
  // caps it at -0.25.
  eng::Vec2 v = velocity * 0.06f;
  float vx = std::clamp(v.x * _VelocityScale.x, -0.05f * _MaxVelocity.x, 0.05f * _MaxVelocity.x);
  float vy = std::clamp(v.y * _VelocityScale.y, -0.05f * _MaxVelocity.y, 0.05f * _MaxVelocity.y);
  const float first = _NodeXs.front(), last = _NodeXs.back();
  if (x < first || x > last) return;
  // Nearest node: x 1 on five nodes from -5 to 5 gives 0.6 * 4 = 2.4, so node 2.
  int i = int(std::lround((x - first) / (last - first) * float(nodeCount - 1)));
  // Falling bodies push the node down and rising ones up, while sideways motion adds a small rise
  // in both directions.
  _Velocities[std::size_t(i)] += 0.8f * vy + 0.2f * std::abs(vx);
  if (!_Splash || !eng::Random::Chance(_SplashRate)) return;
  float strength = 2 * std::abs(vx) + 0.5f + 4 * std::abs(vy);
  double now = eng::Time::time();
  // The random gap keeps neighbouring detectors, hit by one body, from stacking the same sound.
  if (meshRenderer && meshRenderer->isVisible() && !_SplashAudio.empty() &&
      now - lastSplashSoundTime > eng::Random::Range(0.15f, 0.3f)) {
    PlayClip(_SplashAudio, 0.5f * strength);
    lastSplashSoundTime = now;
  }
  MakeSplash(i, vx, vy, strength);
}

void Water::MakeSplash(int i, float vx, float vy, float strength) {
  eng::Vec3 at = transform().TransformPoint({_NodeXs[std::size_t(i)], _NodeYs[std::size_t(i)] - 0.5f, 0});
  eng::Object* splash = eng::Instantiate(*_Splash, at, gameObject());
  if (!splash) return;
  // Tilted with the body's sideways motion; in a 2D view only the turn about z shows.
  splash->transform().setLocalEulerAngles({0, 0, std::clamp(45 * vx, -75.f, 75.f)});
  if (auto* ps = splash->GetComponentInChildren<eng::ParticleSystem>()) {
    ps->startColor = _Color;
    float speed = std::pow(std::abs(2.5f * vy) + 1, 2.f) + 5;
    ps->startSpeed = {speed, speed};
    ps->startLifetime = {strength, strength};
    if (meshRenderer) {
      ps->sortingLayer = meshRenderer->sortingLayer;
      ps->sortingOrder = meshRenderer->sortingOrder;
    }
    ps->Play();
  }
  eng::Object::Destroy(splash, strength);
}

void Water::PlayClip(const std::string& clip, float volume) {
  if (auto* audio = App::GetAudio()) audio->PlayMultAudio(clip, volume, 1);
}

void Water::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object* o = other.gameObject();
  auto* f = o->GetComponent<FloatingObject>();
  eng::Rigidbody2D* rb = other.attachedRigidbody();
  if (!f || !rb) return;
  // A float with several colliders can enter more than once; listing it twice would double its
  // lift.
  for (auto& known : floatingObjects)
    if (known.get() == f) return;
  if (!_IntoWaterAudio.empty() && _Type == WaterType::Interaction)
    PlayClip(_IntoWaterAudio, 0.05f * rb->velocity().Length());
  floatingBodies.emplace_back(rb);
  floatingObjects.emplace_back(f);
}

void Water::OnTriggerExit2D(eng::Collider2D& other) {
  auto* f = other.gameObject()->GetComponent<FloatingObject>();
  if (!f) return;
  for (std::size_t k = 0; k < floatingObjects.size(); ++k) {
    if (floatingObjects[k].get() != f) continue;
    // Erased at the same index in both lists, which ApplyBuoyancy reads in pairs.
    floatingObjects.erase(floatingObjects.begin() + std::ptrdiff_t(k));
    floatingBodies.erase(floatingBodies.begin() + std::ptrdiff_t(k));
    return;
  }
}

void WaterDetector::Report(eng::Collider2D& other) {
  eng::Rigidbody2D* rb = other.attachedRigidbody();
  eng::Object* parent = gameObject()->parent();
  auto* water = parent ? parent->GetComponent<Water>() : nullptr;
  // The detector is a child of the water, so its local x is in the node coordinates Splash
  // expects.
  if (rb && water) water->Splash(transform().localPosition().x, rb->velocity());
}

}  // namespace ft
