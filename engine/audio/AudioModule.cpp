/*
 * Joins the clip loaders and the AudioSource type in one registration call.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace eng {

void RegisterAudioTypes() {
  RegisterAudioLoaders();
  AudioSource::StaticType();
}

}  // namespace eng
