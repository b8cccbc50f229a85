#pragma once
// A character made of a few sprite parts (child objects) posed procedurally: each animation
// moves parts with simple motions, enough for a character to look alive, scared or happy.
// Animations are content fields of the component (usually in the character's template):
//   "animations": [ {"name": "huxi", "duration": 2,
//                    "moves": [ {"part": "Body", "motion": "Bob", "amount": 0.05, "period": 2} ]} ]
// Motions (amount in world units, degrees or scale fraction; period in seconds; phase 0..1):
//   Bob    up and down            Lean   sway side to side (rotation)
//   Jump   hops (up only)         Shake  quick side-to-side shiver (x)
//   Nod    dips forward (rotation) Pulse  breathes in scale
// Each part's pose is its pose when the character started plus the motions of the animation.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/EventList.h"

namespace eng {

enum class SkeletonMotion { Bob, Lean, Jump, Shake, Nod, Pulse };

}  // namespace eng

FT_ENUM(eng::SkeletonMotion, {"Bob", 0}, {"Lean", 1}, {"Jump", 2}, {"Shake", 3}, {"Nod", 4}, {"Pulse", 5})

namespace eng {

struct SkeletonMove {
  std::string part;  // path below the character; "" = the character itself
  SkeletonMotion motion = SkeletonMotion::Bob;
  float amount = 0.1f;
  float period = 1;
  float phase = 0;
  static void Describe(StructBuilder<SkeletonMove>& b);
};

struct SkeletonClip {
  std::string name;
  float duration = 1;  // seconds of one play
  std::vector<SkeletonMove> moves;
  static void Describe(StructBuilder<SkeletonClip>& b);
};

class SkeletonAnimation : public Component {
  FT_COMPONENT(SkeletonAnimation, Component)
  std::string AnimationName;  // the animation playing; set in content to start with one
  bool loop = true;
  float timeScale = 1;
  std::vector<SkeletonClip> animations;

  /// Starts an animation from its beginning; an unknown name is a warning and changes nothing.
  void SetAnimation(const std::string& name, bool loop);
  /// Switches only when the name differs (like assigning AnimationName).
  void setAnimationName(const std::string& name);
  const SkeletonClip* current() const;
  float time() const { return time_; }
  bool HasAnimation(const std::string& name) const;

  /// Called with the animation's name each time a play of it ends (every pass when looping).
  EventList<std::string> onComplete;

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<SkeletonAnimation>& t);

 private:
  void SetAnimationLooped(std::string name) { SetAnimation(name, true); }
  struct Part {
    Ref<Object> obj;
    Vec3 position, scale;
    float rotation = 0;
  };
  Part* Bind(const std::string& path);
  void Pose();
  void RestPose();
  std::vector<std::pair<std::string, Part>> parts_;
  std::string playing_;
  std::string requested_;  // what AnimationName held when last looked at
  float time_ = 0;
  bool started_ = false;
  bool completed_ = false;
};

}  // namespace eng
