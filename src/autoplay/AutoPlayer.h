#pragma once
// The --autoplay bot: it plays like a child, through the same input queue as scripted
// input. In a level it holds a finger right of the truck, lifts it while a mechanism
// holds the truck and touches again when the truck is handed back, and backs up to try
// again when the truck makes no progress; at a folding bridge that is laying its segments
// it waits at the post instead. In water mode it aims at the burning fires of
// the current floor and sweeps the water over them until they are out. It logs each
// change of what it does.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace ft {

class CarMove;
class NextHomeDestoryFire;
class WaterControl;

/// An engine service: it looks at the game as the last frame left it and puts its touches
/// into the input of the frame that begins.
class AutoPlayer : public eng::Service {
 public:
  /// Seconds without progress before the truck backs up.
  float stuckSeconds = 3;
  /// Seconds of driving left when backing up.
  float backUpSeconds = 0.8f;

  void FrameBegin(float realDt) override;
  /// A new level starts from scratch: nothing of the last road or fire carries over.
  void SceneUnloading() override;

  const std::string& doing() const { return doing_; }

 private:
  void Drive(CarMove& car);
  void Spray(WaterControl& cannon);
  WaterControl* Cannon();
  eng::Object* NextFire();
  void Press(float x, float y);
  void MoveTo(float x, float y);
  void Release();
  void Say(const std::string& what);

  std::string doing_;
  bool down_ = false;
  float x_ = 0, y_ = 0;
  float bestX_ = -1e9f, sinceProgress_ = 0, backing_ = 0, held_ = 0;
  float sweep_ = 0;
  eng::Ref<eng::Object> target_;
  eng::Ref<WaterControl> cannon_;
  int framesToCannonLook_ = 0;
  eng::Ref<NextHomeDestoryFire> stage_;
};

}  // namespace ft
