/*
 * Starts the two looping sounds, picks the language's picture, and answers the first click with a
 * damped pop that ends in a level load. OnClick clears away the idle scaling before PopAndGo takes
 * over the object's scale.
 */
#include "src/screens/HomeIronClick.h"

#include "engine/core/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrLanguage.h"

namespace ft {

void HomeIronClick::Describe(eng::TypeBuilder<HomeIronClick>& t) {
  t.field("render", &HomeIronClick::render)
      .field("ChineseSp", &HomeIronClick::ChineseSp)
      .field("clicked", &HomeIronClick::clicked);
}
FT_REGISTER_COMPONENT(HomeIronClick)

void HomeIronClick::Start() {
  if (MgrAudio* audio = App::GetAudio(*this)) {
    audio->PlayAudio("fire-extinguish_loop", true, 1, 1);
    audio->PlayAudio("loop1_2_retro-game", true, 1, 1);
  }
  MgrLanguage* language = App::GetLanguage(*this);
  // The scene's own sprite stays unless the language is Chinese and a replacement is assigned.
  if (render && ChineseSp && language && language->GetLanguageType() == LanguageType::Chinese)
    render->sprite = ChineseSp;
}

void HomeIronClick::OnClick() {
  // Nothing here resets `clicked`, so one click is all this object accepts.
  if (clicked) return;
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayAudio("button_press", false, 1, 1);
  // The idle pulse would fight the pop.
  for (auto* pulse : gameObject()->GetComponents<eng::TweenScale>()) {
    pulse->setEnabled(false);
    eng::Component::Destroy(pulse);
  }
  clicked = true;
  StartRoutine(PopAndGo());
}

eng::Routine HomeIronClick::PopAndGo() {
  // Read once, so the factors don't compound: a base of 2 goes to 2.6, 1.8, 2.4, 2, 2.1 and back
  // to 2.
  eng::Vec3 base = transform().localScale();
  const std::pair<float, float> steps[] = {{1.3f, 0.10f}, {0.9f, 0.09f},  {1.2f, 0.08f},
                                           {1.0f, 0.07f}, {1.05f, 0.06f}, {1.0f, 0.05f}};
  for (auto [factor, seconds] : steps) {
    eng::Tween::Scale(gameObject(), base * factor, seconds)->SetEase(eng::Ease::Linear);
    // Each wait equals its tween's length, so one scaling ends before the next begins. The six add
    // up to 0.45 s before the level loads.
    co_await eng::WaitSeconds{seconds};
  }
  if (MgrLevel* level = App::GetLevel(*this))
    level->LoadLevel("select", 0, int(TransitionKind::LoadingStreamFadeAsync), 0, true, true);
}

}  // namespace ft
