#pragma once
// Brings a truck that is stuck, upset or fallen back to the last place where it stood
// safely: a white fade, the truck put back upright there, and the fade clears again. It
// sits on the root of every truck template, so every road gets it. A child never waits
// for help: a truck that can go nowhere for a few seconds is simply fetched.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"

namespace ft {

class CarMove;

class TruckRecovery : public eng::Component {
  FT_COMPONENT(TruckRecovery, eng::Component)
  float stuckSeconds = 4;     // steering with no headway and not standing on its wheels
  float upsetSeconds = 2.5f;  // turned further than upsetAngle
  float belowSeconds = 1.5f;  // more than fallDepth below where it last stood
  float upsetAngle = 70;
  float fallDepth = 3;
  float minProgress = 0.5f;  // world units that count as headway
  float uprightAngle = 20;   // standing: both wheels down and tilted less than this
  float safeSeconds = 0.5f;  // standing this long on solid ground makes a safe point
  float fadeSeconds = 0.3f;

  void Start() override;
  void FixedUpdate() override;
  void OnGUI() override;

  /// What the truck is in trouble with ("stuck", "upset", "below"), or "" when it is fine.
  std::string Trouble() const;
  /// Where the cab stood at the last safe point.
  eng::Vec2 safeCabPosition() const { return safeCab_; }
  bool recovering() const { return recovering_; }
  /// How white the screen is (0 clear, 1 all white).
  float whiteAlpha() const { return whiteAlpha_; }
  /// The white fade back to where the truck first stood safely (the end of a test road).
  void FetchToStart();

  static void Describe(eng::TypeBuilder<TruckRecovery>& t);

 private:
  struct BodyPose {
    eng::Ref<eng::Rigidbody2D> body;
    eng::Vec2 position;
    float rotation;
  };
  CarMove* Car() const;
  float Tilt() const;
  bool Standing() const;
  bool Steering() const;
  bool AutoDriven() const;
  bool OnSolidGround() const;
  bool Carried() const;
  std::vector<BodyPose> Pose() const;
  void PutBack(const std::vector<BodyPose>& pose);
  void Watch(float step);
  eng::Routine Recover(std::string why, bool toStart);

  std::vector<eng::Ref<eng::Rigidbody2D>> bodies_;
  std::vector<BodyPose> safePose_, startPose_;
  eng::Vec2 safeCab_;
  float safeTimer_ = 0;
  float floorY_ = 0;
  float stuckTimer_ = 0, upsetTimer_ = 0, belowTimer_ = 0;
  float headwayX_ = 0;
  bool recovering_ = false;
  float whiteAlpha_ = 0;
};

}  // namespace ft
