#pragma once
// Plays the states of an AnimatorController on its object and children. Parameters drive the
// transitions; animation events call methods by name on the object's components
// (Object::SendMessage) when the state's time passes them. Evaluated in LateUpdate, so
// parameters set during Update (or by touches) take effect in the same frame.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace eng {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

}  // namespace eng

FT_ENUM(eng::AnimatorUpdateMode, {"Normal", 0}, {"UnscaledTime", 1})

namespace eng {

class Animator : public Component {
  FT_COMPONENT(Animator, Component)
  std::shared_ptr<AnimatorController> controller;
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  /// Whether a trigger is set and not yet consumed.
  bool IsTriggerSet(const std::string& name) const;

  /// Jumps to a state now (at a fraction of its length).
  void Play(const std::string& state, float normalizedTime = 0);
  const std::string& currentStateName() const;
  bool IsInState(const std::string& name) const { return currentStateName() == name; }
  /// Time in the current state as a fraction of its length (beyond 1 for a state played through).
  float normalizedTime() const;
  /// Advances by `dt` seconds of its time base (what LateUpdate does each frame).
  void Advance(float dt);

  void Start() override;
  void LateUpdate() override;

  static void Describe(TypeBuilder<Animator>& t);

 private:
  void PlayByName(std::string state) { Play(state); }
  bool Ready();
  int Param(const std::string& name, AnimParamType type) const;
  void Enter(int state, float time);
  void Apply();
  void FireEvents(float from, float to);
  bool TryTransitions();
  bool Holds(const AnimTransition& t) const;
  Object* Target(const std::string& path);

  std::shared_ptr<AnimatorController> bound_;
  std::vector<float> values_;  // one per parameter; triggers and bools as 0/1
  int state_ = -1;
  float time_ = 0;                    // seconds in the state
  std::vector<Ref<Object>> targets_;  // per curve of the current state
  mutable std::set<std::string> warned_;
};

}  // namespace eng
