/*
 * Runs coroutines for components and steps them through the frame phases. Scheduler::Start takes
 * the state out of a Routine, lists it and runs the body at once; each co_await then goes through
 * an await_transform, which records in RoutineState what to wait for. ResumePhase later asks Ready
 * about each listed routine and calls Step on those whose wait is over. Stopping only sets `done`;
 * Compact frees the coroutines once none is running. Delayed method calls sit in a separate list
 * that ResumeUpdate works through after the routines.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
Scheduler& Sched() { return Engine::Get().scheduler(); }

// Stamps the wait with the current frame and step. Ready asks for a later count, so a routine that
// waits in frame 10 resumes in frame 11 at the earliest, even for zero seconds.
void Suspend(RoutineState* s, WaitKind kind) {
  auto& t = Engine::Get().time();
  s->wait = kind;
  s->suspendFrame = t.frameCount;
  s->suspendStep = t.fixedStepCount;
}
}  // namespace

// Destroying the coroutine also destroys the locals of a body that has not finished, so the last
// shared_ptr must not go away while that body runs.
RoutineState::~RoutineState() {
  if (coro) coro.destroy();
}

bool RoutineRef::running() const {
  auto s = state_.lock();
  return s && !s->done;
}

Routine Routine::promise_type::get_return_object() {
  auto s = std::make_shared<RoutineState>();
  s->coro = handle_type::from_promise(*this);
  state = s;
  return Routine(std::move(s));
}

// Swallows the exception after logging it, so the routine counts as finished, its parent carries
// on and Step gets to lower depth_ again.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed");
  }
}

void Routine::promise_type::Final::await_suspend(handle_type h) noexcept {
  auto state = h.promise().state.lock();
  if (!state) return;
  state->done = true;
  state->wait = WaitKind::None;
  // Resumes the parent within the same frame, but only if it still waits for this very child. A
  // child ended by Stop does not come through here; its parent finds `done` set in the next update
  // pass.
  if (auto parent = state->parent.lock()) {
    if (!parent->done && parent->wait == WaitKind::Child && parent->child.lock() == state) Sched().Step(parent);
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  state_ = std::move(o.state_);
  return *this;
}

Routine::~Routine() = default;

using Awaiter = Routine::Awaiter;

Awaiter Routine::promise_type::await_transform(NextFrame) {
  auto s = state.lock();
  Suspend(s.get(), WaitKind::Frame);
  return {WaitKind::Frame, s.get()};
}

Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  auto s = state.lock();
  Suspend(s.get(), WaitKind::GameSeconds);
  s->until = Engine::Get().time().time + w.seconds;
  return {WaitKind::GameSeconds, s.get()};
}

Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  auto s = state.lock();
  Suspend(s.get(), WaitKind::RealSeconds);
  s->until = Engine::Get().time().unscaledTime + w.seconds;
  return {WaitKind::RealSeconds, s.get()};
}

Awaiter Routine::promise_type::await_transform(WaitFixedStep) {
  auto s = state.lock();
  Suspend(s.get(), WaitKind::FixedStep);
  return {WaitKind::FixedStep, s.get()};
}

Awaiter Routine::promise_type::await_transform(WaitEndOfFrame) {
  auto s = state.lock();
  Suspend(s.get(), WaitKind::EndOfFrame);
  return {WaitKind::EndOfFrame, s.get()};
}

Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  auto s = state.lock();
  Suspend(s.get(), WaitKind::Until);
  s->condition = std::move(w.condition);
  s->conditionWanted = true;
  return {WaitKind::Until, s.get()};
}

Awaiter Routine::promise_type::await_transform(WaitWhile w) {
  auto s = state.lock();
  // Shares WaitKind::Until with WaitUntil; conditionWanted = false turns the test round, so the
  // wait ends when the condition returns false.
  Suspend(s.get(), WaitKind::Until);
  s->condition = std::move(w.condition);
  s->conditionWanted = false;
  return {WaitKind::Until, s.get()};
}

Awaiter Routine::promise_type::await_transform(RoutineRef r) {
  auto s = state.lock();
  auto child = r.state().lock();
  if (!child || child->done) return {WaitKind::None, s.get()};  // nothing to wait for: next frame
  Suspend(s.get(), WaitKind::Child);
  s->child = child;
  child->parent = s;
  return {WaitKind::Child, s.get()};
}

Awaiter Routine::promise_type::await_transform(Routine child) {
  auto s = state.lock();
  // Start runs the child up to its first wait. `parent` is set only afterwards, so a child that
  // finishes right here cannot resume the parent, which is still running.
  RoutineRef ref = Sched().Start(s->owner, std::move(child));
  auto cs = ref.state().lock();
  if (!cs || cs->done) {
    // Finished without waiting: carry on in the next frame, as a zero wait would.
    Suspend(s.get(), WaitKind::Frame);
    return {WaitKind::Frame, s.get()};
  }
  Suspend(s.get(), WaitKind::Child);
  s->child = cs;
  cs->parent = s;
  return {WaitKind::Child, s.get()};
}

Awaiter Routine::promise_type::await_transform(AsyncPtr op) {
  auto s = state.lock();
  Suspend(s.get(), WaitKind::Async);
  s->async = std::move(op);
  return {WaitKind::Async, s.get()};
}

// ---- Scheduler ----

Scheduler::~Scheduler() { StopEverything(); }

RoutineRef Scheduler::Start(Component* owner, Routine r) {
  auto s = r.Release();
  if (!s) return {};
  s->owner = owner;
  s->ownerLife = owner ? owner->lifetime() : nullptr;
  s->scheduled = true;
  // Listed before the first step, so that StopAll or StopEverything called from the body reaches
  // this routine too.
  routines_.push_back(s);
  Step(s);
  return RoutineRef(s);
}

void Scheduler::Step(const std::shared_ptr<RoutineState>& s) {
  if (s->done || !s->coro) return;
  if (s->ownerLife && !s->ownerLife->alive) {
    s->done = true;
    return;
  }
  // The old wait is cleared before resuming, because the body records its next one during
  // resume().
  s->wait = WaitKind::None;
  s->async.reset();
  s->condition = nullptr;
  ++depth_;
  s->coro.resume();
  --depth_;
  if (s->coro.done()) s->done = true;
}

void Scheduler::Stop(const RoutineRef& r) {
  // Only marks the routine. One that stops itself runs on to its next suspension and is not
  // resumed after it.
  if (auto s = r.state().lock()) s->done = true;
}

void Scheduler::StopAll(const Component* owner) {
  for (auto& s : routines_)
    if (s->owner == owner) s->done = true;
  for (auto& i : invokes_)
    if (i.owner == owner) i.cancelled = true;
}

void Scheduler::StopEverything() {
  for (auto& s : routines_) s->done = true;
  invokes_.clear();
  // While a routine is running its state has to stay; the marked entries then go in a later
  // Compact.
  if (depth_ == 0) routines_.clear();
}

bool Scheduler::Ready(const RoutineState& s, WaitKind phase) const {
  const auto& t = Engine::Get().time();
  switch (s.wait) {
    case WaitKind::FixedStep: return phase == WaitKind::FixedStep && t.fixedStepCount > s.suspendStep;
    // No frame check here: a wait begun during the update can end in the same frame's end-of-frame
    // pass.
    case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
    default: break;
  }
  if (phase != WaitKind::Frame || t.frameCount <= s.suspendFrame) return false;
  switch (s.wait) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    case WaitKind::GameSeconds: return t.time + 1e-5 >= s.until;
    case WaitKind::RealSeconds: return t.unscaledTime + 1e-5 >= s.until;
    case WaitKind::Until: return bool(s.condition) && s.condition() == s.conditionWanted;
    case WaitKind::Child: {
      auto c = s.child.lock();
      return !c || c->done;
    }
    case WaitKind::Async: return !s.async || s.async->isDone();
    default: return false;
  }
}

void Scheduler::ResumePhase(WaitKind phase) {
  // The count is taken up front, so routines started during the pass wait for the next one. The
  // second bound covers a list that shrinks meanwhile.
  size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (s->done) continue;
    if (s->ownerLife && !s->ownerLife->alive) {
      s->done = true;
      continue;
    }
    if (Ready(*s, phase)) Step(s);
  }
  Compact();
}

void Scheduler::Compact() {
  // depth_ above 0 means a coroutine is on the call stack, and erasing its state would destroy it
  // while it runs.
  if (depth_ > 0) return;
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

void Scheduler::ResumeFixedStep() { ResumePhase(WaitKind::FixedStep); }
void Scheduler::ResumeEndOfFrame() { ResumePhase(WaitKind::EndOfFrame); }

void Scheduler::ResumeUpdate() {
  ResumePhase(WaitKind::Frame);
  double now = Engine::Get().time().time;
  size_t n = invokes_.size();
  for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
    if (invokes_[i].cancelled || !invokes_[i].life->alive || now + 1e-5 < invokes_[i].due) continue;
    // Owner and method are copied because the call may add invokes and move the vector's elements.
    // The entry is updated before the call: a repeat counts from its due time, not from now (due
    // 1.0, repeat 0.5, run at 1.2: next due 1.5), and a single call is already marked as spent.
    Component* owner = invokes_[i].owner;
    std::string method = invokes_[i].method;
    if (invokes_[i].repeat > 0)
      invokes_[i].due += invokes_[i].repeat;
    else
      invokes_[i].cancelled = true;
    // A disabled owner misses its repeated calls, while a single call still goes through.
    if (owner->isActiveAndEnabled() || invokes_[i].repeat <= 0) owner->CallMethod(method);
  }
  std::erase_if(invokes_, [](const PendingInvoke& p) { return p.cancelled || !p.life->alive; });
}

void Scheduler::Invoke(Component* owner, const std::string& method, float delay, float repeat) {
  invokes_.push_back({owner, owner->lifetime(), method, Engine::Get().time().time + delay, repeat});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& method) {
  for (auto& i : invokes_)
    if (i.owner == owner && (method.empty() || i.method == method)) i.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& i) {
    return !i.cancelled && i.owner == owner && (method.empty() || i.method == method);
  });
}

std::size_t Scheduler::RunningCount() const {
  return size_t(std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->done; }));
}

}  // namespace eng
