/*
 * Owns the running engine and drives each frame through its world, routines, services and scenes.
 * The constructor makes itself the current engine and the destructor puts the previous one back,
 * so nested engines must end in reverse order of creation. Services are owned by a map keyed on
 * type, while a second list of plain pointers sets the order of their hooks.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), resources_(config_.resourceRoots), scenes_(config_.scenesDir) {
  previous_ = g_current;
  // Must come before the prefs are opened, because Application::persistentDataPath() goes through
  // Engine::Get().
  g_current = this;
  screenW_ = config_.screenWidth;
  screenH_ = config_.screenHeight;
  Random::Seed(config_.seed ? *config_.seed : Random::DeviceSeed());
  world_ = std::make_unique<World>();
  if (config_.quietTerminal) Log::SetTerminal(false);
  prefs_.Open(Application::persistentDataPath() + "/prefs.sqlite3");
}

Engine::~Engine() {
  // Routines stop first, then the world goes while the services still exist. g_current changes
  // last, so destructors run here can still reach this engine.
  scheduler_.StopEverything();
  world_.reset();
  // Services go last-in first-out: later ones may use earlier ones.
  for (auto it = ordered_.rbegin(); it != ordered_.rend(); ++it) {
    for (auto& [type, s] : services_)
      if (s.get() == *it) {
        s.reset();
        break;
      }
  }
  services_.clear();
  g_current = previous_;
}

Engine& Engine::Get() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

void Engine::MissingService(const char* type) {
  // A start-up that forgot a module is a programming mistake, not a content one.
  std::fprintf(stderr, "engine: the service %s was asked for but never started\n", type);
  std::abort();
}

void Engine::AddService(std::type_index type, std::unique_ptr<eng::Service> s) {
  ordered_.push_back(s.get());
  // A stable sort keeps services of equal order() in the order they were added.
  std::stable_sort(ordered_.begin(), ordered_.end(),
                   [](eng::Service* a, eng::Service* b) { return a->order() < b->order(); });
  services_[type] = std::move(s);
}

void Engine::Frame(float realDt) {
  TimeState& t = time_;
  t.frameCount++;
  t.unscaledDeltaTime = realDt;
  t.unscaledTime += realDt;
  // Only game time is capped and scaled: a 0.5 s frame with a cap of 0.1 and scale 2 advances it
  // by 0.2, and unscaledTime by 0.5.
  t.deltaTime = std::min(realDt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  // Copy: a hook may add a service.
  auto services = ordered_;
  for (auto* s : services) s->FrameBegin(realDt);
  scenes_.UpdateAsync();

  // 1. physics steps
  accumulator_ += t.deltaTime;
  // With a step of 0.02, a 0.05 frame runs two steps and carries 0.01 over. The 1e-9 lets a step
  // run when rounding leaves the sum just short. The scale is tested again each pass, so a pause
  // set during a step stops the remaining ones.
  while (t.timeScale > 0 && accumulator_ + 1e-9 >= t.fixedDeltaTime) {
    accumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.fixedStepCount++;
    t.inFixedStep = true;
    world_->FixedUpdate();
    for (auto* s : services) s->FixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
    scheduler_.ResumeFixedStep();
  }
  t.fixedTime = std::max(t.fixedTime, t.time - accumulator_);
  for (auto* s : services) s->FixedStepsDone(float(accumulator_));

  // 2. input
  for (auto* s : services) s->Input();
  // 3. update
  world_->Update();
  scheduler_.ResumeUpdate();
  // 4. late update
  world_->LateUpdate();
  // 5. render, GUI, end of frame
  for (auto* s : services) s->PreRender();
  for (auto* s : services) s->Render();
  world_->OnGUI();
  for (auto* s : services) s->Gui();
  scheduler_.ResumeEndOfFrame();
  for (auto* s : services) s->EndFrame();
  world_->FlushDestroyed();
  scenes_.ProcessPending();
  world_->FlushDestroyed();
  // Input is for the frame it arrived in; without an input service nobody takes it.
  input_.clear();
}

void Engine::setScreenSize(int w, int h) {
  if (w == screenW_ && h == screenH_) return;
  // Stored before the services are told, so a hook that asks the engine for its size gets the new
  // one.
  screenW_ = w;
  screenH_ = h;
  for (auto* s : ordered_) s->ScreenResized(w, h);
}

void Engine::SetApplicationFocus(bool focused) {
  // Without this return, a second loss in a row would save the paused scale of 0 as the one to
  // restore.
  if (focused == focused_) return;
  focused_ = focused;
  if (!focused) {
    scaleBeforeFocusLoss_ = time_.timeScale;
    Time::setTimeScale(0);
  } else if (time_.timeScale == 0) {
    Time::setTimeScale(scaleBeforeFocusLoss_);
  }
  for (auto* s : ordered_) s->FocusChanged(focused);
}

}  // namespace eng
