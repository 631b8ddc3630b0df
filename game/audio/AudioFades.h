#pragma once

#include "game/audio/MusicGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace GAME::Audio {

// The music fades, as timed sequences that step once per frame with the
// frame time. Run them on a component that lives as long as the music
// (the AudioManager); a source destroyed meanwhile ends the fade.
class AudioFades {
 public:
  // Changes the source to track clipId of the group: a playing source first
  // fades to silence over fadeTime [s] and stops; then the track starts at
  // volume 0 and rises to the group's volume over fadeTime.
  static Platform::Sequence MusicFadeIn(Platform::Ref<Platform::AudioSource> audioSource, MusicGroup audioGroup,
                                        float fadeTime, int clipId);
  // Lowers the source to silence over fadeTime [s], then stops it.
  static Platform::Sequence MusicFadeOut(Platform::Ref<Platform::AudioSource> audioSource, float fadeTime);
};

}  // namespace GAME::Audio
