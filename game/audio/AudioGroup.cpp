/*
 * Binds the scene's field names for a sound's type, recordings and volume to their members.
 */
#include "game/audio/AudioGroup.h"

#include "platform/scene/FieldCodec.h"

namespace GAME::Audio {

void AudioGroup::Describe(Platform::RecordFields<AudioGroup>& fields) {
  fields.Field("clipType", &AudioGroup::clipType).Field("clips", &AudioGroup::clips).Field("volume", &AudioGroup::volume);
}

}  // namespace GAME::Audio
