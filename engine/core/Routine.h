#pragma once
// Routines: C++20 coroutines owned by a component. Start one with
// Component::StartRoutine(SomeMemberRoutine(args)); it runs at once up to its first wait.
//
//   eng::Routine Fade(float seconds) {
//     co_await eng::WaitSeconds{seconds};   // game time: stops while the time scale is 0
//     co_await eng::WaitRealSeconds{0.5f};  // real time
//     co_await eng::NextFrame{};            // resume in the next frame's Update phase
//     co_await eng::WaitFixedStep{};        // after the next physics step
//     co_await eng::WaitEndOfFrame{};       // after rendering and the GUI pass
//     co_await eng::WaitUntil{[this] { return ready; }};
//     co_await OtherRoutine();              // runs it on the same owner and waits for it
//     co_await someAsyncOperation;          // shared_ptr<AsyncOperation>: scene load, web request...
//   }
//
// A routine of a destroyed or deactivated owner never resumes.
// Lambdas: never make a capturing lambda a coroutine (its captures die with the
// temporary lambda); pass what it needs as parameters, which the coroutine copies.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Async.h"
#include "engine/core/Handle.h"

namespace eng {

class Component;
struct RoutineState;

enum class WaitKind { None, Frame, GameSeconds, RealSeconds, FixedStep, EndOfFrame, Until, Child, Async };

struct NextFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct WaitFixedStep {};
struct WaitEndOfFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

/// A started routine; empty once it has finished or been stopped. Awaitable.
class RoutineRef {
 public:
  RoutineRef() = default;
  explicit RoutineRef(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  const std::weak_ptr<RoutineState>& state() const { return state_; }
  bool operator==(const RoutineRef& o) const { return state_.lock() == o.state_.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  struct Awaiter {
    WaitKind kind;
    RoutineState* self = nullptr;
    bool await_ready() const noexcept { return kind == WaitKind::None; }
    void await_suspend(std::coroutine_handle<>) noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::weak_ptr<RoutineState> state;  // the state owns the coroutine, not the other way
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() const noexcept { return false; }
      void await_suspend(handle_type h) noexcept;
      void await_resume() const noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitRealSeconds w);
    Awaiter await_transform(WaitFixedStep);
    Awaiter await_transform(WaitEndOfFrame);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    Awaiter await_transform(RoutineRef r);
    Awaiter await_transform(Routine child);
    Awaiter await_transform(AsyncPtr op);
    template <class Op>
    requires std::is_base_of_v<AsyncOperation, Op> Awaiter await_transform(std::shared_ptr<Op> op) {
      return await_transform(AsyncPtr(std::move(op)));
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : state_(std::move(o.state_)) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine over to the scheduler (used by StartRoutine).
  std::shared_ptr<RoutineState> Release() { return std::move(state_); }

 private:
  explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  std::shared_ptr<RoutineState> state_;
};

struct RoutineState {
  std::coroutine_handle<> coro;
  Component* owner = nullptr;
  std::shared_ptr<Lifetime> ownerLife;
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::uint64_t suspendFrame = 0;
  std::uint64_t suspendStep = 0;
  std::function<bool()> condition;
  bool conditionWanted = true;
  std::weak_ptr<RoutineState> child;
  std::weak_ptr<RoutineState> parent;  // resumed at once when this one finishes
  AsyncPtr async;
  bool done = false;
  bool scheduled = false;  // owned by the scheduler's list

  ~RoutineState();
};

/// Runs every routine and delayed call of one engine. Frame phases call the Resume* methods.
class Scheduler {
 public:
  ~Scheduler();
  RoutineRef Start(Component* owner, Routine r);
  void Stop(const RoutineRef& r);
  void StopAll(const Component* owner);
  void StopEverything();

  void ResumeFixedStep();
  void ResumeUpdate();
  void ResumeEndOfFrame();

  /// Delayed and repeated calls by method name (Component::Invoke).
  void Invoke(Component* owner, const std::string& method, float delay, float repeat);
  void CancelInvoke(const Component* owner, const std::string& method);  // "" = all of owner
  bool IsInvoking(const Component* owner, const std::string& method) const;

  std::size_t RunningCount() const;

  /// Resumes `s` until its next wait; finishes it when it returns.
  void Step(const std::shared_ptr<RoutineState>& s);

 private:
  bool Ready(const RoutineState& s, WaitKind phase) const;
  void ResumePhase(WaitKind phase);
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> routines_;
  struct PendingInvoke {
    Component* owner;
    std::shared_ptr<Lifetime> life;
    std::string method;
    double due;
    float repeat;
    bool cancelled = false;
  };
  std::vector<PendingInvoke> invokes_;
  int depth_ = 0;
};

}  // namespace eng
