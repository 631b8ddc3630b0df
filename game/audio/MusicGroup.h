#pragma once

#include <vector>

#include "game/audio/MusicClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/FieldCodec.h"

namespace GAME::Audio {

// The tracks of one piece of music and their volume.
struct MusicGroup {
  MusicClip clipType = MusicClip::Main;
  std::vector<Platform::AudioClipPtr> clips;
  float volume = 1.0f;  // [0 … 1]

  static void Describe(Platform::RecordFields<MusicGroup>& fields) {
    fields.Field("clipType", &MusicGroup::clipType).Field("clips", &MusicGroup::clips).Field("volume", &MusicGroup::volume);
  }
};

}  // namespace GAME::Audio
