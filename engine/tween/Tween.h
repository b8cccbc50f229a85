#pragma once
// Value tweens: change a property of an object (or any value through a setter) over time
// with an easing function. A tween starts on its own and is driven by the TweenService
// after the input phase of each frame, before Update.
//
//   eng::Tween::Move(obj, {3, 0, 0}, 0.5f)->SetEase(eng::Ease::OutQuad)->OnComplete([] { ... });
//   co_await eng::Tween::Scale(obj, 1.2f, 0.1f);        // a routine waits for it
//   eng::Tween::MoveToAtSpeed(obj, point, 4, eng::Ease::InOutSine, "Arrived", 2, listener);
//
// The start value is taken when the tween begins (after its delay). A tween whose target
// object is destroyed ends silently. Killing a tween ends it without completing it unless
// asked; either way routines waiting for it resume.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Async.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

namespace eng {

class Object;

enum class RotateMode {
  Fast,           // the shortest way to the target angle
  FastBeyond360,  // exactly from the start angle to the target value, full turns included
};
enum class LoopType { Restart, Yoyo };

class TweenOp : public AsyncOperation, public std::enable_shared_from_this<TweenOp> {
 public:
  using Ptr = std::shared_ptr<TweenOp>;

  Ptr SetEase(Ease e);
  /// A custom easing: progress 0..1 to eased value.
  Ptr SetEase(std::function<float(float)> curve);
  Ptr SetDelay(float seconds);
  /// Real (unscaled) time: runs while the time scale is 0.
  Ptr SetRealTime(bool on = true);
  /// loops < 0 repeats forever; Yoyo plays every other loop backwards.
  Ptr SetLoops(int loops, LoopType type = LoopType::Restart);
  Ptr OnComplete(std::function<void()> fn);
  Ptr OnUpdate(std::function<void()> fn);

  /// Ends the tween now; with `complete` it jumps to the end and calls its completion.
  void Kill(bool complete = false);
  bool active() const { return !isDone(); }
  Object* target() const { return target_.get(); }
  float duration() const { return duration_; }
  /// Seconds played since the delay ended (loops included).
  float elapsed() const { return elapsed_ - delay_; }

  // Built by the Tween functions.
  TweenOp(Object* target, float duration, std::function<void()> begin, std::function<void(float)> apply);
  /// Advances by dt seconds (of its own time base); false once it has ended.
  bool Advance(float dtGame, float dtReal);

 private:
  void Complete();
  Ref<Object> target_;
  bool hasTarget_ = false;
  float duration_;
  float delay_ = 0;
  float elapsed_ = 0;
  bool started_ = false;
  bool realTime_ = false;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  std::function<float(float)> ease_;
  std::function<void()> begin_;
  std::function<void(float)> apply_;
  std::function<void()> onComplete_, onUpdate_;
};
using TweenPtr = TweenOp::Ptr;

class Tween {
 public:
  static TweenPtr Move(Object* obj, Vec3 to, float duration);
  static TweenPtr LocalMove(Object* obj, Vec3 to, float duration);
  static TweenPtr MoveX(Object* obj, float to, float duration);
  static TweenPtr MoveY(Object* obj, float to, float duration);
  /// World rotation about z, degrees.
  static TweenPtr Rotate(Object* obj, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
  static TweenPtr LocalRotate(Object* obj, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
  /// Local scale.
  static TweenPtr Scale(Object* obj, Vec3 to, float duration);
  static TweenPtr Scale(Object* obj, float to, float duration);
  /// Colour and alpha of the object's sprite renderer or widget.
  static TweenPtr Color(Object* obj, eng::Color to, float duration);
  static TweenPtr Fade(Object* obj, float toAlpha, float duration);
  /// Any value through a getter and a setter; with a target object the tween ends with it.
  static TweenPtr To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                     Object* target = nullptr);
  static TweenPtr To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
                     Object* target = nullptr);
  static TweenPtr To(std::function<eng::Color()> get, std::function<void(eng::Color)> set, eng::Color to,
                     float duration, Object* target = nullptr);
  /// From a fixed value to another, through a setter.
  static TweenPtr Value(float from, float to, float duration, std::function<void(float)> set, Object* target = nullptr);

  /// Moves the object's world position to `point` at `speed` units per second; when it arrives,
  /// calls `onCompleteMethod` by name with `arg` on `messageTarget` (the moved object when null).
  static TweenPtr MoveToAtSpeed(Object* obj, Vec3 point, float speed, Ease ease = Ease::Linear,
                                const std::string& onCompleteMethod = "", std::any arg = {},
                                Object* messageTarget = nullptr);

  /// Kills every tween (or those of one target); with `complete` they jump to their end first.
  static int KillAll(bool complete = false);
  static int Kill(Object* target, bool complete = false);
  static bool IsTweening(Object* target);
  static int ActiveCount();
};

/// Drives the tweens of one engine.
class TweenService : public Service {
 public:
  int order() const override { return 100; }  // after the input dispatch
  void Input() override;
  void Add(TweenPtr t) { pending_.push_back(std::move(t)); }
  std::vector<TweenPtr>& tweens() { return tweens_; }
  std::vector<TweenPtr>& pending() { return pending_; }

 private:
  std::vector<TweenPtr> tweens_;
  std::vector<TweenPtr> pending_;  // added while the list runs
};

}  // namespace eng
