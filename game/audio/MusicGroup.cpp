/*
 * Binds the scene's field names for a music piece's type, tracks and volume to their members.
 */
#include "game/audio/MusicGroup.h"

#include "platform/scene/FieldCodec.h"

namespace GAME::Audio {

void MusicGroup::Describe(Platform::RecordFields<MusicGroup>& fields) {
  fields.Field("clipType", &MusicGroup::clipType).Field("clips", &MusicGroup::clips).Field("volume", &MusicGroup::volume);
}

}  // namespace GAME::Audio
