#pragma once
// A component that records its lifecycle calls, for the core tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {

enum class ProbeMode { Off = 0, On = 1 };

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Probe;
/// Called from every probe's Awake: lets a test act while a scene is being woken.
inline std::function<void(Probe&)>& AnyProbeAwakes() {
  static std::function<void(Probe&)> hook;
  return hook;
}

class Probe : public eng::Component {
  FT_COMPONENT(Probe, eng::Component)
  std::string label = "p";
  int count = 0;
  float speed = 1;
  bool flag = false;
  eng::Vec3 where;
  eng::Ref<eng::Object> target;
  eng::Ref<Probe> other;
  std::vector<int> numbers;
  ProbeMode mode = ProbeMode::Off;
  int pinged = 0;
  // Hooks a test can set to act inside a callback.
  std::function<void(Probe&)> onAwake, onStart, onUpdate, onDisable, onDestroy;

  eng::Vec3 awakePosition;  // where the object was when it woke
  void Awake() override {
    awakePosition = transform().position();
    Log("Awake");
    if (onAwake) onAwake(*this);
    if (AnyProbeAwakes()) AnyProbeAwakes()(*this);
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override {
    Log("Start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override {
    Log("OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    Log("OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
  void Ping() { ++pinged; }
  void PingBy(int n) { pinged += n; }

  static void Describe(eng::TypeBuilder<Probe>& t);

 private:
  void Log(const char* what) { Calls().push_back(label + "." + what); }
};

/// Core tests whose scenes name the probe.
class ProbeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Probe::StaticType();
  }
};

}  // namespace ft::test

FT_ENUM(ft::test::ProbeMode, {"Off", 0}, {"On", 1})
