/*
 * Swaps the truck's loop for the cheer when the display starts and schedules the three star tweens
 * through MgrTool. The star and coin operations are separate entry points, registered by name, and
 * do not depend on that schedule.
 */
#include "src/firefighting/VictoryAudio.h"

#include "engine/core/Describe.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(VictoryAudio)

void VictoryAudio::Describe(eng::TypeBuilder<VictoryAudio>& t) {
  t.field("startScal1", &VictoryAudio::startScal1);
  t.field("startScal2", &VictoryAudio::startScal2);
  t.field("startScal3", &VictoryAudio::startScal3);
  t.field("_Stars", &VictoryAudio::_Stars);
  t.method("PlayAddStarMusic", &VictoryAudio::PlayAddStarMusic);
  t.method("OpenStar01", &VictoryAudio::OpenStar01);
  t.method("OpenStar02", &VictoryAudio::OpenStar02);
  t.method("OpenStar03", &VictoryAudio::OpenStar03);
}

void VictoryAudio::Start() {
  if (MgrAudio* audio = App::GetAudio()) {
    audio->PlayAudio("end_cheers", false, 1, 1);
    audio->StopAudio("firetruck_loop");
  }
  MgrTool* tool = App::GetTool();
  if (!tool) return;
  const std::pair<float, eng::Ref<eng::TweenScale>> pops[] = {{0.5f, startScal1}, {1, startScal2}, {1.5f, startScal3}};
  for (auto& [seconds, tween] : pops)
    tool->DelayCall(seconds, [tween = tween] {
      // Runs after Start has returned and the table is gone, so it holds its own copy of the Ref
      // and tests it in case the tween no longer exists.
      if (tween) tween->setEnabled(true);
    });
}

void VictoryAudio::PlayAddStarMusic() {
  if (MgrAudio* audio = App::GetAudio()) audio->PlayMultAudio("coin_magic", 1, 1);
}

void VictoryAudio::OpenStar(std::size_t index) {
  // A _Stars list with fewer than three entries, or with an empty one, is accepted: that star is
  // skipped.
  if (index < _Stars.size() && _Stars[index]) _Stars[index]->SetActive(true);
}

}  // namespace ft
