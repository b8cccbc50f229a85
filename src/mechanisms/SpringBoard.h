#pragma once
// The springboard: a board on a spring joint above a fixed base, with coil pieces drawn
// between the two. A fast truck (or one falling fast) meets a soft board and is put into
// SkyRightMove; once the board is pressed down to MaxDown it is launched, with its rotation
// locked for half a second. A slow truck meets a stiff board and just drives over.
#include <vector>

#include "engine/core/Component.h"

namespace ft {

class SpringBoardEnter : public eng::Component {
  FT_COMPONENT(SpringBoardEnter, eng::Component)
  eng::Ref<eng::Object> SpringBoardUp;  // the board, with its spring joint
  bool IsUp = false;                    // a launch is armed

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  static void Describe(eng::TypeBuilder<SpringBoardEnter>& t);

  static constexpr float kSoft = 0.9f, kSettled = 2, kStiff = 3, kLaunch = 6;

 private:
  eng::Routine Resettle();
  void SetFrequency(float hz);
  eng::Ref<eng::Object> truckBody;
  bool fastFall = false;
};

class SpringBoard : public eng::Component {
  FT_COMPONENT(SpringBoard, eng::Component)
  eng::Ref<eng::Object> Bridge, Bottom;
  std::vector<eng::Ref<eng::Object>> _leftSprings, _RightSprings;
  eng::Ref<eng::Object> Enter;
  eng::Vec2 _AddForce;
  float MaxDown = 0;

  void Start() override;
  void FixedUpdate() override;

  static void Describe(eng::TypeBuilder<SpringBoard>& t);
  static constexpr float kRotationLockSeconds = 0.5f;

 private:
  void PlaceCoils(const std::vector<eng::Ref<eng::Object>>& pieces, float x, float d);
  void Launch(SpringBoardEnter& sensor);
  float leftX = 0, rightX = 0;
};

}  // namespace ft
