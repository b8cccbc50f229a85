/*
 * Stores the clicked card's scene number and leaves for the departure scene, when the card's scale
 * tween finishes or directly if it has none. Start hooks the tween's end, so a click only has to
 * set it going.
 */
#include "src/screens/StartSceneClick.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/tween/UITweens.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrData.h"

namespace ft {

void StartSceneClick::Describe(eng::TypeBuilder<StartSceneClick>& t) {
  t.field("selectscene", &StartSceneClick::selectscene).field("ClickMusic", &StartSceneClick::ClickMusic);
}
FT_REGISTER_COMPONENT(StartSceneClick)

namespace {
// Uses no card, so it can serve both as the tween's callback and as a direct call.
void GoToDeparture() {
  if (MgrLevel* level = App::GetLevel("StartSceneClick"))
    level->LoadLevel("startfirestation", 0, int(TransitionKind::LoadingStreamFadeAsync), 0, true, true);
}
}  // namespace

void StartSceneClick::Start() {
  grow_ = gameObject()->GetComponent<eng::TweenScale>();
  if (!grow_) {
    eng::Log::Warning("StartSceneClick on \"" + name() + "\": no TweenScale to play; a click leaves at once");
    return;
  }
  grow_->AddOnFinished(GoToDeparture);
}

void StartSceneClick::OnClick() {
  // Written before the tween or the load begins, because the truck in the next scene picks its
  // level from this number.
  if (MgrData* data = App::GetData(*this)) data->SelecrScene = selectscene;
  if (grow_)
    grow_->PlayForward();
  else
    GoToDeparture();
  eng::Log::Info("SelecrScene " + std::to_string(int(selectscene)));
  if (MgrAudio* audio = App::GetAudio(*this); audio && !ClickMusic.empty()) audio->PlayAudio(ClickMusic, false, 1, 1);
}

}  // namespace ft
