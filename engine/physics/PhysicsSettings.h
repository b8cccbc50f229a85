#pragma once
// World settings from content: content/physics.json (next to the scenes folder).
//
//   {
//     "gravity": [0, -9.81],           world units per second squared
//     "velocityIterations": 8,         solver passes per step (1..100)
//     "positionIterations": 3,         (1..100)
//     "queriesHitTriggers": true,      queries report trigger colliders
//     "layers": { "0": "Default", "5": "UI", "8": "Water" },   names of layers 0..31
//     "ignore": [[8, 8], [5, "all"]]   layer pairs that never touch; a side may be a
//   }                                  number, a layer name or "all"
//
// Every key is optional. Layers not named stay unnamed ("").
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace eng {

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;
  std::array<std::string, 32> layerNames;
  /// Bit b of collides[a] is set when layers a and b collide (kept symmetric).
  std::array<std::uint32_t, 32> collides;

  PhysicsSettings();
  void SetIgnore(int a, int b, bool ignore);
  bool Collide(int a, int b) const { return (collides[a & 31] >> (b & 31)) & 1u; }
  /// Layer number of a name, or -1.
  int LayerOf(const std::string& name) const;

  /// Reads the JSON text of `file`. On a mistake returns false with a message that names
  /// the file, the key and what was expected; `out` is then left unchanged.
  static bool Parse(const std::string& text, const std::string& file, PhysicsSettings& out, std::string& error);
};

}  // namespace eng
