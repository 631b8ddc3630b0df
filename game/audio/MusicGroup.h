#pragma once

#include <vector>

#include "game/audio/MusicClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/FieldTablesFwd.h"

namespace GAME::Audio {

// The tracks of one piece of music and their volume.
struct MusicGroup {
  MusicClip clipType = MusicClip::Main;
  std::vector<Platform::AudioClipPtr> clips;
  float volume = 1.0f;  // [0 … 1]

  static void Describe(Platform::RecordFields<MusicGroup>& fields);
};

}  // namespace GAME::Audio
