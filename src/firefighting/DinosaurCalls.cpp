/*
 * Decides when the dinosaurs gesture and plays their sounds. The timed code only sets animator
 * triggers and flags; the sounds sit in separate methods, which Describe registers by name so they
 * can be called from outside, for example by an animation. The components don't call one another:
 * they share the PlayOnce helper and the audio service, and the last one also reads the state of
 * the current truck.
 */
#include "src/firefighting/DinosaurCalls.h"

#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/core/App.h"
#include "src/driving/CarMove.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(SaveDinasourCall)
FT_REGISTER_COMPONENT(CallAndEyes)
FT_REGISTER_COMPONENT(AllsoaurusAnimation)
FT_REGISTER_COMPONENT(Stegosaurus)

namespace {
// Stays silent without an audio service or with an empty clip name, so a character with no clip
// set needs no check of its own.
void PlayOnce(const std::string& clip, float volume = 1) {
  if (MgrAudio* audio = App::GetAudio(); audio && !clip.empty()) audio->PlayAudio(clip, false, volume, 1);
}
}  // namespace

// ---- SaveDinasourCall ----

void SaveDinasourCall::Describe(eng::TypeBuilder<SaveDinasourCall>& t) {
  t.field("AudioName", &SaveDinasourCall::AudioName);
  t.field("render", &SaveDinasourCall::render);
  t.method("SaveHappyCall", &SaveDinasourCall::SaveHappyCall);
  t.method("PlayCallIfVisible", &SaveDinasourCall::PlayCallIfVisible);
}

void SaveDinasourCall::SaveHappyCall() { PlayOnce(AudioName); }

void SaveDinasourCall::PlayCallIfVisible() {
  // An unassigned renderer counts as not visible.
  if (render && render->isVisible()) PlayOnce(AudioName);
}

// ---- CallAndEyes ----

void CallAndEyes::Describe(eng::TypeBuilder<CallAndEyes>& t) {
  t.field("audioName", &CallAndEyes::audioName);
  t.method("PlayCallSound", &CallAndEyes::PlayCallSound);
}

void CallAndEyes::Start() {
  animator_ = GetComponent<eng::Animator>();
  nextCallDelay = eng::Random::Range(1.5f, 5.f);
  StartRoutine(CallOrBlink());
}

// Runs for as long as the component's routine lives. Start draws the first delay from 1.5 to 5
// seconds, and each later one is drawn here from 2 to 7.
eng::Routine CallAndEyes::CallOrBlink() {
  for (;;) {
    co_await eng::WaitFixedStep{};
    callTimer += eng::Time::deltaTime();
    if (callTimer < nextCallDelay) continue;
    nextCallDelay = eng::Random::Range(2.f, 7.f);
    callTimer = 0;
    if (animator_) animator_->SetTrigger(eng::Random::Range(0, 1) == 0 ? "Call" : "Eyes");
  }
}

void CallAndEyes::PlayCallSound() { PlayOnce(audioName); }

// ---- AllsoaurusAnimation ----

void AllsoaurusAnimation::Describe(eng::TypeBuilder<AllsoaurusAnimation>& t) {
  t.field("PlayAnimationtime", &AllsoaurusAnimation::PlayAnimationtime);
  t.field("PlayCallTime", &AllsoaurusAnimation::PlayCallTime);
  t.method("OpenMouseMusic", &AllsoaurusAnimation::OpenMouseMusic);
  t.method("HappyCallAudio", &AllsoaurusAnimation::HappyCallAudio);
  t.method("VictoryAudio", &AllsoaurusAnimation::VictoryAudio);
}

void AllsoaurusAnimation::Start() {
  animator_ = GetComponent<eng::Animator>();
  sprite_ = GetComponentInChildren<eng::Renderer>();
  PlayAnimationtime = eng::Random::Range(2, 3);
  PlayCallTime = eng::Random::Range(8, 11);
}

// Two independent timers drive the gestures, and both can come due in the same step.
void AllsoaurusAnimation::FixedUpdate() {
  float step = eng::Time::fixedDeltaTime();
  gestureTimer_ += step;
  callTimer_ += step;
  if (gestureTimer_ >= float(PlayAnimationtime)) {
    gestureTimer_ = 0;
    // With one case the draw can only give 0, so the short timer always wags the tail; the long
    // timer below picks from all four cases.
    PlayRandomGesture(1);
  }
  if (callTimer_ >= float(PlayCallTime)) {
    callTimer_ = 0;
    PlayRandomGesture(4);
  }
}

void AllsoaurusAnimation::PlayRandomGesture(int cases) {
  // Redrawn on every call, also on those from the long timer, so the wait already running is then
  // held against a new length. PlayCallTime keeps the value drawn in Start.
  PlayAnimationtime = eng::Random::Range(2, 3);
  if (!animator_) return;
  switch (eng::Random::Range(0, cases - 1)) {
    case 0: animator_->SetTrigger("Tail"); break;
    case 1: animator_->SetTrigger("OpenMouse"); break;
    case 2:
      // Sets both triggers, as the default case does in the other order.
      animator_->SetTrigger("OpenMouse");
      animator_->SetTrigger("Tail");
      break;
    default:
      animator_->SetTrigger("Tail");
      animator_->SetTrigger("OpenMouse");
      break;
  }
}

void AllsoaurusAnimation::OpenMouseMusic() {
  if (sprite_ && sprite_->isVisible()) PlayOnce("m_aha_7");
}

void AllsoaurusAnimation::HappyCallAudio() {
  static const char* const calls[] = {"m_aha_1", "m_aha_2", "m_aha_3"};
  if (MgrAudio* audio = App::GetAudio()) audio->PlayMultAudio(calls[eng::Random::Range(0, 2)], 1, 1);
}

void AllsoaurusAnimation::VictoryAudio() { PlayOnce("milestone_1"); }

// ---- Stegosaurus ----

void Stegosaurus::Describe(eng::TypeBuilder<Stegosaurus>& t) { t.method("PlayAha", &Stegosaurus::PlayAha); }

void Stegosaurus::Start() { animator_ = GetComponent<eng::Animator>(); }

// No truck, a disabled one, or one in the DrafCar or Idel state counts as standing.
bool Stegosaurus::TruckDriving() const {
  CarMove* car = CarMove::_instacne.get();
  return car && car->enabled() && car->carmovestate != DriveState::DrafCar && car->carmovestate != DriveState::Idel;
}

void Stegosaurus::Update() {
  if (!animator_) return;
  if (TruckDriving()) {
    animator_->SetBool("Driving", true);
    // Driving restarts the wait but keeps the drawn delay: with 8 drawn, 5 seconds of standing and
    // then a drive, the next stop needs the full 8 again.
    idleTimer_ = 0;
    return;
  }
  animator_->SetBool("Driving", false);
  // One draw per wait; drawing in every frame would keep moving the goal while the timer runs.
  if (delayDue_) {
    idleDelay_ = eng::Random::Range(7, 9);
    delayDue_ = false;
  }
  idleTimer_ += eng::Time::deltaTime();
  if (idleTimer_ >= float(idleDelay_)) {
    idleTimer_ = 0;
    animator_->SetTrigger("Idel");
    delayDue_ = true;
  }
}

void Stegosaurus::PlayAha() {
  CarMove* car = CarMove::_instacne.get();
  // Needs only an enabled truck, so unlike TruckDriving it also lets the sound through while the
  // truck stands.
  if (car && car->enabled())
    if (MgrAudio* audio = App::GetAudio()) audio->PlayMultAudio("m_aha_6", 1, 1);
}

}  // namespace ft
