/*
 * Starts up to two looping sounds with the scene, the music at full volume and the ambience at its
 * own. An empty name skips that sound, and without an audio service nothing plays.
 */
#include "src/levels/LevelMusic.h"

#include "engine/core/Describe.h"
#include "src/core/App.h"
#include "src/services/MgrAudio.h"

namespace ft {

void LevelMusic::Describe(eng::TypeBuilder<LevelMusic>& t) {
  t.field("music", &LevelMusic::music);
  t.field("ambience", &LevelMusic::ambience);
  t.field("ambienceVolume", &LevelMusic::ambienceVolume);
}
FT_REGISTER_COMPONENT(LevelMusic)

void LevelMusic::Start() {
  MgrAudio* audio = App::GetAudio();
  if (!audio) return;
  if (!music.empty()) audio->PlayAudio(music, true, 1, 1);
  if (!ambience.empty()) audio->PlayAudio(ambience, true, ambienceVolume, 1);
}

}  // namespace ft
