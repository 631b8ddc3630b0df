#pragma once

#include <vector>

#include "game/audio/SoundClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/FieldTablesFwd.h"

namespace GAME::Audio {

// The interchangeable recordings of one sound and their volume; one of them
// is picked at random each time the sound plays.
struct AudioGroup {
  SoundClip clipType = SoundClip::MoneyAdd;
  std::vector<Platform::AudioClipPtr> clips;
  float volume = 1.0f;  // [0 … 1]

  static void Describe(Platform::RecordFields<AudioGroup>& fields);
};

}  // namespace GAME::Audio
