// Water surface overhead: a 2,000-node Water (200 nodes simulated around the camera, an idle
// swell, ten floating bodies) stepped 20,000 times through its component, against the same
// step written plainly over float arrays, in the same run.
//
// The component side: Water::Simulate (active window, idle waves, springs with eight spread
// passes, surface vertices of the mesh and of the crest line, edge pinning, buoyancy applied to ten Rigidbody2D bodies
// as forces and torques).
// The plain side: the same arithmetic over its own arrays, its own vertex and crest lists,
// and ten plain bodies whose forces it sums. Neither rewrites the floor vertices, which
// never move.
//
// Prints each run's microseconds per step and, last, "water_overhead_ratio: X"
// (component time / plain time, median of three runs).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "engine/app/Modules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "src/mechanisms/Water.h"
#include "src/mechanisms/WaterParts.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSteps = 20000;
constexpr int kSlice = 100;
constexpr int kEdges = 1999;
constexpr int kWindow = 200;
constexpr int kBodies = 10;
constexpr float kWidth = 400, kHeight = 2;
constexpr int kIdleWaves = 4;
constexpr float kIdleForce = 0.002f, kIdleSpeed = 30;
constexpr float kStep = 0.02f;

double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct PlainBody {
  float x, y, vx, vy, angle, spin, mass = 1;
  float fx = 0, fy = 0, torque = 0;
};

// The step of Water written out over plain arrays.
struct PlainWater {
  int n = kEdges + 1;
  std::vector<float> xs, ys, vel, acc, tops, bottoms, idle, left, right;
  std::vector<float> verts, crest;  // x, y pairs
  std::vector<PlainBody> bodies;
  float spacing, phase = 0, tension = 0.02f, damping = 0.04f, spread = 0.05f;
  int lastIdle = -1, first = 0, last = 0;
  float cameraX = 0;

  PlainWater() {
    for (auto* v : {&xs, &ys, &vel, &acc, &tops, &bottoms, &idle, &left, &right}) v->assign(std::size_t(n), 0.f);
    verts.assign(std::size_t(n) * 4, 0.f);
    crest.assign(std::size_t(n) * 2, 0.f);
    for (int i = 0; i < n; ++i) {
      xs[i] = -kWidth / 2 + kWidth * float(i) / float(kEdges);
      ys[i] = tops[i] = kHeight / 2;
      bottoms[i] = -kHeight / 2;
    }
    spacing = xs[1] - xs[0];
    for (int b = 0; b < kBodies; ++b) bodies.push_back({-4.5f + b, 0.9f, 0.1f, -0.2f, 5.f, 3.f});
  }

  void Step() {
    float half = spacing * kWindow / 2;
    first = std::clamp(int(std::lround((cameraX - half - xs[0]) / spacing)), 0, n);
    last = std::clamp(int(std::lround((cameraX + half - xs[0]) / spacing)), 0, n);
    int s = n / kIdleWaves;
    std::fill(idle.begin(), idle.end(), 0.f);
    phase = std::min(phase + kIdleSpeed * kStep, float(s - 1));
    if (int k = int(phase); k != lastIdle) {
      for (int w = 0; w < kIdleWaves; ++w) idle[std::size_t(k + w * s)] -= kIdleForce;
      lastIdle = k;
    }
    if (phase >= float(s - 1)) phase = 0;
    float* y = ys.data();
    float* v = vel.data();
    float* l = left.data();
    float* r = right.data();
    const float* top = tops.data();
    const float* f = idle.data();
    const float kt = tension, kd = damping, ks = spread;
    const int b0 = first, b1 = last;
    for (int i = b0; i < b1; ++i) {
      float a = -(kt * (y[i] - top[i]) + v[i] * kd + f[i]);
      acc[i] = a;
      y[i] += v[i];
      v[i] += a;
    }
    std::fill(left.begin(), left.end(), 0.f);
    std::fill(right.begin(), right.end(), 0.f);
    for (int pass = 0; pass < 8; ++pass) {
      for (int i = b0; i < b1; ++i) {
        if (i > 0) {
          l[i] = ks * (y[i] - y[i - 1]);
          if (i == b0)
            v[i - 1] = 0;
          else
            v[i - 1] += l[i];
        }
        if (i < n - 1) {
          r[i] = ks * (y[i] - y[i + 1]);
          if (i + 1 == b1)
            v[i + 1] = 0;
          else
            v[i + 1] += r[i];
        }
      }
      for (int i = b0; i < b1; ++i) {
        if (i > 0) y[i - 1] += l[i];
        if (i < n - 1) y[i + 1] += r[i];
      }
    }
    for (int i = first; i < last; ++i) {  // the floor vertices never move
      verts[4 * i + 2] = xs[i], verts[4 * i + 3] = ys[i];
      crest[2 * i] = xs[i], crest[2 * i + 1] = ys[i];
    }
    for (int i = 0; i < 6; ++i)
      for (int k : {i, n - 1 - i}) ys[k] = tops[k] + float(i) / 6 * (ys[k] - tops[k]);
    const float surface = kHeight / 2;
    for (PlainBody& b : bodies) {
      float submerged = std::clamp((surface - (b.y - 0.4f)) / 0.8f, 0.f, 1.f);
      b.fx += -b.vx * 0.4f * b.mass;
      b.fy += submerged * b.mass * 9.81f / 0.7f - b.vy * 0.4f * b.mass;
      b.torque += -b.spin * 0.1f;
    }
  }
};

struct ComponentWater {
  ft::Water* water = nullptr;
  ComponentWater() {
    auto* cam = eng::Object::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    cam->transform().setPosition({0, 0, -10});
    auto* o = eng::Object::Create("Water");
    water = o->AddComponent<ft::Water>();
    water->_Size = {kWidth, kHeight};
    water->_EdgeCount = kEdges;
    water->_MaxActiveNodes = kWindow;
    water->_IdleWaveNum = kIdleWaves;
    water->_IdleWaveForce = kIdleForce;
    water->_IdleWavesSpeed = kIdleSpeed;
    eng::Engine::Get().Frame(1.f / 60);  // Start builds it
    for (int b = 0; b < kBodies; ++b) {
      auto* body = eng::Object::Create("Crate");
      body->transform().setPosition({-4.5f + b, 0.9f, 0});
      auto* rb = body->AddComponent<eng::Rigidbody2D>();
      auto* box = body->AddComponent<eng::BoxCollider2D>();
      box->setSize({0.8f, 0.8f});
      auto* f = body->AddComponent<ft::FloatingObject>();
      f->_Size = {0.8f, 0.8f};
      f->_Density = 0.7f;
      rb->setVelocity({0.1f, -0.2f});
      water->OnTriggerEnter2D(*box);
    }
    eng::Engine::Get().Frame(1.f / 60);
  }
  void Step() { water->Simulate(); }
};

}  // namespace

int main() {
  eng::Log::SetTerminal(false);
  auto dir = std::filesystem::temp_directory_path() / ("ft-water-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::vector<double> ratios;
  for (int run = 1; run <= 3; ++run) {
    eng::EngineConfig c;
    c.app.persistentDataPath = dir.string();
    c.quietTerminal = true;
    eng::Engine e(c);
    eng::RegisterEngineTypes();
    eng::StartEngineServices(e);
    ComponentWater component;
    PlainWater plain;
    if (component.water->floating() != std::size_t(kBodies) ||
        component.water->windowEnd() - component.water->windowBegin() != kWindow) {
      std::fprintf(stderr, "the water is not set up as measured\n");
      return 1;
    }
    double plainMs = 0, componentMs = 0;
    // Short alternating slices, so a busy machine slows both alike.
    for (int slice = 0; slice < kSteps / kSlice; ++slice) {
      for (int k = 0; k < 2; ++k) {
        auto t0 = Clock::now();
        if ((k == 0) == (slice % 2 == 0)) {
          for (int i = 0; i < kSlice; ++i) plain.Step();
          plainMs += Ms(t0);
        } else {
          for (int i = 0; i < kSlice; ++i) component.Step();
          componentMs += Ms(t0);
        }
      }
    }
    ratios.push_back(componentMs / plainMs);
    std::printf("run %d: plain %.2f us/step, component %.2f us/step; ratio %.3f\n", run, 1000 * plainMs / kSteps,
                1000 * componentMs / kSteps, ratios.back());
  }
  std::filesystem::remove_all(dir);
  std::sort(ratios.begin(), ratios.end());
  std::printf("water_overhead_ratio: %.3f\n", ratios[1]);
  return 0;
}
