#pragma once
// States, transitions and parameters of an Animator, read from a JSON resource
// (for example "Animations/DemoCharacter" = content/resources/Animations/DemoCharacter.json):
//
// { "parameters": {"Happy": "Trigger", "IsWater": "Bool", "Speed": "Float", "Count": "Int"},
//   "entry": "Idle",
//   "states": [
//     { "name": "Idle", "length": 1.0, "loop": true, "speed": 1,
//       "curves": [ {"path": "Body", "property": "position.y", "keys": [[0, 0], [0.5, 0.2], [1, 0]]},
//                   {"path": "Eyes", "property": "sprite", "keys": [[0, "ui/eyes_open"], [0.9, "ui/eyes_shut"]]} ],
//       "events": [ {"time": 0.5, "function": "Step", "arg": 1} ],
//       "transitions": [ {"to": "Jump", "conditions": [{"param": "Happy"}]},
//                        {"to": "Rest", "exitTime": 1.0} ] } ],
//   "anyState": [ {"to": "Scared", "conditions": [{"param": "IsWater", "mode": "If"}]} ] }
//
// Curve properties (on the object at "path" below the animator; "" is the animator's own):
//   position.x|y|z (local), rotation (local z, degrees), scale (x and y), scale.x|y,
//   color.r|g|b|a, alpha, sprite (names), active (true/false). Keys are [time, value] in
//   seconds of the state; "interpolation" is "linear" (default), "step" or "smooth".
// Conditions: trigger "If"; bool "If"/"IfNot"; float "Greater"/"Less"; int "Greater"/"Less"/
// "Equals"/"NotEqual", with "threshold". A transition fires when every condition holds and,
// if it has an "exitTime" (fraction of the state's length), once the state has played that far.
// Triggers that a transition uses are consumed by it.
#include <any>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/AssetLocator.h"

namespace eng {

enum class AnimParamType { Trigger, Bool, Float, Int };

struct AnimCondition {
  enum Mode { If, IfNot, Greater, Less, Equals, NotEqual } mode = If;
  int param = -1;
  float threshold = 0;
};

struct AnimTransition {
  int to = -1;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // fraction of the state's length
};

struct AnimCurve {
  enum Property {
    PosX,
    PosY,
    PosZ,
    Rotation,
    Scale,
    ScaleX,
    ScaleY,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Alpha,
    Sprite,
    Active
  };
  enum Interp { Linear, Step, Smooth };
  std::string path;
  Property property = PosX;
  Interp interpolation = Linear;
  std::vector<float> times;
  std::vector<float> values;       // numbers and flags
  std::vector<std::string> names;  // sprites
  float Sample(float t) const;
  /// Index of the last key at or before t (sprites, flags).
  int KeyAt(float t) const;
};

struct AnimEvent {
  float time = 0;
  std::string function;
  std::any arg;  // none, int, float, text or bool
};

struct AnimState {
  std::string name;
  float length = 1;
  bool loop = true;
  float speed = 1;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;  // sorted by time
  std::vector<AnimTransition> transitions;
};

class AnimatorController : public Asset {
 public:
  std::string file;
  std::vector<std::pair<std::string, AnimParamType>> parameters;
  std::vector<AnimState> states;
  std::vector<AnimTransition> anyState;
  int entry = 0;

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;

  /// Reads a controller; throws ContentError naming the file and the place of a mistake.
  static std::shared_ptr<AnimatorController> Parse(const std::string& text, const std::string& file);
};

/// Controllers are JSON text resources; the parsed form is kept per resource.
template <>
struct AssetLocator<AnimatorController> {
  static std::shared_ptr<AnimatorController> Find(const std::string& path);
};

}  // namespace eng
